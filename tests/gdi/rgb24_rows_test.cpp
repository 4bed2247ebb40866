// 24-bit rows to pixel words and back at every width around the sixteen-pixel steps, from
// every start: the steps and the pixels left over after them meet exactly, and nothing is
// read or written past a row (the buffers are exactly the row's size, for the sanitizers).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi/dib_format.h"
#include "gdi/dib_pack_rows.h"
#include "gdi/dib_rows.h"

namespace {

using brisvo::gdi::Pixel;

std::uint8_t ByteAt(std::size_t i) { return static_cast<std::uint8_t>(i * 37 + 11); }

TEST(Rgb24Rows, DecodeEveryWidthFromEveryStart) {
  brisvo::gdi::DibLayout layout;
  layout.bitCount = 24;
  layout.encoding = brisvo::gdi::DibEncoding::Rgb24;
  const brisvo::gdi::DibPaletteLut lut{};
  for (std::size_t first : {0u, 1u, 5u, 16u}) {
    for (std::size_t count = 1; count <= 70; ++count) {
      std::vector<std::uint8_t> row(3 * (first + count));
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = ByteAt(i);
      std::vector<Pixel> out(count + 1, 0xDEADBEEF);
      brisvo::gdi::DecodeDibRow(layout, lut, row.data(), first, count, out.data());
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 3 * (first + i);
        const Pixel expected = Pixel{ByteAt(at)} | Pixel{ByteAt(at + 1)} << 8 | Pixel{ByteAt(at + 2)} << 16;
        ASSERT_EQ(out[i], expected) << "first " << first << ", count " << count << ", pixel " << i;
      }
      EXPECT_EQ(out[count], 0xDEADBEEF) << "first " << first << ", count " << count;
    }
  }
}

TEST(Rgb24Rows, PackEveryWidthDroppingTheFourthByte) {
  for (std::size_t count = 1; count <= 70; ++count) {
    std::vector<Pixel> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
      pixels[i] = 0xA5000000u | Pixel{ByteAt(3 * i)} | Pixel{ByteAt(3 * i + 1)} << 8 | Pixel{ByteAt(3 * i + 2)} << 16;
    std::vector<std::uint8_t> out(3 * count + 4, 0xEE);
    ASSERT_EQ(brisvo::gdi::Pack24Row(pixels.data(), count, out.data()), 3 * count);
    for (std::size_t i = 0; i < 3 * count; ++i) ASSERT_EQ(out[i], ByteAt(i)) << "count " << count << ", byte " << i;
    for (std::size_t i = 3 * count; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "count " << count << ", byte " << i;
  }
}

}  // namespace
