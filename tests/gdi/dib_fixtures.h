// Small DIBs built byte by byte for the DIB transfer tests. Every buffer is exactly as long
// as its contents, so an overread shows under AddressSanitizer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/objects.h"
#include "win32.h"

namespace dibtest {

using Bytes = std::vector<std::uint8_t>;
using brisvo::gdi::Pixel;  // 0x00RRGGBB

inline void PutLe16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
  PutLe16(b, at, v);
  PutLe16(b, at + 2, v >> 16);
}
inline std::uint32_t GetLe16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t GetLe32(const std::uint8_t* p) {
  return GetLe16(p) | (GetLe16(p + 2) << 16);
}

constexpr Pixel Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

// A picture as the eye sees it: rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Values (indices or packed words) per pixel, rows from the top.
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> values;
  std::uint32_t At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// An info header and what follows it. Masks go inside headers of 52 bytes and more (but not
// the 64-byte OS/2 form), after a 40-byte one.
struct HeaderFields {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top-down
  std::uint32_t planes = 1;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
  std::vector<std::uint32_t> masks;
  std::vector<Pixel> palette;
};

inline Bytes BuildInfo(const HeaderFields& fields) {
  Bytes info;
  if (fields.size == 12) {
    info.assign(12 + 3 * fields.palette.size(), 0);
    PutLe32(info, 0, 12);
    PutLe16(info, 4, static_cast<std::uint32_t>(fields.width));
    PutLe16(info, 6, static_cast<std::uint32_t>(fields.height));
    PutLe16(info, 8, fields.planes);
    PutLe16(info, 10, fields.bitCount);
    for (std::size_t i = 0; i < fields.palette.size(); ++i) {
      info[12 + 3 * i] = static_cast<std::uint8_t>(fields.palette[i]);
      info[12 + 3 * i + 1] = static_cast<std::uint8_t>(fields.palette[i] >> 8);
      info[12 + 3 * i + 2] = static_cast<std::uint8_t>(fields.palette[i] >> 16);
    }
    return info;
  }
  const bool masksAfter = fields.size == 40;
  const std::size_t maskBytes = masksAfter ? 4 * fields.masks.size() : 0;
  // A header that claims fewer than 40 bytes still gets room for the fields written below.
  const std::size_t headerBytes = fields.size < 40 ? 40 : fields.size;
  info.assign(headerBytes + maskBytes + 4 * fields.palette.size(), 0);
  PutLe32(info, 0, fields.size);
  PutLe32(info, 4, static_cast<std::uint32_t>(fields.width));
  PutLe32(info, 8, static_cast<std::uint32_t>(fields.height));
  PutLe16(info, 12, fields.planes);
  PutLe16(info, 14, fields.bitCount);
  PutLe32(info, 16, fields.compression);
  PutLe32(info, 20, fields.sizeImage);
  PutLe32(info, 24, 2835);
  PutLe32(info, 28, 2835);
  PutLe32(info, 32, fields.clrUsed);
  if (masksAfter || (fields.size >= 52 && fields.size != 64)) {
    for (std::size_t i = 0; i < fields.masks.size(); ++i) {
      const std::size_t at = 40 + 4 * i;
      if (masksAfter || at + 4 <= fields.size) PutLe32(info, at, fields.masks[i]);
    }
  }
  const std::size_t table = headerBytes + maskBytes;
  for (std::size_t i = 0; i < fields.palette.size(); ++i) {
    info[table + 4 * i] = static_cast<std::uint8_t>(fields.palette[i]);
    info[table + 4 * i + 1] = static_cast<std::uint8_t>(fields.palette[i] >> 8);
    info[table + 4 * i + 2] = static_cast<std::uint8_t>(fields.palette[i] >> 16);
  }
  return info;
}

inline std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// Stored rows: bottom row first unless top-down. Padding bytes are 0xEE so that a decoder
// that reads them as pixels is caught.
inline Bytes PackRows(const Grid& grid, int bits, bool topDown) {
  const std::size_t rowBytes = RowBytes(grid.width, bits);
  Bytes out(rowBytes * grid.height, 0xEE);
  for (int stored = 0; stored < grid.height; ++stored) {
    const int y = topDown ? stored : grid.height - 1 - stored;
    std::uint8_t* row = out.data() + stored * rowBytes;
    const std::size_t used = (static_cast<std::size_t>(grid.width) * bits + 7) / 8;
    std::memset(row, 0, used);
    for (int x = 0; x < grid.width; ++x) {
      const std::uint32_t v = grid.At(x, y);
      if (bits < 8) {
        const int bit = x * bits;
        row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
      } else {
        for (int k = 0; k < bits / 8; ++k) row[x * (bits / 8) + k] = static_cast<std::uint8_t>(v >> (8 * k));
      }
    }
  }
  return out;
}

inline Grid GridOf(const Picture& p) { return Grid{p.width, p.height, std::vector<std::uint32_t>(p.pixels.begin(), p.pixels.end())}; }

// Indices into `palette` mapped to their colours; out-of-range indices to `outside`.
inline Picture ColoursOf(const Grid& indices, const std::vector<Pixel>& palette, Pixel outside = 0) {
  Picture p{indices.width, indices.height, {}};
  for (std::uint32_t i : indices.values) p.pixels.push_back(i < palette.size() ? palette[i] : outside);
  return p;
}

struct Dib {
  Bytes info;
  Bytes bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// A memory context holding a bitmap whose pixels the test reads and writes directly.
class Canvas {
 public:
  Canvas(int width, int height, Pixel fill) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel* Storage() const { return brisvo::gdi::FindBitmap(bitmap_)->Pixels(); }
  Pixel At(int x, int y) const { return Storage()[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, Pixel p) { Storage()[static_cast<std::size_t>(y) * width_ + x] = p; }
  void Fill(Pixel p) {
    for (int i = 0; i < width_ * height_; ++i) Storage()[i] = p;
  }
  void Paint(const Picture& picture) {
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) Set(x, y, picture.At(x, y));
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Compares the canvas's top-left corner with `expected`; reports the first few differences.
inline ::testing::AssertionResult CanvasShows(const Canvas& canvas, const Picture& expected, int atX = 0,
                                              int atY = 0) {
  int differences = 0;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  std::string report;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const Pixel got = canvas.At(atX + x, atY + y);
      if (got != expected.At(x, y) && ++differences <= 5) {
        char line[96];
        std::snprintf(line, sizeof line, " (%d,%d) got %06X want %06X;", x, y, got, expected.At(x, y));
        report += line;
      }
    }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels differ:" << report;
}

// A deterministic picture of distinct-looking colours.
inline Picture Pattern(int width, int height, std::uint32_t seed = 1) {
  Picture p{width, height, {}};
  std::uint32_t state = seed * 2654435761u + 12345u;
  for (int i = 0; i < width * height; ++i) {
    state = state * 1664525u + 1013904223u;
    p.pixels.push_back((state >> 8) & 0xFFFFFF);
  }
  return p;
}

}  // namespace dibtest
