// GetDIBits: device bitmaps read back as bottom-up DIB rows at each depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "dib_fixtures.h"
#include "gdi/objects.h"
#include "win32.h"

namespace {

using namespace dibtest;

// Every buffer starts as this byte, so any byte the call does not write still reads 0xCD; tests
// find untouched table room and stray writes on failure by looking for it.
constexpr std::uint8_t kFill = 0xCD;  // what a buffer holds before the call

// Fields of the 40-byte header a test varies. tableEntries is not written into the header; it only
// sets how many 4-byte entries of kFill room follow it.
struct Request {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t bitCount = 24;
  std::uint32_t clrUsed = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t headerSize = 40;
  std::uint32_t tableEntries = 0;  // room after the header
};

Bytes InfoFor(const Request& r) {
  // Never shorter than the 40 bytes written below, whatever size the header claims.
  const std::size_t headerBytes = std::max<std::size_t>(r.headerSize, 40);
  // The header part is zeroed and only the table room keeps kFill, so the unset resolution fields
  // and biClrImportant read 0 while a table the call writes can be told from room it leaves alone.
  Bytes info(headerBytes + 4 * r.tableEntries, kFill);
  std::fill(info.begin(), info.begin() + headerBytes, 0);
  // The claimed size is written as given, so header sizes of 12 or 44 reach GetDIBits inside a
  // 40-byte buffer.
  PutLe32(info, 0, r.headerSize);
  PutLe32(info, 4, static_cast<std::uint32_t>(r.width));
  PutLe32(info, 8, static_cast<std::uint32_t>(r.height));
  PutLe16(info, 12, 1);
  PutLe16(info, 14, r.bitCount);
  PutLe32(info, 16, r.compression);
  PutLe32(info, 20, r.sizeImage);
  PutLe32(info, 32, r.clrUsed);
  return info;
}

// The pointer aims into the vector's storage, so it stays valid only while that vector is neither
// resized nor destroyed.
BITMAPINFO* AsInfo(Bytes& info) { return reinterpret_cast<BITMAPINFO*>(info.data()); }

struct Result {
  int lines = 0;
  Bytes info;
  Bytes bits;
};

// Reads `lines` rows from `startScan` into a buffer of exactly `bufferRows` rows.
Result Read(const Canvas& canvas, Request r, UINT startScan, UINT lines, int bufferRows) {
  Result out;
  out.info = InfoFor(r);
  // Sized from the request's width and bit count for bufferRows rows and no more, so a call that
  // writes past the band it was allowed lands outside the vector.
  out.bits.assign(RowBytes(r.width, static_cast<int>(r.bitCount)) * bufferRows, kFill);
  out.lines = GetDIBits(canvas.dc(), canvas.bitmap(), startScan, lines, out.bits.data(), AsInfo(out.info),
                        DIB_RGB_COLORS);
  return out;
}

Request Whole(const Canvas& canvas, std::uint32_t bitCount, std::uint32_t clrUsed = 0) {
  Request r;
  r.width = canvas.width();
  r.height = canvas.height();
  r.bitCount = bitCount;
  r.clrUsed = clrUsed;
  // The exact size of all rows; 3 x 2 at 24 bits is 12 bytes a row, 24 in all.
  r.sizeImage = static_cast<std::uint32_t>(RowBytes(r.width, static_cast<int>(bitCount)) * r.height);
  // Table room only for 8 bits and fewer: clrUsed entries if set, else 1 << bitCount, so 4 bits
  // gives 16 entries, 64 bytes.
  if (bitCount <= 8) r.tableEntries = clrUsed ? clrUsed : 1u << bitCount;
  return r;
}

Result ReadWhole(const Canvas& canvas, std::uint32_t bitCount, std::uint32_t clrUsed = 0) {
  // Reads every row from scan 0 into a buffer of exactly the canvas's height in rows.
  return Read(canvas, Whole(canvas, bitCount, clrUsed), 0, static_cast<UINT>(canvas.height()), canvas.height());
}

// Draws a result back with SetDIBitsToDevice and returns what it shows.
Picture DrawBack(const Result& r, int width, int height) {
  // Prefilled with 0xABCDEF so any pixel the draw leaves alone stands out against the expected
  // colours; the call must also report every row drawn.
  Canvas canvas(width, height, 0xABCDEF);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, width, height, 0, 0, 0, height, r.bits.data(),
                              reinterpret_cast<const BITMAPINFO*>(r.info.data()), DIB_RGB_COLORS),
            height);
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(canvas.At(x, y));
  return p;
}

std::vector<Pixel> TableOf(const Result& r, std::uint32_t entries) {
  std::vector<Pixel> table;
  for (std::uint32_t i = 0; i < entries; ++i) {
    // Entries start right after a 40-byte header and are stored blue, green, red, then a reserved
    // byte that must be 0.
    const std::uint8_t* e = r.info.data() + 40 + 4 * i;
    EXPECT_EQ(e[3], 0) << "entry " << i;
    table.push_back(Rgb(e[2], e[1], e[0]));
  }
  return table;
}

std::uint32_t IndexAt(const Result& r, int width, int bits, int storedRow, int x) {
  const std::uint8_t* row = r.bits.data() + RowBytes(width, bits) * storedRow;
  const int bit = x * bits;
  // Pixels under 8 bits are packed from the high bit down: at 4 bits, x = 3 is bit 12, byte 1,
  // shift 8 - 4 - 4 = 0, the low nibble. storedRow counts in buffer order, so with bottom-up rows
  // the picture's row y is stored row height - 1 - y.
  return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

int Distance(Pixel a, Pixel b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  // Squared RGB distance; (64, 0, 0) is 4096 from black and 4096 from (128, 0, 0), the tie
  // NearestTiesGoToTheLowerIndex relies on.
  return dr * dr + dg * dg + db * db;
}

// Every padding byte of every row is zero.
void ExpectZeroPadding(const Result& r, int width, int bits, int rows) {
  const std::size_t rowBytes = RowBytes(width, bits);
  // Bytes the pixels cover, rounded up; width 5 at 24 bits covers 15 of 16, so byte 15 of each row
  // is checked. An ASSERT failure returns from this helper only, and the caller's test keeps
  // running.
  const std::size_t used = (static_cast<std::size_t>(width) * bits + 7) / 8;
  for (int s = 0; s < rows; ++s)
    for (std::size_t b = used; b < rowBytes; ++b) ASSERT_EQ(r.bits[s * rowBytes + b], 0) << "row " << s << " byte " << b;
}

Picture PictureFrom(int width, int height, std::vector<Pixel> pixels) { return Picture{width, height, std::move(pixels)}; }

// Many colours, greys among them.
Picture Varied(int width, int height, std::uint32_t seed) {
  Picture p = Pattern(width, height, seed);
  for (int x = 0; x < width; ++x) {
    // The top row becomes a grey ramp from 0 to 255 across the width; at width 41, x = 20 gives 20
    // * 255 / 40 = 127. std::max keeps a width of 1 from dividing by zero.
    const std::uint32_t g = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
    p.pixels[x] = Rgb(g, g, g);
  }
  return p;
}

TEST(GetDIBits, TwentyFourBitRowsAreBottomUpAndPadded) {
  Canvas canvas(3, 2, 0);
  canvas.Paint(PictureFrom(3, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}));
  const Result r = ReadWhole(canvas, 24);
  ASSERT_EQ(r.lines, 2);
  // Stored bottom row first, each pixel blue, green, red: 0x0A0B0C becomes 0C 0B 0A, and each
  // 9-byte row gets three zero bytes to reach 12.
  const Bytes expected = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                          0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
  EXPECT_EQ(r.bits, expected);
}

TEST(GetDIBits, TwentyFourAndThirtyTwoBitsRoundTripExactly) {
  for (std::uint32_t bits : {24u, 32u}) {
    // At 24 bits widths 1, 2 and 3 leave 1, 2 and 3 padding bytes per row, and width 101 gives a
    // 303-byte row padded to 304.
    for (int width : {1, 2, 3, 5, 101}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
      const Picture p = Pattern(width, 3, static_cast<std::uint32_t>(width) + bits);
      Canvas canvas(width, 3, 0);
      canvas.Paint(p);
      const Result r = ReadWhole(canvas, bits);
      ASSERT_EQ(r.lines, 3);
      ExpectZeroPadding(r, width, static_cast<int>(bits), 3);
      if (bits == 32) {
        // The fourth byte of each 32-bit pixel must be 0.
        for (std::size_t i = 3; i < r.bits.size(); i += 4) ASSERT_EQ(r.bits[i], 0) << i;
      }
      EXPECT_TRUE(DrawBack(r, width, 3).pixels == p.pixels);
    }
  }
}

TEST(GetDIBits, SixteenBitsIsFiveFiveFiveWithNoColourTable) {
  Canvas canvas(5, 1, 0);
  canvas.Paint(PictureFrom(5, 1, {0xFFFFFF, 0xFF0000, 0x123456, 0x0000F8, 0x070707}));
  Request request = Whole(canvas, 16);
  request.tableEntries = 4;  // room a careless writer would fill
  const Result r = Read(canvas, request, 0, 1, 1);
  ASSERT_EQ(r.lines, 1);
  // Five bits a channel, red in bits 10 to 14: 0x123456 gives 2 << 10 | 6 << 5 | 10 = 0x08CA,
  // stored CA 08, and 0x070707 drops to 0 since 7 >> 3 is 0. Five pixels take 10 bytes, padded to
  // 12.
  const Bytes expected = {0xFF, 0x7F, 0x00, 0x7C, 0xCA, 0x08, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(r.bits, expected);
  // The four entries of room past the 40-byte header must keep kFill: no colour table is written
  // at 16 bits.
  for (std::size_t i = 40; i < r.info.size(); ++i) ASSERT_EQ(r.info[i], kFill) << i;

  // Round trip keeps each channel to five bits.
  const Picture p = Pattern(7, 4, 21);
  Canvas big(7, 4, 0);
  big.Paint(p);
  const Picture back = DrawBack(ReadWhole(big, 16), 7, 4);
  // Expands a channel's top five bits back to eight by repeating its high bits: 0x34 keeps 6 and
  // becomes 6 << 3 | 6 >> 2 = 49.
  const auto five = [](std::uint32_t c) { const std::uint32_t v = c >> 3; return (v << 3) | (v >> 2); };
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    const Pixel c = p.pixels[i];
    ASSERT_EQ(back.pixels[i], Rgb(five(c >> 16 & 0xFF), five(c >> 8 & 0xFF), five(c & 0xFF))) << i;
  }
}

TEST(GetDIBits, FewColoursKeepTheirExactColours) {
  struct Case {
    std::uint32_t bits, clrUsed, colours;
    int width;
  } cases[] = {{1, 0, 2, 13}, {1, 0, 1, 9}, {4, 0, 11, 7}, {4, 0, 16, 9}, {8, 0, 200, 23}, {8, 12, 12, 5}, {4, 3, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours, biClrUsed " << c.clrUsed);
    std::vector<Pixel> colours;
    // The expected table is built from the pixels actually painted, so repeated or unused colours
    // from this list do not change it.
    for (std::uint32_t i = 0; i < c.colours; ++i) colours.push_back((i * 0x9E3779B1u >> 8) & 0xFFFFFF);
    Picture p{c.width, 10, {}};
    for (int i = 0; i < c.width * 10; ++i) p.pixels.push_back(colours[(i * 7 + i / 3) % c.colours]);
    Canvas canvas(c.width, 10, 0);
    canvas.Paint(p);
    const Result r = ReadWhole(canvas, c.bits, c.clrUsed);
    ASSERT_EQ(r.lines, 10);
    ExpectZeroPadding(r, c.width, static_cast<int>(c.bits), 10);
    // The table is the picture's colours in ascending order, then black.
    const std::uint32_t entries = c.clrUsed ? c.clrUsed : 1u << c.bits;
    std::vector<Pixel> want(p.pixels.begin(), p.pixels.end());
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    // Sorted, deduplicated and padded with black to the table's length: with 11 colours at 4 bits,
    // entries 11 to 15 are expected black.
    want.resize(entries, 0);
    EXPECT_EQ(TableOf(r, entries), want);
    // Drawing the result back must give the picture exactly, so every index names its own colour.
    EXPECT_TRUE(DrawBack(r, c.width, 10).pixels == p.pixels);
  }
}

TEST(GetDIBits, ManyColoursTakeTheNearestEntryOfAFixedPalette) {
  struct Case {
    std::uint32_t bits, clrUsed;
    std::vector<Pixel> leadingEntries;  // the fixed palette's first entries
  } cases[] = {
      {1, 0, {0x000000, 0xFFFFFF}},
      {4, 0, {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0xFF0000,
              0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF}},
      {8, 0, {0x000000, 0x000033, 0x000066}},
      {8, 20, {0x000000, 0x800000, 0x008000}},
      {4, 5, {0x000000, 0xFFFFFF, 0x000000}},
      {8, 1, {0x000000}},
  };
  // One Varied picture serves every case; each read takes a fixed palette whose leading entries
  // are checked, and each pixel's index must name an entry at the smallest distance.
  const Picture p = Varied(41, 19, 5);
  Canvas canvas(41, 19, 0);
  canvas.Paint(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, biClrUsed " << c.clrUsed);
    const Result r = ReadWhole(canvas, c.bits, c.clrUsed);
    ASSERT_EQ(r.lines, 19);
    // With {8, 1} the table has a single black entry, and every pixel must map to index 0.
    const std::uint32_t entries = c.clrUsed ? c.clrUsed : 1u << c.bits;
    const std::vector<Pixel> table = TableOf(r, entries);
    for (std::size_t i = 0; i < c.leadingEntries.size(); ++i) EXPECT_EQ(table[i], c.leadingEntries[i]) << i;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 41; ++x) {
        // Stored row 18 - y, since the rows come bottom-up.
        const std::uint32_t index = IndexAt(r, 41, static_cast<int>(c.bits), 18 - y, x);
        ASSERT_LT(index, entries);
        int best = INT_MAX;
        for (Pixel t : table) best = std::min(best, Distance(p.At(x, y), t));
        // Compares distances, not indices, so any of several equally near entries passes here; the
        // tie rule is tested next.
        ASSERT_EQ(Distance(p.At(x, y), table[index]), best) << x << "," << y;
      }
  }
}

TEST(GetDIBits, NearestTiesGoToTheLowerIndex) {
  // (64, 0, 0) lies as far from black (entry 0) as from dark red (entry 1).
  Canvas canvas(41, 19, 0);
  // Varied keeps the 4-bit read on the fixed palette, as in the test above, so entry 0 is black
  // and entry 1 dark red.
  canvas.Paint(Varied(41, 19, 5));
  // Row 18 is the bottom row and is stored first, hence stored row 0 below.
  canvas.Set(0, 18, Rgb(64, 0, 0));
  canvas.Set(1, 18, Rgb(160, 160, 160));  // silver (7) or grey (8): 7
  // Silver 0xC0C0C0 and grey 0x808080 are both 3 * 32 * 32 = 3072 from (160, 160, 160).
  const Result r = ReadWhole(canvas, 4);
  EXPECT_EQ(IndexAt(r, 41, 4, 0, 0), 0u);
  EXPECT_EQ(IndexAt(r, 41, 4, 0, 1), 7u);
}

TEST(GetDIBits, EightBitFixedPaletteIsACubeAndAGreyRamp) {
  const Picture p = Varied(30, 30, 9);
  Canvas canvas(30, 30, 0);
  canvas.Paint(p);
  const Result r = ReadWhole(canvas, 8);
  // The cube uses channel levels in steps of 51 at index 36 r + 6 g + b, so index 193 = 36 * 5 + 6
  // * 2 + 1 is (255, 102, 51) and 215 is white; entries 216 to 255 are 40 greys from 6 to 249,
  // none equal to a cube grey, as the 256 distinct entries show.
  const std::vector<Pixel> table = TableOf(r, 256);
  std::set<Pixel> distinct(table.begin(), table.end());
  EXPECT_EQ(distinct.size(), 256u);
  EXPECT_EQ(table[0], 0x000000u);
  EXPECT_EQ(table[36 * 5 + 6 * 2 + 1], Rgb(255, 102, 51));
  EXPECT_EQ(table[215], 0xFFFFFFu);
  EXPECT_EQ(table[216], Rgb(6, 6, 6));
  EXPECT_EQ(table[255], Rgb(249, 249, 249));
  // A mid grey finds a ramp entry, not the cube's coarser one.
  Canvas many(30, 30, 0);
  many.Paint(p);
  many.Set(0, 0, Rgb(120, 120, 120));
  const Result g = ReadWhole(many, 8);
  // Grey 120 at (0, 0), stored row 29, is 3 * 2 * 2 = 12 from ramp entry 118 but 3 * 18 * 18 = 972
  // from the cube's 102, so the ramp entry wins.
  EXPECT_EQ(TableOf(g, 256)[IndexAt(g, 30, 8, 29, 0)], Rgb(118, 118, 118));
}

TEST(GetDIBits, LineCountsAndBands) {
  const Picture p = Pattern(5, 4, 31);
  Canvas canvas(5, 4, 0);
  canvas.Paint(p);
  const Result whole = ReadWhole(canvas, 24);
  const std::size_t rowBytes = RowBytes(5, 24);
  struct Case {
    UINT startScan, scanLines;
    std::int32_t height;
    int expected;
  } cases[] = {{0, 4, 4, 4}, {0, 100, 4, 4}, {1, 2, 4, 2}, {3, 9, 4, 1}, {4, 1, 4, 0}, {0, 0, 4, 0},
               {0, 4, 2, 2}, {0, 4, 9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startScan << "+" << c.scanLines << " of height " << c.height);
    Request request = Whole(canvas, 24);
    request.height = c.height;
    // Zeroed because Whole's size fits a height of 4; for height 9 it would be smaller than the
    // rows, which FailuresWriteNothing shows is refused.
    request.sizeImage = 0;
    // The buffer holds exactly the rows the call may write.
    const Result r = Read(canvas, request, c.startScan, c.scanLines, std::max(c.expected, 1));
    EXPECT_EQ(r.lines, c.expected);
    // Row i must equal row startScan + i of the whole read: rows are counted in stored, bottom-up
    // order, so {1, 2} gives the second and third rows from the bottom.
    for (int i = 0; i < c.expected; ++i)
      EXPECT_TRUE(std::equal(r.bits.begin() + i * rowBytes, r.bits.begin() + (i + 1) * rowBytes,
                             whole.bits.begin() + (c.startScan + i) * rowBytes))
          << "row " << i;
  }
}

TEST(GetDIBits, NegativeHeightGivesTopDownRows) {
  const Picture p = Pattern(3, 4, 41);
  Canvas canvas(3, 4, 0);
  canvas.Paint(p);
  Request request = Whole(canvas, 32);
  request.height = -4;
  const Result r = Read(canvas, request, 0, 4, 4);
  ASSERT_EQ(r.lines, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) ASSERT_EQ(GetLe32(&r.bits[(y * 3 + x) * 4]), p.At(x, y)) << x << "," << y;
}

TEST(GetDIBits, ColumnsPastTheBitmapAreZero) {
  Canvas canvas(2, 2, 0x336699);
  Request request = Whole(canvas, 24);
  request.width = 5;
  request.sizeImage = 0;
  const Result r = Read(canvas, request, 0, 2, 2);
  ASSERT_EQ(r.lines, 2);
  // A requested width of 5 on a 2-wide bitmap: two pixels of 0x336699 as 99 66 33, then zeros for
  // columns 2 to 4 and one padding byte, 16 bytes a row and 32 for both.
  const Bytes row = {0x99, 0x66, 0x33, 0x99, 0x66, 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(row.begin(), row.end(), r.bits.begin()));
  EXPECT_TRUE(std::equal(row.begin(), row.end(), r.bits.begin() + 16));
  EXPECT_EQ(GetLe32(&r.info[20]), 32u);  // biSizeImage filled in
}

TEST(GetDIBits, WithoutBufferOnlyDescribes) {
  Canvas canvas(7, 3, 0x102030);
  // Bit count 0: the bitmap's own format.
  Bytes info = InfoFor(Request{});
  PutLe16(info, 14, 0);
  // With no buffer the call writes only the header and returns the bitmap's height, though the
  // request's width and height were 0; the canvas reads as 24 bits, 7 pixels in 21 bytes padded to
  // 24, times 3 rows = 72.
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 3, nullptr, AsInfo(info), DIB_RGB_COLORS), 3);
  EXPECT_EQ(GetLe32(&info[4]), 7u);
  EXPECT_EQ(GetLe32(&info[8]), 3u);
  EXPECT_EQ(GetLe16(&info[12]), 1u);
  EXPECT_EQ(GetLe16(&info[14]), 24u);
  EXPECT_EQ(GetLe32(&info[16]), static_cast<std::uint32_t>(BI_RGB));
  EXPECT_EQ(GetLe32(&info[20]), 72u);
  // A full request: the size and the colour table, no rows.
  Request request = Whole(canvas, 8);
  request.sizeImage = 0;
  Bytes full = InfoFor(request);
  // At 8 bits a 7-wide row needs 8 bytes, so biSizeImage is 24; 99 scan lines still give 3, and
  // entry 0 of the table is the canvas's only colour.
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 99, nullptr, AsInfo(full), DIB_RGB_COLORS), 3);
  EXPECT_EQ(GetLe32(&full[20]), 24u);
  EXPECT_EQ(GetLe32(&full[40]), 0x102030u);
}

TEST(GetDIBits, BitmapNeedNotBeSelectedAnywhere) {
  HDC dc = CreateCompatibleDC(nullptr);
  const Pixel pixels[2] = {0x010203, 0x040506};
  // Created with 32-bit pixels and never selected into dc; the default Request reads it at 24
  // bits, two pixels in 6 bytes padded to 8.
  HBITMAP loose = CreateBitmap(2, 1, 1, 32, pixels);
  Request request;
  request.width = 2;
  request.height = 1;
  Bytes info = InfoFor(request);
  Bytes bits(8, kFill);
  EXPECT_EQ(GetDIBits(dc, loose, 0, 1, bits.data(), AsInfo(info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(bits, (Bytes{0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0}));
  DeleteObject(loose);
  DeleteDC(dc);
}

TEST(GetDIBits, FailuresWriteNothing) {
  Canvas canvas(4, 2, 0x445566);
  HDC dc = canvas.dc();
  HBITMAP bitmap = canvas.bitmap();
  HBITMAP deleted = CreateBitmap(2, 2, 1, 24, nullptr);
  DeleteObject(deleted);
  struct Case {
    std::string name;
    Request request;
    HDC dc;
    HBITMAP bitmap;
    UINT usage = DIB_RGB_COLORS;
  };
  const Request good = Whole(canvas, 24);
  std::vector<Case> cases;
  // Each case copies good, a request that succeeds, and changes one thing, so the failure comes
  // from that one change.
  const auto add = [&](std::string name, auto change, HDC d, HBITMAP b, UINT usage = DIB_RGB_COLORS) {
    Request r = good;
    change(r);
    cases.push_back({std::move(name), r, d, b, usage});
  };
  const auto same = [](Request&) {};
  add("no context", same, nullptr, bitmap);
  add("no bitmap", same, dc, nullptr);
  add("deleted bitmap", same, dc, deleted);
  // A context handle passed where a bitmap is expected.
  add("a context is not a bitmap", same, dc, reinterpret_cast<HBITMAP>(dc));
  add("palette indices", same, dc, bitmap, DIB_PAL_COLORS);
  add("bit count 0 with a buffer", [](Request& r) { r.bitCount = 0; }, dc, bitmap);
  add("bit count 2", [](Request& r) { r.bitCount = 2; }, dc, bitmap);
  add("bit count 3", [](Request& r) { r.bitCount = 3; }, dc, bitmap);
  add("bit count 64", [](Request& r) { r.bitCount = 64; }, dc, bitmap);
  add("width 0", [](Request& r) { r.width = 0; }, dc, bitmap);
  add("negative width", [](Request& r) { r.width = -4; }, dc, bitmap);
  add("height 0", [](Request& r) { r.height = 0; }, dc, bitmap);
  add("height INT32_MIN", [](Request& r) { r.height = INT32_MIN; }, dc, bitmap);
  add("RLE", [](Request& r) { r.compression = BI_RLE8; r.bitCount = 8; }, dc, bitmap);
  add("bitfields", [](Request& r) { r.compression = BI_BITFIELDS; r.bitCount = 16; }, dc, bitmap);
  add("core header", [](Request& r) { r.headerSize = 12; }, dc, bitmap);
  add("header size 44", [](Request& r) { r.headerSize = 44; }, dc, bitmap);
  // At 24 bits a 4-wide row takes 12 bytes, 24 for both rows, so a claimed 20 is too small.
  add("biSizeImage smaller than the rows", [](Request& r) { r.sizeImage = 20; }, dc, bitmap);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes info = InfoFor(c.request);
    const Bytes before = info;
    // Sized at 32 bits per pixel, more than the 24-bit request would fill, so a write that should
    // not happen stays within the buffer and shows as a changed byte.
    Bytes bits(RowBytes(4, 32) * 2, kFill);
    EXPECT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, bits.data(), AsInfo(info), c.usage), 0);
    // The header must come back byte for byte: a failing call may not fill in sizes or a table
    // either.
    EXPECT_EQ(info, before);
    EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b == kFill; }));
  }
  Bytes bits(RowBytes(4, 24) * 2, kFill);
  // A null header must fail as well; the buffer is not checked here.
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits.data(), nullptr, DIB_RGB_COLORS), 0);
}

}  // namespace
