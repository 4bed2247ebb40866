// BMP files as the program's resources hold them: a 14-byte file header, a 40-byte info
// header, an optional colour table, then bottom-up rows padded to 4 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace brisvo::artwork {

// 24 bits per pixel; `pixels` holds width x height values, top row first.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<RgbByte>& pixels);

// 8 bits per pixel with a 256-entry colour table (`palette`, at most 256 colours, is padded
// with black); `indices` holds width x height values, top row first.
std::vector<std::uint8_t> EncodeBmp8(int width, int height, const std::vector<std::uint8_t>& indices,
                                     const std::vector<RgbByte>& palette);

// Throws std::runtime_error when the file cannot be written whole.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace brisvo::artwork
