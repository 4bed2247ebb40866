// BMP files the view tests make for themselves: 24-bit or 8-bit pictures with an info or a
// core header, rows bottom-up or top-down, and the broken and oversized files that the load
// step must turn away. Every picture knows the colour of each of its pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gdi/objects.h"

namespace view_fixture {

using brisvo::gdi::Pixel;

enum class HeaderKind { Info, Core };

struct Picture {
  int width = 0;
  int height = 0;
  int bitCount = 24;  // 24, or 8 through a palette
  HeaderKind header = HeaderKind::Info;
  bool topDown = false;
  int seed = 0;  // tells pictures apart
  Pixel (*paint)(int x, int y) = nullptr;  // 24-bit pictures: the colours, when not the seeded ones

  // The colour of pixel (x, y), counted from the top-left corner, as 0x00RRGGBB.
  Pixel At(int x, int y) const {
    if (bitCount == 8) return PaletteColour(PaletteIndex(x, y));
    if (paint) return paint(x, y);
    const std::uint32_t r = static_cast<std::uint32_t>(x * 7 + seed * 53) & 0xFF;
    const std::uint32_t g = static_cast<std::uint32_t>(y * 5 + seed * 91) & 0xFF;
    const std::uint32_t b = static_cast<std::uint32_t>(x + y + seed * 29) & 0xFF;
    return r << 16 | g << 8 | b;
  }
  int PaletteIndex(int x, int y) const { return (x / 3 + y / 2 + seed) % 256; }
  static Pixel PaletteColour(int index) {
    return static_cast<Pixel>(((index * 3) & 0xFF) << 16 | ((255 - index) & 0xFF) << 8 | ((index * 11) & 0xFF));
  }
};

inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The whole file of `picture`, rows padded to four bytes.
inline std::vector<std::uint8_t> BmpBytes(const Picture& picture) {
  const bool core = picture.header == HeaderKind::Core;
  const std::size_t headerSize = core ? 12 : 40;
  const std::size_t entrySize = core ? 3 : 4;
  const std::size_t tableBytes = picture.bitCount == 8 ? 256 * entrySize : 0;
  const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * picture.bitCount + 31) / 32 * 4;
  const std::size_t offBits = 14 + headerSize + tableBytes;
  std::vector<std::uint8_t> file(offBits + rowBytes * static_cast<std::size_t>(picture.height), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  Put32(file, 10, static_cast<std::uint32_t>(offBits));
  Put32(file, 14, static_cast<std::uint32_t>(headerSize));
  if (core) {
    Put16(file, 18, static_cast<std::uint32_t>(picture.width));
    Put16(file, 20, static_cast<std::uint32_t>(picture.height));
    Put16(file, 22, 1);
    Put16(file, 24, static_cast<std::uint32_t>(picture.bitCount));
  } else {
    Put32(file, 18, static_cast<std::uint32_t>(picture.width));
    Put32(file, 22, static_cast<std::uint32_t>(picture.topDown ? -picture.height : picture.height));
    Put16(file, 26, 1);
    Put16(file, 28, static_cast<std::uint32_t>(picture.bitCount));
    Put32(file, 34, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(picture.height)));
  }
  for (std::size_t i = 0; i < tableBytes / entrySize; ++i) {
    const Pixel colour = Picture::PaletteColour(static_cast<int>(i));
    const std::size_t at = 14 + headerSize + i * entrySize;
    file[at] = static_cast<std::uint8_t>(colour);
    file[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    file[at + 2] = static_cast<std::uint8_t>(colour >> 16);
  }
  for (int y = 0; y < picture.height; ++y) {
    const int stored = picture.topDown ? y : picture.height - 1 - y;
    std::uint8_t* row = &file[offBits + rowBytes * static_cast<std::size_t>(stored)];
    for (int x = 0; x < picture.width; ++x) {
      if (picture.bitCount == 8) {
        row[x] = static_cast<std::uint8_t>(picture.PaletteIndex(x, y));
      } else {
        const Pixel colour = picture.At(x, y);
        row[3 * x] = static_cast<std::uint8_t>(colour);
        row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(colour >> 16);
      }
    }
  }
  return file;
}

// An 8-bit run-length file of `width` x `height` with the given stream and a grey palette.
inline std::vector<std::uint8_t> Rle8Bytes(int width, int height, const std::vector<std::uint8_t>& stream) {
  const std::size_t offBits = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> file(offBits + stream.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  Put32(file, 10, static_cast<std::uint32_t>(offBits));
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<std::uint32_t>(width));
  Put32(file, 22, static_cast<std::uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, 8);
  Put32(file, 30, 1);  // BI_RLE8
  Put32(file, 34, static_cast<std::uint32_t>(stream.size()));
  for (std::size_t i = 0; i < 256; ++i)
    for (std::size_t c = 0; c < 3; ++c) file[54 + 4 * i + c] = static_cast<std::uint8_t>(i);
  std::memcpy(&file[offBits], stream.data(), stream.size());
  return file;
}

// A 24-bit header claiming 60000 x 60000 over a few bytes of pixels.
inline std::vector<std::uint8_t> HugeHeaderBytes() {
  std::vector<std::uint8_t> file = BmpBytes(Picture{4, 4});
  Put32(file, 18, 60000);
  Put32(file, 22, 60000);
  Put32(file, 34, 0);
  return file;
}

inline bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace view_fixture
