#pragma once
// The picture holder: one graphic of any format, with a change notification.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/graphics/graphic.h"

class TObject;

// A picture's bytes read, and a large JPEG's decoding begun for the place it
// is expected at, before anything that shows it exists: while the display
// opens, say. A picture takes it over (TPicture::StartLoadAhead).
struct TPictureAhead {
    std::shared_ptr<const std::string> Bytes;
    std::unique_ptr<TGraphic> Started;
    // Nothing started for anything but a large JPEG: others are quick.
    static TPictureAhead Start(std::shared_ptr<const std::string> bytes, TDeviceSize expected);
};

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Copies the other picture's graphic; always raises OnChange.
    void Assign(const TPicture& other);
    // Recognises JPEG and Windows bitmap data by their signatures; throws on
    // anything else or on damaged data.
    void LoadFromBytes(std::string_view bytes);
    // The same, with a JPEG's pixels decoded in the background: the size and
    // the change notification come at once, and FinishLoading waits for the
    // pixels, throwing what decoding failed with. Other formats load at once.
    // A JPEG may hold pixelRatio pixels to each of the picture's (a picture
    // for screens with more device pixels than logical ones).
    void StartLoadFromBytes(std::string_view bytes, double pixelRatio = 1.0);
    void StartLoadFromBytes(std::shared_ptr<const std::string> bytes, double pixelRatio = 1.0);
    // The same from a loading begun ahead: taken over where it decodes what
    // this picture expects, else begun again from its bytes.
    void StartLoadAhead(TPictureAhead ahead);
    void FinishLoading();
    // Where the graphic will be drawn (see TGraphic::ShowAt).
    void ShowAt(TDeviceSize shown) {
        if (FGraphic) FGraphic->ShowAt(shown);
    }
    // Where its owner expects to draw a graphic being loaded, asked as the
    // loading starts, so that a large picture's decoding can begin at once
    // at the scale it needs; ShowAt corrects it once the place is known.
    std::function<TDeviceSize()> ExpectedPlace;

    // The same picture with more pixels where its source has one the screen
    // did not need (a page's NAME@2x.jpg), for a print; read and decoded on
    // first use, and the graphic itself where there is none.
    std::function<std::unique_ptr<TGraphic>()> SharperSource;
    const TGraphic* Sharpest();

    std::function<void(TObject*)> OnChange;

private:
    void Load(std::string_view bytes, bool background, double pixelRatio = 1.0,
              std::shared_ptr<const std::string> shared = nullptr);
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
    std::unique_ptr<TGraphic> FSharper;
};
