#pragma once
// Where a window definition comes from and where the files it names as
// resource("name") are read: embedded in the executable, or a page file with
// its pictures in the same folder.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "toolkit/core/files.h"
#include "toolkit/graphics/picture.h"

namespace definition {
struct Node;
}

// A definition that cannot be read or built, named as a compiler names a
// fault: "page.def:12: what is wrong", or "page.def: what is wrong" where no
// line is at fault (an unreadable file, a component the form needs missing).
class EDefinitionError : public EFileError {
public:
    using EFileError::EFileError;
};

class TDefinitionSource {
public:
    // The bytes of a file the definition names; throws std::runtime_error
    // saying why it cannot.
    using TReader = std::function<String(const String& name)>;

    TDefinitionSource(String name, String text, TReader readNamed);

    // An embedded definition, whose pictures are embedded too. Throws
    // EDefinitionError when there is none of that name.
    static TDefinitionSource Embedded(const String& name);
    // A definition given as text, whose pictures are embedded files.
    static TDefinitionSource FromText(String text);
    // A page file; the files it names lie beside it and are named by their
    // file name alone. Throws EDefinitionError when the file cannot be read
    // or is far larger than any page.
    static TDefinitionSource FromFile(const String& path);

    // How messages name it: the embedded name, or the path as given.
    const String& Name() const { return FName; }
    const String& Text() const { return FText; }
    // The text parsed, once for every use of the source and its copies;
    // throws definition::Error.
    const definition::Node& Tree() const;
    String ReadNamed(const String& name) const { return FReadNamed(name); }
    const TReader& NamedReader() const { return FReadNamed; }

    // Set: a picture that cannot be read or decoded is handed here as one
    // line ("page.def:31: picture "x.jpg" is left out: why"), once per name,
    // and the component goes without it. Unset: it fails the load.
    std::function<void(const String& message)> OnPictureProblem;

    // Reads the large JPEGs the definition names as a Picture ahead of the
    // load, and starts decoding each for the Width and Height its object
    // states, at the pixel ratio expected, so that the decoding overlaps
    // what comes before the load (the display opening). The loader takes
    // each over where it is for the place it is wanted at. A picture that
    // cannot be read is left for the load to read, and to report.
    void ReadPicturesAhead(double pixelRatio) const;
    // The picture of that name read ahead, once.
    std::optional<TPictureAhead> TakePictureAhead(const String& name) const;
    // The text parsed and the pictures read ahead on a thread of their own,
    // while the caller goes on (to open the display, say). Nothing else may
    // use the source or its copies until the future has been waited for,
    // which throws EDefinitionError when the text's form is wrong.
    std::future<void> PrepareAhead(double pixelRatio) const;

    // Nothing larger is a page; it also stops a device such as /dev/zero.
    static constexpr long long MaxPageBytes = 4LL << 20;
    static constexpr long long MaxPictureBytes = 64LL << 20;

private:
    String FName;
    String FText;
    TReader FReadNamed;
    // Shared by copies: what one parses or reads ahead, each finds.
    struct TShared;
    std::shared_ptr<TShared> FShared;
};
