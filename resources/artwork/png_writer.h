// PNG files for the desktop's icon theme: 8-bit RGBA, no interlace.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures.h"

namespace brisvo::artwork {

// `pixels` holds width x height values, top row first. Throws std::runtime_error if the
// pixels cannot be compressed.
std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::vector<RgbaByte>& pixels);

}  // namespace brisvo::artwork
