#pragma once
// The picture holder: one graphic of any format, with a change notification.

#include <functional>
#include <memory>
#include <string_view>

#include "toolkit/graphic.h"

class TObject;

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

    std::function<void(TObject*)> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};
