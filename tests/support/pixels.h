#pragma once
// A colour as a whole stored pixel: 0xFFRRGGBB, opaque.

#include <cstdint>

#include "toolkit/core/types.h"

inline std::uint32_t Opaque(TColor rgb) {
    return 0xFF000000u | std::uint32_t(GetRValue(rgb)) << 16 | std::uint32_t(GetGValue(rgb)) << 8 |
           std::uint32_t(GetBValue(rgb));
}
