/*
 * Checks a picture header's claimed width and height against the limits in graphic.h, and builds
 * the message for a refusal, so callers throw before sizing anything by the header.
 */
#include "toolkit/graphics/graphic.h"

#include <stdexcept>

String PictureTooLargeMessage(const char* format, long long width, long long height) {
    // MaxPicturePixels >> 20 reports the limit in megapixels, giving 64.
    return String(format) + " picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is too large (at most " + std::to_string(MaxPictureSide) + " pixels a side, " +
           std::to_string(MaxPicturePixels >> 20) + " megapixels in all)";
}

void CheckPictureSize(const char* format, long long width, long long height) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error(String(format) + " picture has no pixels: " + std::to_string(width) + " x " +
                                 std::to_string(height));
    // The product is only reached once both sides are at most 16384, so it cannot overflow; 16384
    // x 8192 passes the side test but is refused here.
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        throw std::runtime_error(PictureTooLargeMessage(format, width, height));
}
