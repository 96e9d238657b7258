#include "toolkit/components/definition_source.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "toolkit/core/files.h"
#include "toolkit/core/resources.h"

TDefinitionSource::TDefinitionSource(String name, String text, TReader readNamed)
    : FName(std::move(name)), FText(std::move(text)), FReadNamed(std::move(readNamed)) {}

TDefinitionSource TDefinitionSource::Embedded(const String& name) {
    String text;
    try {
        text = ReadResource(name);
    } catch (const std::exception&) {
        throw EDefinitionError(name, 0, "no such definition is built in");
    }
    return TDefinitionSource(name, std::move(text), ReadResource);
}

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
        return ReadRegularFile(folder.filePath(QString::fromStdString(name)).toStdString(), MaxPictureBytes);
    });
}
