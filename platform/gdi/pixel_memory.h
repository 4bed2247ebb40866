// Pixel storage for bitmaps: sizes checked before anything is allocated.
#pragma once

#include "gdi/objects.h"

namespace brisvo::gdi {

// Storage for width x height pixels (content undefined), or null when the size
// overflows or more memory is asked than the machine has. Never aborts.
PixelStorage AllocatePixels(int width, int height);

}  // namespace brisvo::gdi
