// Run-length decoding. One walker both checks a stream and draws it, so the rules that
// keep reads inside the data and writes inside the picture are written once.
//
// Codes, two bytes each: (n > 0, c) draws n pixels of c (RLE4: the two nibbles of c in
// turn); (0, 0) ends the row; (0, 1) ends the picture; (0, 2, dx, dy) moves right and up;
// (0, n >= 3) is followed by n literal pixels, padded to a 16-bit boundary.
#include "gdi/dib_rle.h"

#include <algorithm>

namespace brisvo::gdi {
namespace {

enum : std::uint8_t { kEndOfLine = 0, kEndOfPicture = 1, kDelta = 2 };

template <class Sink>
bool WalkRle(const std::uint8_t* data, std::size_t size, const DibLayout& layout, Sink& sink) {
  const bool rle4 = layout.encoding == DibEncoding::Rle4;
  const std::int64_t width = layout.width;
  const std::int64_t height = layout.height;
  std::size_t pos = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;  // stored row: 0 is the bottom row
  while (pos != size) {
    if (size - pos < 2) return false;
    const std::uint32_t count = data[pos];
    const std::uint32_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      if (y >= height || x + count > width) return false;
      sink.Encoded(y, x, count, value);
      x += count;
      continue;
    }
    switch (value) {
      case kEndOfLine:
        x = 0;
        if (++y > height) return false;
        break;
      case kEndOfPicture:
        return true;
      case kDelta:
        if (size - pos < 2) return false;
        x += data[pos];
        y += data[pos + 1];
        pos += 2;
        if (x > width || y > height) return false;
        break;
      default: {
        const std::size_t bytes = rle4 ? (value + 1) / 2 : value;
        const std::size_t padded = (bytes + 1) & ~std::size_t{1};
        if (size - pos < padded) return false;
        if (y >= height || x + value > width) return false;
        sink.Absolute(y, x, value, data + pos);
        x += value;
        pos += padded;
        break;
      }
    }
  }
  return true;  // no end-of-picture mark: what was not reached stays skipped
}

struct CheckOnly {
  void Encoded(std::int64_t, std::int64_t, std::uint32_t, std::uint32_t) {}
  void Absolute(std::int64_t, std::int64_t, std::uint32_t, const std::uint8_t*) {}
};

class Painter {
 public:
  Painter(const DibLayout& layout, const DibPaletteLut& lut, const DibDrawArea& area)
      : rle4_(layout.encoding == DibEncoding::Rle4), lut_(lut), area_(area) {}

  void Encoded(std::int64_t row, std::int64_t x, std::uint32_t count, std::uint32_t value) {
    std::int64_t begin = 0, end = 0;
    if (!Visible(row, x, count, &begin, &end)) return;
    Pixel* out = area_.At(row, begin);
    if (!rle4_) {
      std::fill(out, out + (end - begin), lut_[value]);
      return;
    }
    const Pixel colours[2] = {lut_[value >> 4], lut_[value & 0x0F]};
    for (std::int64_t i = begin; i < end; ++i) *out++ = colours[(i - x) & 1];
  }

  void Absolute(std::int64_t row, std::int64_t x, std::uint32_t count, const std::uint8_t* literal) {
    std::int64_t begin = 0, end = 0;
    if (!Visible(row, x, count, &begin, &end)) return;
    Pixel* out = area_.At(row, begin);
    for (std::int64_t i = begin; i < end; ++i) {
      const std::int64_t k = i - x;
      const std::uint32_t index = rle4_ ? (literal[k / 2] >> ((k & 1) ? 0 : 4)) & 0x0F : literal[k];
      *out++ = lut_[index];
    }
  }

 private:
  bool Visible(std::int64_t row, std::int64_t x, std::uint32_t count, std::int64_t* begin, std::int64_t* end) const {
    if (!area_.HasRow(row)) return false;
    *begin = std::max(x, area_.colBegin);
    *end = std::min(x + static_cast<std::int64_t>(count), area_.colEnd);
    return *begin < *end;
  }

  bool rle4_;
  const DibPaletteLut& lut_;
  const DibDrawArea& area_;
};

}  // namespace

bool IsValidRleStream(const std::uint8_t* data, std::size_t size, const DibLayout& layout) {
  if (!data || (layout.encoding != DibEncoding::Rle8 && layout.encoding != DibEncoding::Rle4)) return false;
  CheckOnly check;
  return WalkRle(data, size, layout, check);
}

void DrawRleStream(const std::uint8_t* data, std::size_t size, const DibLayout& layout, const DibPaletteLut& lut,
                   const DibDrawArea& area) {
  if (area.Empty()) return;
  for (std::int64_t row = area.rowBegin; row < area.rowEnd; ++row) {
    Pixel* out = area.At(row, area.colBegin);
    std::fill(out, out + (area.colEnd - area.colBegin), Pixel{0});
  }
  Painter painter(layout, lut, area);
  WalkRle(data, size, layout, painter);
}

}  // namespace brisvo::gdi
