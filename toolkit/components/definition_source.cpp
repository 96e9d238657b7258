/*
 * Turns an embedded resource, a text or a page file into a definition source, each paired with a
 * reader for the files the definition names. Copies share one TShared through a shared_ptr. The
 * parse runs once under its once_flag, and pictures started ahead are kept in a map by resource
 * name until the loader takes each. PrepareAhead runs the form check and then the read-ahead on a
 * thread of its own, using a copy that fills the same shared state. The map has no lock of its
 * own.
 */
#include "toolkit/components/definition_source.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <utility>

#include "toolkit/components/definition_loader.h"
#include "toolkit/components/definition_parser.h"
#include "toolkit/core/files.h"
#include "toolkit/core/resources.h"

// Tree stays empty until a parse inside call_once returns. Ahead holds one started decode per
// resource name.
struct TDefinitionSource::TShared {
    std::once_flag Parsed;
    std::optional<definition::Node> Tree;
    std::map<String, TPictureAhead> Ahead;
};

TDefinitionSource::TDefinitionSource(String name, String text, TReader readNamed)
    : FName(std::move(name)),
      FText(std::move(text)),
      FReadNamed(std::move(readNamed)),
      FShared(std::make_shared<TShared>()) {}

const definition::Node& TDefinitionSource::Tree() const {
    // A parse that throws leaves the flag unset: the next use parses again, and throws again.
    std::call_once(FShared->Parsed, [this] { FShared->Tree = definition::Parse(FText); });
    // Reached only after a call_once whose lambda returned normally, so Tree holds a value here.
    return *FShared->Tree;
}

namespace {

// Linear search in file order: the first property of that name wins, and the result is null when
// there is none.
const definition::Value* PropertyOf(const definition::Node& node, const char* name) {
    for (const definition::Property& p : node.properties)
        if (p.name == name) return &p.value;
    return nullptr;
}

// Gives the stated integer only when it is an Integer from 1 to MaxPictureSide. A string, 0, -5,
// or anything above the limit all give 0.
int StatedSize(const definition::Node& node, const char* name) {
    const definition::Value* v = PropertyOf(node, name);
    return v && v->kind == definition::Value::Kind::Integer && v->integer > 0 && v->integer <= MaxPictureSide
               ? int(v->integer)
               : 0;
}

}  // namespace

// Walks the tree depth first with an explicit stack, so the last child is visited first. Children
// are pushed before the node is judged, so a skipped node's subtree is still walked.
void TDefinitionSource::ReadPicturesAhead(double pixelRatio) const {
    std::vector<const definition::Node*> nodes{&Tree()};
    while (!nodes.empty()) {
        const definition::Node& node = *nodes.back();
        nodes.pop_back();
        for (const definition::Node& child : node.children) nodes.push_back(&child);
        const definition::Value* picture = PropertyOf(node, "Picture");
        const TDeviceSize place = TDeviceSize::OfLogical(StatedSize(node, "Width"), StatedSize(node, "Height"),
                                                         pixelRatio);
        // A name already in Ahead is skipped, so a picture named by two objects is decoded once,
        // for the size of the first object reached.
        if (!picture || picture->kind != definition::Value::Kind::Resource || place.Empty() ||
            FShared->Ahead.count(picture->text))
            continue;
        try {
            TPictureAhead ahead = TPictureAhead::Start(std::make_shared<const std::string>(ReadNamed(picture->text)),
                                                       place);
            // Only a decode that started is kept. One that did not start is left for the load to
            // read.
            if (ahead.Started) FShared->Ahead.emplace(picture->text, std::move(ahead));
        } catch (const std::exception&) {
            // Read again, and reported, by the load.
        }
    }
}

// The lambda owns a copy of this source, so the thread needs nothing from the caller's object. Its
// exceptions reach the caller through the future. The form check comes first, so a bad form throws
// before any picture is read.
std::future<void> TDefinitionSource::PrepareAhead(double pixelRatio) const {
    // A copy shares what it parses and reads with this source.
    return std::async(std::launch::async, [source = *this, pixelRatio] {
        CheckDefinitionForm(source);
        source.ReadPicturesAhead(pixelRatio);
    });
}

// The entry is moved out and erased, so a second take of the same name returns nullopt.
std::optional<TPictureAhead> TDefinitionSource::TakePictureAhead(const String& name) const {
    auto it = FShared->Ahead.find(name);
    if (it == FShared->Ahead.end()) return std::nullopt;
    std::optional<TPictureAhead> ahead(std::move(it->second));
    FShared->Ahead.erase(it);
    return ahead;
}

TDefinitionSource TDefinitionSource::Embedded(const String& name) {
    String text;
    try {
        text = ReadResource(name);
    } catch (const std::exception&) {
        throw EDefinitionError(name, 0, "no such definition is built in");
    }
    return TDefinitionSource(name, std::move(text), ReadResource);
}

// Messages name it "definition", and its pictures are read as embedded resources.
TDefinitionSource TDefinitionSource::FromText(String text) {
    return TDefinitionSource("definition", std::move(text), ReadResource);
}

TDefinitionSource TDefinitionSource::FromFile(const String& path) {
    const QString qpath = QString::fromStdString(path);
    String text;
    try {
        text = ReadRegularFile(path, MaxPageBytes);
    } catch (const std::exception& e) {
        throw EDefinitionError(path, 0, e.what());
    }
    const QDir folder = QFileInfo(qpath).dir();
    return TDefinitionSource(path, std::move(text), [folder](const String& name) {
        // A page carries its pictures beside it: a path would reach elsewhere.
        if (name == "." || name == ".." || name.find_first_of("/\\") != String::npos)
            throw std::runtime_error("a picture is named by its file name alone, beside the page");
        const QString path = folder.filePath(QString::fromStdString(name));
        try {
            return ReadRegularFile(path.toStdString(), MaxPictureBytes);
        } catch (const std::runtime_error& e) {
            // An existing file that could not be read is not a slip in the name, so the error goes
            // out unchanged. Otherwise the message gains what DidYouMean makes of the names of the
            // regular files in the folder.
            if (QFileInfo::exists(path)) throw;
            // A slip in the name: the file beside the page it most likely meant.
            std::vector<String> beside;
            for (const QString& file : folder.entryList(QDir::Files)) beside.push_back(file.toStdString());
            throw std::runtime_error(e.what() + DidYouMean(name, beside));
        }
    });
}
