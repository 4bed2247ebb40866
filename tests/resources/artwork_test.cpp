// The embedded pictures: each is a whole, valid BMP file of the size the program expects,
// and each shows what its dialog or button needs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "artwork/artwork.h"

namespace {

// Defaulted == and <=> let EXPECT_EQ compare colours and let std::set hold both colours and whole
// images; ordering is by r, then g, then b.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// kFace is the button-face grey the toolbar images stand on.
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};
// Splits kIconKeyColour into channels: red from bits 16–23, green from 8–15, blue from 0–7.
constexpr Rgb kIconKey{(kIconKeyColour >> 16) & 0xFF, (kIconKeyColour >> 8) & 0xFF, kIconKeyColour & 0xFF};

// BMP header fields are little-endian; in Read32, p[3] is widened before the 24-bit shift so the
// top byte is not shifted within int.
std::uint32_t Read16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Read32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// width, height and bitCount are what the program expects; the header test checks each file
// against them.
struct Picture {
  int id;
  const unsigned char* data;
  std::size_t size;
  int width;
  int height;
  int bitCount;
};

// Names a picture in test output.
void PrintTo(const Picture& p, std::ostream* os) { *os << "bitmap " << p.id; }

const Picture kPictures[] = {
    {117, kBitmap117, kBitmap117Size, 480, 20, 8},   {143, kBitmap143, kBitmap143Size, 535, 321, 24},
    {147, kBitmap147, kBitmap147Size, 32, 32, 24},   {148, kBitmap148, kBitmap148Size, 467, 298, 24},
    {151, kBitmap151, kBitmap151Size, 455, 296, 24},
};

// A linear search; an id missing from kPictures throws, which fails the calling test.
const Picture& PictureById(int id) {
  for (const Picture& p : kPictures)
    if (p.id == id) return p;
  throw std::out_of_range("no picture " + std::to_string(id));
}

// Rows are padded to a multiple of 4 bytes: 535 pixels at 24 bits give (12840 + 31) / 32 * 4 =
// 1608 bytes, three more than 535 * 3.
std::size_t RowBytes(const Picture& p) { return ((static_cast<std::size_t>(p.width) * p.bitCount + 31) / 32) * 4; }

// Pixel (x, y) counted from the top-left, read through the file's own header and table.
Rgb PixelAt(const Picture& p, int x, int y) {
  // bfOffBits at offset 10 says where the rows begin.
  const std::uint32_t bitsOffset = Read32(p.data + 10);
  // Rows are stored bottom-up, so the top row is stored last: with height 20, y = 0 reads stored
  // row 19.
  const std::size_t row = static_cast<std::size_t>(p.height - 1 - y);
  const unsigned char* line = p.data + bitsOffset + row * RowBytes(p);
  // 24-bit pixels are stored blue, green, red.
  if (p.bitCount == 24) return Rgb{line[x * 3 + 2], line[x * 3 + 1], line[x * 3]};
  // An 8-bit pixel indexes the colour table just after the 14-byte file header and 40-byte info
  // header; each entry is 4 bytes, blue first.
  const unsigned char* entry = p.data + 14 + 40 + static_cast<std::size_t>(line[x]) * 4;
  return Rgb{entry[2], entry[1], entry[0]};
}

// Integer brightness from 0 to 255 with weights 0.299, 0.587 and 0.114: white gives 255, kFace
// gives 192.
int Luminance(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, IsAWholeUncompressedBmpOfItsSize) {
  const Picture& p = GetParam();
  // 54 bytes are the two headers; a shorter file cannot be read by the checks below.
  ASSERT_GE(p.size, 54U);
  EXPECT_EQ(p.data[0], 'B');
  EXPECT_EQ(p.data[1], 'M');
  EXPECT_EQ(Read32(p.data + 2), p.size) << "bfSize is the length of the file";
  EXPECT_EQ(Read32(p.data + 6), 0U) << "reserved words";
  EXPECT_EQ(Read32(p.data + 14), 40U) << "BITMAPINFOHEADER";
  EXPECT_EQ(static_cast<std::int32_t>(Read32(p.data + 18)), p.width);
  EXPECT_EQ(static_cast<std::int32_t>(Read32(p.data + 22)), p.height) << "positive: bottom-up rows";
  EXPECT_EQ(Read16(p.data + 26), 1U) << "planes";
  EXPECT_EQ(Read16(p.data + 28), static_cast<std::uint32_t>(p.bitCount));
  EXPECT_EQ(Read32(p.data + 30), 0U) << "BI_RGB";

  // 8-bit files carry a 256-entry table, 24-bit files none.
  const std::uint32_t paletteEntries = p.bitCount <= 8 ? 256U : 0U;
  const std::uint32_t clrUsed = Read32(p.data + 46);
  // For 8 bits a biClrUsed of 0 also means the full table, so both 0 and 256 pass.
  EXPECT_TRUE(clrUsed == paletteEntries || (p.bitCount <= 8 && clrUsed == 0)) << clrUsed;
  const std::uint32_t bitsOffset = Read32(p.data + 10);
  // For bitmap 117: 54 + 256 * 4 = 1078.
  EXPECT_EQ(bitsOffset, 54U + paletteEntries * 4U) << "the colour table sits between header and rows";
  const std::size_t imageBytes = RowBytes(p) * static_cast<std::size_t>(p.height);
  EXPECT_EQ(Read32(p.data + 34), imageBytes) << "biSizeImage";
  // Bitmap 117 has 480-byte rows, 20 of them: 1078 + 9600 = 10678 bytes in all.
  EXPECT_EQ(bitsOffset + imageBytes, p.size) << "the rows fill the rest of the file exactly";
}

// Names each instance Bitmap plus its id, since gtest parameter names must be plain letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Artwork, EveryPicture, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) { return "Bitmap" + std::to_string(info.param.id); });

// The toolbar strip.

constexpr int kImages = 24;
// 24 cells of 20 by 20 side by side make bitmap 117's 480 by 20.
constexpr int kCell = 20;

// Image n starts at strip column 20n: image 3, x 5 reads column 65.
Rgb StripPixel(int image, int x, int y) { return PixelAt(PictureById(117), image * kCell + x, y); }

TEST(ToolbarStrip, EveryImageStandsOnButtonFaceGrey) {
  for (int image = 0; image < kImages; ++image) {
    EXPECT_EQ(StripPixel(image, 0, 0), kFace) << "image " << image;
    EXPECT_EQ(StripPixel(image, kCell - 1, 0), kFace) << "image " << image;
    EXPECT_EQ(StripPixel(image, 0, kCell - 1), kFace) << "image " << image;
    EXPECT_EQ(StripPixel(image, kCell - 1, kCell - 1), kFace) << "image " << image;
  }
}

TEST(ToolbarStrip, PlainWhiteImagesAreWhiteInsideAOnePixelGreyBorder) {
  for (const int image : {22, 23})
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // The outermost ring of the cell.
        const bool border = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
        EXPECT_EQ(StripPixel(image, x, y), border ? kFace : kWhite) << "image " << image << " at " << x << "," << y;
      }
}

TEST(ToolbarStrip, DrawnImagesAreDistinctAndNotBlank) {
  // Holds each image's 400 pixels in row order, so an image equal to an earlier one fails to
  // insert.
  std::set<std::vector<Rgb>> seen;
  // Images 22 and 23 are the plain white ones checked above, so only 0 to 21 are drawn.
  for (int image = 0; image < 22; ++image) {
    std::vector<Rgb> pixels;
    int drawn = 0;
    std::set<Rgb> colours;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const Rgb c = StripPixel(image, x, y);
        pixels.push_back(c);
        if (c != kFace) ++drawn;
        colours.insert(c);
      }
    // At least 40 of the 400 pixels, a tenth, must differ from the face grey.
    EXPECT_GE(drawn, 40) << "image " << image;
    EXPECT_GE(colours.size(), 3U) << "image " << image << ": background and at least two inks";
    EXPECT_TRUE(seen.insert(pixels).second) << "image " << image << " repeats an earlier one";
  }
}

enum class Hue { White, Black, Red, Green, Blue, Yellow };

// Ranges rather than exact values let a drawing use any shade of a hue; only White must match
// exactly.
bool IsHue(Rgb c, Hue hue) {
  switch (hue) {
    case Hue::White: return c == kWhite;
    case Hue::Black: return c.r < 40 && c.g < 40 && c.b < 40;
    case Hue::Red: return c.r > 150 && c.g < 80 && c.b < 80;
    // Green must top 100 and lead red by more than 60 and blue by more than 40: (30, 160, 60)
    // passes, (120, 160, 60) does not.
    case Hue::Green: return c.g > 100 && c.r < c.g - 60 && c.b < c.g - 40;
    case Hue::Blue: return c.b > 100 && c.r < c.b - 80 && c.g < c.b - 20;
    case Hue::Yellow: return c.r > 200 && c.g > 140 && c.b < 120;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

// True at the first pixel of the hue anywhere in the cell.
bool HasHue(int image, Hue hue) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (IsHue(StripPixel(image, x, y), hue)) return true;
  return false;
}

// The colour that names each picture, so that images cannot silently trade places.
TEST(ToolbarStrip, EachImageCarriesItsColour) {
  // An image may be listed more than once to require several hues, as 13 and 18 are.
  const std::tuple<int, Hue, const char*> kExpected[] = {
      {0, Hue::Yellow, "yellow folder"},       {1, Hue::Green, "green floppy"},
      {2, Hue::Red, "scissors' handles"},      {8, Hue::Blue, "blue letter i"},
      {10, Hue::Red, "red square and page"},   {11, Hue::Blue, "left arrow"},
      {12, Hue::Blue, "right arrow"},          {13, Hue::Red, "red disc"},
      {13, Hue::White, "white bar"},           {16, Hue::Blue, "blue square"},
      {18, Hue::Red, "multicoloured page"},    {18, Hue::Green, "multicoloured page"},
      {18, Hue::Blue, "multicoloured page"},   {21, Hue::Black, "black arrow"},
  };
  for (const auto& [image, hue, what] : kExpected) EXPECT_TRUE(HasHue(image, hue)) << "image " << image << ": " << what;
}

TEST(ToolbarStrip, NegativeBlockIsWhiteOnTheLeftAndBlackOnTheRight) {
  // Spot checks in row 10: column 6 is left of centre, column 13 right of it.
  EXPECT_EQ(StripPixel(9, 6, 10), kWhite);
  EXPECT_TRUE(IsHue(StripPixel(9, 13, 10), Hue::Black));
}

TEST(ToolbarStrip, ArrowsPointTheirOwnWay) {
  // Left arrow: its point is on the left, its tail reaches the right.
  EXPECT_TRUE(IsHue(StripPixel(11, 4, 9), Hue::Blue) || IsHue(StripPixel(11, 3, 9), Hue::Blue));
  EXPECT_EQ(StripPixel(11, 14, 4), kFace);
  // Right arrow: the mirror image.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      EXPECT_EQ(StripPixel(12, x, y), StripPixel(11, kCell - 1 - x, y)) << x << "," << y;
  // Turning left is turning right seen in a mirror.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      EXPECT_EQ(StripPixel(20, x, y), StripPixel(19, kCell - 1 - x, y)) << x << "," << y;
}

// The icon.

TEST(Icon, OutsideIsTheKeyColourAndTheTileIsSolid) {
  // Bitmap 147 is the 32 by 32 icon.
  const Picture& icon = PictureById(147);
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_EQ(PixelAt(icon, x, y), kIconKey);
  int keyed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Rgb c = PixelAt(icon, x, y);
      // A 26 by 26 square, 3 pixels in from each edge, that may hold no key pixel.
      const bool inside = x >= 3 && x <= 28 && y >= 3 && y <= 28;
      if (inside) {
        EXPECT_NE(c, kIconKey) << x << "," << y;
      }
      if (c == kIconKey) {
        ++keyed;
      } else {
        // No pixel is a blend with the key, which would show as a pink fringe.
        EXPECT_FALSE(c.r > 150 && c.b > 150 && c.g < 100) << x << "," << y;
      }
    }
  // Between 5 and 203 key pixels, since 32 * 32 / 5 is 204 in integer division.
  EXPECT_GT(keyed, 4);
  EXPECT_LT(keyed, 32 * 32 / 5) << "a thin margin and the rounded corners only";
}

// The large pictures.

struct LightAndDark {
  int light = 0;
  int dark = 0;
};

// Luminance of at least 200 counts as light and at most 50 as dark; middle tones count as neither.
LightAndDark CountLightAndDark(const Picture& p) {
  LightAndDark counts;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int l = Luminance(PixelAt(p, x, y));
      if (l >= 200) ++counts.light;
      if (l <= 50) ++counts.dark;
    }
  return counts;
}

TEST(LargePictures, HoldBothLightAndDarkPixels) {
  for (const int id : {143, 148, 151}) {
    const Picture& p = PictureById(id);
    const LightAndDark counts = CountLightAndDark(p);
    const int area = p.width * p.height;
    // Each count must exceed 1% of the area: for 535 by 321, that is 171735 / 100 = 1717 pixels.
    EXPECT_GT(counts.light, area / 100) << "picture " << id;
    EXPECT_GT(counts.dark, area / 100) << "picture " << id;
  }
}

// The dialogs' button sits over the top-right corner: nothing there but a smooth background.
TEST(LargePictures, CornerUnderTheButtonIsCalm) {
  struct Corner {
    int id;
    int width;
    int height;
  };
  // For picture 148, columns 407 to 465 of rows 0 to 49 are compared with their right and lower
  // neighbours.
  for (const Corner corner : {Corner{148, 60, 50}, Corner{151, 70, 45}}) {
    const Picture& p = PictureById(corner.id);
    for (int y = 0; y < corner.height; ++y)
      for (int x = p.width - corner.width; x < p.width - 1; ++x) {
        const Rgb a = PixelAt(p, x, y);
        const Rgb right = PixelAt(p, x + 1, y);
        const Rgb below = PixelAt(p, x, y + 1);
        // Neighbours may differ by at most 4 in luminance, so any edge or line in the corner
        // fails.
        EXPECT_LE(std::abs(Luminance(a) - Luminance(right)), 4) << "picture " << corner.id << " at " << x << "," << y;
        EXPECT_LE(std::abs(Luminance(a) - Luminance(below)), 4) << "picture " << corner.id << " at " << x << "," << y;
      }
  }
}

}  // namespace
