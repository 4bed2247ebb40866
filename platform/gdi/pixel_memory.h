// Pixel storage for bitmaps, windows and menus: sizes checked before anything is allocated,
// and all of it counted against what the machine can give.
#pragma once

#include <cstdint>

#include "gdi/objects.h"

namespace brisvo::gdi {

// Storage for width x height pixels (content undefined), or null when the size overflows
// or would take the pixel memory held past the limit below. Never aborts.
PixelStorage AllocatePixels(int width, int height);

// The same pixels counted now and had on Take(): nothing counted when refused.
CountedPixels CountPixels(int width, int height);

// Bytes of pixel storage held now, by every part of the platform.
std::uint64_t PixelMemoryHeld();

// The most pixel memory that may be held at once: what the machine had available when it
// was first asked (with what was already held), less a reserve for everything else. Each
// large allocation must also fit in what is available at that moment.
std::uint64_t PixelMemoryLimit();

// Tests: holds the limit at `bytes` instead of the machine's (0 gives the machine's back).
void SetPixelMemoryLimitForTests(std::uint64_t bytes);

}  // namespace brisvo::gdi
