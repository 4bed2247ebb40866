/*
 * Checks the two file writers for a ScreenImage, and the headless display's snapshot saves, by
 * reading the written bytes back. A fixture gives each test its own temporary folder and deletes
 * it afterwards. Gradient makes images whose pixels differ by row and by column, so a misplaced
 * byte shows up. The PNG test parses the whole file without a decoder: it walks the chunks,
 * verifies each CRC-32, unwraps the zlib stream of stored deflate blocks, checks the Adler-32 and
 * compares sampled pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "display/headless/screen_image.h"

namespace {

using brisvo::display::ScreenImage;
using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes; a missing file yields an empty vector because the stream
// iterator stops at once.
Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Decodes four bytes starting at at as a big-endian unsigned value, the order PNG uses for chunk
// lengths, sizes and CRCs; the caller must keep at + 3 inside b.
std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Bitwise CRC-32 in the reflected form PNG uses: start from all ones, shift each byte through
// eight steps, and invert at the end. The test computes it over a chunk's type and data, not its
// length field.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Builds a width by height image row by row, so the pixel for (x, y) sits at y * width + x, packed
// as 0x00RRGGBB: red is x * 7, green y * 3 and blue x XOR y, each cut to 8 bits. For example (2,
// 1) gives 0x0E0303.
ScreenImage Gradient(int width, int height) {
  ScreenImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint32_t>(((x * 7) & 0xff) << 16 | ((y * 3) & 0xff) << 8 | ((x ^ y) & 0xff)));
  return image;
}

class ScreenImageFiles : public ::testing::Test {
 protected:
  // Folder named from the run's random seed and the test's name, so tests in one run do not share
  // files; SetUp creates it and TearDown removes it with everything written inside.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("brisvo_screen_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScreenImageFiles, PpmHoldsHeaderAndRgbBytes) {
  const ScreenImage image = Gradient(5, 3);
  ASSERT_TRUE(brisvo::display::WritePpm((dir / "a.ppm").string(), image));
  const Bytes bytes = ReadAll(dir / "a.ppm");
  const std::string header = "P6\n5 3\n255\n";
  // The header is 11 bytes, then three bytes per pixel with no padding: 11 + 45 = 56 bytes for
  // this 5 by 3 image.
  ASSERT_EQ(bytes.size(), header.size() + 5 * 3 * 3);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
  for (int i = 0; i < 15; ++i) {
    const std::uint32_t p = image.pixels[static_cast<std::size_t>(i)];
    const std::size_t at = header.size() + static_cast<std::size_t>(i) * 3;
    // Each pixel is written red, green, blue, taken from bits 16 to 23, 8 to 15 and 0 to 7 of the
    // packed value.
    EXPECT_EQ(bytes[at], (p >> 16) & 0xff);
    EXPECT_EQ(bytes[at + 1], (p >> 8) & 0xff);
    EXPECT_EQ(bytes[at + 2], p & 0xff);
  }
}

// Reads back the writer's PNG: checks every chunk's CRC and undoes the stored blocks.
TEST_F(ScreenImageFiles, PngChunksAreValidAndHoldThePixels) {
  const ScreenImage image = Gradient(300, 250);  // raw data spans several stored blocks
  ASSERT_TRUE(brisvo::display::WritePng((dir / "a.png").string(), image));
  const Bytes png = ReadAll(dir / "a.png");
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GT(png.size(), 8u);
  ASSERT_EQ(Bytes(png.begin(), png.begin() + 8), signature);

  Bytes zlib;
  // Chunks start after the 8-byte signature; each is a 4-byte length, a 4-byte type, length data
  // bytes and a 4-byte CRC, hence 12 + length per chunk.
  std::size_t at = 8;
  std::vector<std::string> types;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian(png, at);
    // A length that runs past the end of the file stops the test before any read beyond the
    // buffer.
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    types.push_back(type);
    EXPECT_EQ(BigEndian(png, at + 8 + length), Crc32(png.data() + at + 4, length + 4)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(BigEndian(png, at + 8), 300u);
      EXPECT_EQ(BigEndian(png, at + 12), 250u);
      // Bit depth 8 and colour type 2 mean 8-bit RGB with no alpha and no palette.
      EXPECT_EQ(png[at + 16], 8);
      EXPECT_EQ(png[at + 17], 2);
    }
    // All IDAT data is joined into one zlib stream, as PNG allows that stream to be split over
    // several chunks.
    if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  // The loop must land exactly on the end, with no trailing bytes, and the chunk list must be
  // exactly IHDR, one IDAT, IEND.
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  ASSERT_GE(zlib.size(), 6u);
  // The zlib header's two bytes, read as a big-endian number, must be a multiple of 31.
  EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
  Bytes raw;
  std::size_t z = 2;
  bool last = false;
  // Each stored block starts on a byte boundary here: bit 0 of its first byte marks the last
  // block, bits 1 and 2 give the type, then come a little-endian length and its one's complement.
  while (!last) {
    ASSERT_LE(z + 5, zlib.size());
    last = zlib[z] & 1;
    EXPECT_EQ(zlib[z] & 6, 0);  // stored
    const std::size_t length = zlib[z + 1] | (zlib[z + 2] << 8);
    EXPECT_EQ(length ^ 0xffff, static_cast<std::size_t>(zlib[z + 3] | (zlib[z + 4] << 8)));
    ASSERT_LE(z + 5 + length, zlib.size());
    raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5 + length));
    z += 5 + length;
  }
  // After the final block exactly four bytes must remain: the big-endian Adler-32 of the
  // uncompressed data.
  ASSERT_EQ(z + 4, zlib.size());
  // Adler-32: a starts at 1 and sums the bytes, b sums the running a, both modulo 65521; the
  // result has b in the high half and a in the low half.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(BigEndian(zlib, z), (b << 16) | a);

  // Each row is one filter byte plus 300 RGB triples, 901 bytes; 250 rows give 225250 bytes, more
  // than the 65535 a stored block can carry, so several blocks are needed.
  ASSERT_EQ(raw.size(), 250u * (1 + 300 * 3));
  for (int y = 0; y < 250; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (1 + 300 * 3);
    // Filter type 0: the row's bytes are the pixels unchanged.
    ASSERT_EQ(raw[row], 0);
    // Samples every 37th column (0, 37, ..., 296) to keep the check short while still touching
    // every row.
    for (int x = 0; x < 300; x += 37) {
      const std::uint32_t p = image.At(x, y);
      const std::size_t px = row + 1 + static_cast<std::size_t>(x) * 3;
      ASSERT_EQ((std::uint32_t{raw[px]} << 16) | (raw[px + 1] << 8) | raw[px + 2], p) << x << "," << y;
    }
  }
}

TEST_F(ScreenImageFiles, UnwritablePathOrEmptyImageFails) {
  const ScreenImage image = Gradient(2, 2);
  // The missing subfolder is never created, so opening the file fails and both writers must report
  // false.
  EXPECT_FALSE(brisvo::display::WritePpm((dir / "missing" / "a.ppm").string(), image));
  EXPECT_FALSE(brisvo::display::WritePng((dir / "missing" / "a.png").string(), image));
  // A default image has no pixels, and the next one claims 16 pixels but holds 3; both must be
  // refused.
  EXPECT_FALSE(brisvo::display::WritePpm((dir / "empty.ppm").string(), ScreenImage{}));
  ScreenImage inconsistent{4, 4, std::vector<std::uint32_t>(3)};
  EXPECT_FALSE(brisvo::display::WritePng((dir / "bad.png").string(), inconsistent));
}

TEST_F(ScreenImageFiles, HeadlessSavesItsSnapshot) {
  auto& display = brisvo::display::ResetHeadless(8, 4);
  ASSERT_TRUE(display.SavePpm((dir / "screen.ppm").string()));
  const Bytes bytes = ReadAll(dir / "screen.ppm");
  // An 8 by 4 snapshot: the 11-byte header plus 96 RGB bytes, where the last byte is the blue of
  // the bottom-right pixel.
  ASSERT_EQ(bytes.size(), std::string("P6\n8 4\n255\n").size() + 8 * 4 * 3);
  EXPECT_EQ(bytes.back(), 0x80);  // teal desktop: 00 80 80
  EXPECT_TRUE(display.SavePng((dir / "screen.png").string()));
}

}  // namespace
