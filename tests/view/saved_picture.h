// A saved file's pixels, read back through the program's own reader: the file must be a
// 24-bit bottom-up BMP that the viewer opens again.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "bmpfile/packed_dib.h"

namespace view_fixture {

// The colours of a saved file, top row first.
struct SavedPicture {
  bool read = false;
  LONG width = 0, height = 0;
  WORD bitCount = 0;
  std::vector<Pixel> pixels;
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]; }
};

inline SavedPicture ReadSaved(const std::string& path) {
  SavedPicture saved;
  BYTE* dib = ReadBmpFile(path.c_str());
  if (!dib) return saved;
  PACKED_DIB_VALUES values;
  GetPackedDibValues(dib, &values);
  saved.read = true;
  saved.width = values.width;
  saved.height = values.height;
  saved.bitCount = values.bitCount;
  // The header sits 14 bytes into the block: read unaligned.
  std::int32_t storedHeight = 0;
  std::memcpy(&storedHeight, dib + 22, sizeof storedHeight);
  const bool bottomUp = storedHeight > 0;
  if (values.bitCount == 24 && !values.coreHeader) {
    const std::size_t rowBytes = (static_cast<std::size_t>(values.width) * 24 + 31) / 32 * 4;
    for (LONG y = 0; y < values.height; ++y) {
      const BYTE* row = values.bits + rowBytes * static_cast<std::size_t>(bottomUp ? values.height - 1 - y : y);
      for (LONG x = 0; x < values.width; ++x)
        saved.pixels.push_back(static_cast<Pixel>(row[3 * x + 2]) << 16 | static_cast<Pixel>(row[3 * x + 1]) << 8 |
                               row[3 * x]);
    }
  }
  std::free(dib);
  return saved;
}

}  // namespace view_fixture
