// SetDIBitsToDevice on every form of the DIB format, the header checks behind it, and the
// general source/destination/band arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gdi/dib_format.h"
#include "gdi/objects.h"
#include "dib_fixtures.h"
#include "win32.h"

namespace {

using namespace dibtest;

// Every canvas is filled with this before a draw, so any pixel still holding it afterwards was
// never written by the call under test.
constexpr Pixel kUntouched = 0xABCDEF;

// Deterministic palette of the given length, computed from the index alone, so a DIB's table and
// its expected colours are built identically.
std::vector<Pixel> Palette(int entries) {
  std::vector<Pixel> p;
  for (int i = 0; i < entries; ++i)
    p.push_back(Rgb((i * 97 + 13) & 0xFF, (255 - i * 31) & 0xFF, (i * 53 + 7) & 0xFF));
  return p;
}

// Index grid whose values cycle through 0 to modulo - 1 as x and y advance; stride spreads 8-bit
// grids over many entries, for example stride 37 with modulo 256 gives 1, 38 and 75 along row 0.
Grid Indices(int width, int height, std::uint32_t modulo, std::uint32_t stride = 3) {
  Grid g{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) g.values.push_back((x * stride + y * 5 + 1) % modulo);
  return g;
}

Grid GridFrom(int width, int height, std::vector<std::uint32_t> values) { return Grid{width, height, std::move(values)}; }
Picture PictureFrom(int width, int height, std::vector<Pixel> pixels) { return Picture{width, height, std::move(pixels)}; }

// Width and height come from the grid, with a negative height marking a top-down DIB, and the rows
// are packed in the matching storage order; grids list the picture's top row first in both cases.
Dib Make(HeaderFields fields, const Grid& grid, bool topDown = false) {
  fields.width = grid.width;
  fields.height = topDown ? -grid.height : grid.height;
  Dib dib;
  dib.bits = PackRows(grid, static_cast<int>(fields.bitCount), topDown);
  dib.info = BuildInfo(fields);
  return dib;
}

// Header values for an uncompressed DIB of the given header size and bit depth; clrUsed 0 leaves
// the table length to the bit depth.
HeaderFields Fields(std::uint32_t size, std::uint32_t bits, std::vector<Pixel> palette = {}, std::uint32_t clrUsed = 0) {
  HeaderFields s;
  s.size = size;
  s.bitCount = bits;
  s.palette = std::move(palette);
  s.clrUsed = clrUsed;
  return s;
}

// Adds a compression and its channel masks; whether the masks follow the header or sit inside a
// long one is left to BuildInfo.
HeaderFields Masked(std::uint32_t size, std::uint32_t bits, std::uint32_t compression, std::vector<std::uint32_t> masks) {
  HeaderFields s = Fields(size, bits);
  s.compression = compression;
  s.masks = std::move(masks);
  return s;
}

int DrawWhole(const Canvas& canvas, const Dib& dib, int width, int height) {
  return SetDIBitsToDevice(canvas.dc(), 0, 0, width, height, 0, 0, 0, height, dib.bits.data(), dib.Info(),
                           DIB_RGB_COLORS);
}

struct DrawCase {
  std::string name;
  Dib dib;
  Picture expected;
};

// Palette-indexed cases at 1, 2, 4 and 8 bits, across core and longer headers, partial tables,
// indices past the table, and both row orders.
std::vector<DrawCase> IndexedCases() {
  std::vector<DrawCase> cases;
  const auto add = [&](std::string name, HeaderFields fields, const Grid& grid, bool topDown = false) {
    // Indices beyond the table draw black.
    const std::vector<Pixel> table(fields.palette.begin(),
                                   fields.palette.begin() + (fields.clrUsed && fields.clrUsed < fields.palette.size()
                                                               ? fields.clrUsed
                                                               : fields.palette.size()));
    // The table is cut to biClrUsed when that is nonzero and shorter than the palette; for 4 bit
    // index past table, indices 2 to 15 therefore draw black.
    Picture expected = ColoursOf(grid, table, 0x000000);
    cases.push_back({std::move(name), Make(std::move(fields), grid, topDown), std::move(expected)});
  };
  add("core 1 bit", Fields(12, 1, Palette(2)), Indices(13, 3, 2));
  add("core 4 bit", Fields(12, 4, Palette(16)), Indices(5, 3, 16));
  add("core 8 bit", Fields(12, 8, Palette(256)), Indices(7, 3, 256, 37));
  add("1 bit full table", Fields(40, 1, Palette(2)), Indices(17, 3, 2));
  add("2 bit full table", Fields(40, 2, Palette(4)), Indices(9, 3, 4));
  add("4 bit full table", Fields(40, 4, Palette(16)), Indices(7, 4, 16));
  add("8 bit full table", Fields(40, 8, Palette(256)), Indices(9, 3, 256, 61));
  add("1 bit biClrUsed 2", Fields(40, 1, Palette(2), 2), Indices(9, 2, 2));
  add("2 bit biClrUsed 3", Fields(40, 2, Palette(3), 3), Indices(9, 2, 3));
  add("4 bit biClrUsed 5", Fields(40, 4, Palette(5), 5), Indices(7, 3, 5));
  add("8 bit biClrUsed 20", Fields(40, 8, Palette(20), 20), Indices(6, 3, 20));
  // biClrUsed beyond 2^n: only the 16 entries an index can reach are read.
  add("4 bit biClrUsed 1000", Fields(40, 4, Palette(16), 1000), Indices(7, 3, 16));
  // These index grids reach past the one-, two- or three-entry tables, so the pixels using those
  // indices must come out black.
  add("1 bit index past table", Fields(40, 1, Palette(1), 1), Indices(9, 2, 2));
  add("2 bit index past table", Fields(40, 2, Palette(1), 1), Indices(6, 2, 4));
  add("4 bit index past table", Fields(40, 4, Palette(2), 2), Indices(7, 3, 16));
  // The values 200, 255 and 9 lie far past the three entries.
  add("8 bit index past table", Fields(40, 8, Palette(3), 3), GridFrom(4, 2, {0, 1, 2, 3, 200, 255, 2, 9}));
  add("1 bit top-down", Fields(40, 1, Palette(2)), Indices(11, 3, 2), true);
  add("4 bit top-down", Fields(40, 4, Palette(16)), Indices(5, 4, 16), true);
  add("8 bit top-down", Fields(40, 8, Palette(256)), Indices(5, 4, 256, 41), true);
  // Longer headers at 64, 108 and 124 bytes must still find the table after the whole declared
  // header.
  add("8 bit 64-byte header", Fields(64, 8, Palette(256)), Indices(5, 3, 256, 17));
  add("8 bit 108-byte header", Fields(108, 8, Palette(10), 10), Indices(5, 3, 10));
  add("4 bit 124-byte header", Fields(124, 4, Palette(16)), Indices(5, 3, 16));
  return cases;
}

// Direct-colour cases at 16, 24 and 32 bits, where the expected picture is given outright instead
// of being looked up in a table.
std::vector<DrawCase> DirectCases() {
  std::vector<DrawCase> cases;
  const auto add = [&](std::string name, HeaderFields fields, const Grid& words, Picture expected, bool topDown = false) {
    cases.push_back({std::move(name), Make(std::move(fields), words, topDown), std::move(expected)});
  };
  const Picture p53 = Pattern(5, 3);
  // The pattern's pixels are packed as 24-bit words, so the expected picture is the pattern
  // itself.
  add("core 24 bit", Fields(12, 24), GridOf(p53), p53);
  // Widths 1, 2, 3 and 101 give rows of 3, 6, 9 and 303 bytes, each padded to a multiple of four:
  // 4, 8, 12 and 304.
  for (int width : {1, 2, 3, 101}) {
    const Picture p = Pattern(width, 3, static_cast<std::uint32_t>(width));
    add("24 bit width " + std::to_string(width), Fields(40, 24), GridOf(p), p);
  }
  const Picture p34 = Pattern(3, 4, 7);
  add("24 bit top-down", Fields(40, 24), GridOf(p34), p34, true);
  for (std::uint32_t size : {52u, 56u, 64u, 108u, 124u})
    add("24 bit " + std::to_string(size) + "-byte header", Fields(size, 24), GridOf(p34), p34);

  // 5-5-5: 5 bits widen by repeating their top bits (16 -> 132, 1 -> 8); the top bit is unused.
  const Grid words555 = GridFrom(4, 2, {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0001, 0x4210, 0x8000, 0x0000});
  // 0x4210 holds 16 in each five-bit field, which widens to 0x84 per channel; 0x8000 sets only the
  // top bit, which carries no colour, so it stays black.
  const Picture colours555 = PictureFrom(
      4, 2, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x000008, 0x848484, 0x000000, 0x000000});
  add("16 bit default 5-5-5", Fields(40, 16), words555, colours555);
  add("16 bit 5-5-5 top-down", Fields(40, 16), words555, colours555, true);
  // A 12-byte header at 16 bits is still read as 5-5-5.
  add("16 bit core header", Fields(12, 16), words555, colours555);

  // Red in the top five bits, green in the six below it, blue in the bottom five.
  const std::vector<std::uint32_t> masks565 = {0xF800, 0x07E0, 0x001F};
  const Grid words565 = GridFrom(3, 2, {0xF800, 0x07E0, 0x001F, 0x0020, 0x8410, 0xFFFF});
  // 0x0020 is green 1 of 63, widened to 1 << 2 = 4, hence 0x000400; 0x8410 holds red 16, green 32
  // and blue 16, which widen to 0x84, 0x82 and 0x84.
  const Picture colours565 = PictureFrom(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000400, 0x848284, 0xFFFFFF});
  // At 40 bytes the three masks follow the header; at 52 bytes and above they sit inside it.
  add("16 bit 5-6-5 bitfields after header", Masked(40, 16, BI_BITFIELDS, masks565), words565, colours565);
  for (std::uint32_t size : {52u, 56u, 108u, 124u})
    add("16 bit 5-6-5 in " + std::to_string(size) + "-byte header", Masked(size, 16, BI_BITFIELDS, masks565),
        words565, colours565);
  // 5-5-5 BI_RGB ignores masks stored in a long header.
  add("16 bit BI_RGB ignores header masks", Masked(124, 16, BI_RGB, masks565), words555, colours555);
  // The fourth mask is alpha and does not show: 0xF123 gives red 1, green 2 and blue 3, each
  // four-bit value repeated to 0x11, 0x22 and 0x33.
  add("16 bit 4-4-4-4 alpha bitfields", Masked(40, 16, BI_ALPHABITFIELDS, {0x0F00, 0x00F0, 0x000F, 0xF000}),
      GridFrom(2, 1, {0xF123, 0x0FFF}), PictureFrom(2, 1, {0x112233, 0xFFFFFF}));

  // 32 bits: the fourth byte is never colour.
  Picture p32 = Pattern(4, 3, 3);
  Grid w32 = GridOf(p32);
  // Setting the top byte of every word shows that all three 32-bit forms ignore it.
  for (auto& v : w32.values) v |= 0x5A000000;
  add("32 bit default", Fields(40, 32), w32, p32);
  add("32 bit default top-down", Fields(40, 32), w32, p32, true);
  add("32 bit alpha bitfields 8-8-8-8", Masked(40, 32, BI_ALPHABITFIELDS, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
      w32, p32);
  // Ten-bit channels keep their top eight bits: green 512 becomes 128 (0x80), blue 1000 becomes
  // 250 (0xFA), and blue 3 drops to 0.
  add("32 bit 10-10-10", Masked(40, 32, BI_BITFIELDS, {0x3FF00000, 0x000FFC00, 0x000003FF}),
      GridFrom(3, 1, {(1023u << 20) | (512u << 10) | 3u, (1023u << 10) | 1000u, (4u << 20) | (3u << 10) | 1020u}),
      PictureFrom(3, 1, {0xFF8000, 0x00FFFA, 0x0100FF}));
  // These masks put red in the lowest byte and blue in the third, so 0x00332211 reads as red 0x11,
  // green 0x22 and blue 0x33; with the fourth mask zero, 0xFF000000 has no colour at all.
  add("32 bit channels swapped", Masked(56, 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000, 0}),
      GridFrom(2, 1, {0x00332211, 0xFF000000}), PictureFrom(2, 1, {0x112233, 0x000000}));
  // Red 5 in three bits, 101, repeats to 10110110 (0xB6), and blue 2 in two bits, 10, repeats to
  // 0xAA; red 1 gives 0x24 and blue 1 gives 0x55.
  add("32 bit 3-3-2 in the top byte", Masked(108, 32, BI_BITFIELDS, {0xE0000000, 0x1C000000, 0x03000000}),
      GridFrom(2, 1, {(5u << 29) | (7u << 26) | (2u << 24), (1u << 29) | (1u << 24)}),
      PictureFrom(2, 1, {0xB6FFAA, 0x240055}));
  // The one-bit red channel maps 1 to 255; the 16-bit green keeps its top byte (0xFFFF gives 0xFF,
  // 0x0100 gives 0x01); the 15-bit blue 0x4000 keeps 0x80.
  add("32 bit 1, 16 and 15-bit channels", Masked(40, 32, BI_BITFIELDS, {0x80000000, 0x7FFF8000, 0x00007FFF}),
      GridFrom(2, 1, {0x80000000u | (0xFFFFu << 15) | 0x4000u, (0x0100u << 15) | 0x7FFFu}),
      PictureFrom(2, 1, {0xFFFF80, 0x0001FF}));
  // A zero green mask reads as zero, so an all-ones word draws 0xFF00FF.
  add("32 bit one channel absent", Masked(124, 32, BI_BITFIELDS, {0xFF0000, 0, 0xFF}),
      GridFrom(1, 1, {0x00FFFFFF}), PictureFrom(1, 1, {0xFF00FF}));
  return cases;
}

// Each canvas has two spare columns on the right and two spare rows below the picture, so any
// write past the picture's edges shows up there.
void RunDrawCases(const std::vector<DrawCase>& cases) {
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(c.expected.width + 2, c.expected.height + 2, kUntouched);
    // A full draw reports every scan line of the picture.
    EXPECT_EQ(DrawWhole(canvas, c.dib, c.expected.width, c.expected.height), c.expected.height);
    EXPECT_TRUE(CanvasShows(canvas, c.expected));
    // Nothing right of or below the picture is touched.
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (x < c.expected.width && y < c.expected.height) continue;
        ASSERT_EQ(canvas.At(x, y), kUntouched) << x << "," << y;
      }
    }
  }
}

TEST(SetDIBitsToDevice, DrawsEveryIndexedForm) { RunDrawCases(IndexedCases()); }

TEST(SetDIBitsToDevice, DrawsEveryDirectForm) { RunDrawCases(DirectCases()); }

// ---- Run-length encoded pictures ----

Dib Rle(std::uint32_t compression, int width, int height, std::vector<Pixel> palette, Bytes stream) {
  // The table length doubles as biClrUsed, and the bit depth follows the compression: 8 for
  // BI_RLE8 and 4 otherwise; biSizeImage carries the stream length, which an RLE header is refused
  // without.
  const auto entries = static_cast<std::uint32_t>(palette.size());
  HeaderFields fields = Fields(40, compression == BI_RLE8 ? 8 : 4, std::move(palette), entries);
  fields.compression = compression;
  fields.width = width;
  fields.height = height;
  fields.sizeImage = static_cast<std::uint32_t>(stream.size());
  return Dib{BuildInfo(fields), std::move(stream)};
}

TEST(SetDIBitsToDevice, Rle8EveryEscape) {
  const std::vector<Pixel> pal = Palette(12);
  // The stream is decoded bottom-up: its first row is the picture's bottom row, and each end of
  // line moves up one row.
  const Dib dib = Rle(BI_RLE8, 6, 4, pal,
                      {0x03, 0x01,                                // 3 x colour 1
                       0x00, 0x03, 0x02, 0x03, 0x04, 0x00,        // absolute 2 3 4, padded
                       0x00, 0x00,                                // end of line
                       0x02, 0x05,                                // 2 x colour 5
                       0x00, 0x02, 0x02, 0x01,                    // delta right 2, up 1
                       0x02, 0x06,                                // 2 x colour 6
                       0x00, 0x00,                                // end of line
                       0x00, 0x04, 0x07, 0x08, 0x09, 0x0A,        // absolute 7 8 9 10
                       0x00, 0x01});                              // end of picture
  // Pixels that no code writes come out black, not untouched.
  const Pixel K = 0;
  // Tracing the stream: the bottom row gets three 1s and then 2 3 4; the next row gets two 5s, the
  // delta moves to x 4 one row up where two 6s land, and the end of line then leads to the top
  // row, which gets 7 8 9 10.
  const Picture expected = PictureFrom(6, 4, {pal[7], pal[8], pal[9], pal[10], K, K,  //
                                              K, K, K, K, pal[6], pal[6],              //
                                              pal[5], pal[5], K, K, K, K,              //
                                              pal[1], pal[1], pal[1], pal[2], pal[3], pal[4]});
  Canvas canvas(6, 4, kUntouched);
  EXPECT_EQ(DrawWhole(canvas, dib, 6, 4), 4);
  EXPECT_TRUE(CanvasShows(canvas, expected));
}

TEST(SetDIBitsToDevice, Rle4EveryEscape) {
  const std::vector<Pixel> pal = Palette(16);
  // In RLE4 an encoded run alternates the byte's high and low nibble, and absolute runs hold two
  // pixels per byte, padded to an even byte count.
  const Dib dib = Rle(BI_RLE4, 7, 3, pal,
                      {0x04, 0x12,                    // 1 2 1 2
                       0x00, 0x03, 0x34, 0x50,        // absolute 3 4 5 (two bytes, even)
                       0x00, 0x00,                    // end of line
                       0x00, 0x05, 0x67, 0x89, 0xA0, 0x00,  // absolute 6 7 8 9 10, padded
                       0x00, 0x02, 0x01, 0x01,        // delta right 1, up 1
                       0x01, 0xF0,                    // 1 x colour 15
                       0x00, 0x01});
  const Pixel K = 0;
  // Bottom row 1 2 1 2 3 4 5; middle row 6 to 10 and then black; the delta from x 5 reaches x 6 on
  // the top row, where colour 15 lands.
  const Picture expected = PictureFrom(7, 3, {K, K, K, K, K, K, pal[15],  //
                                              pal[6], pal[7], pal[8], pal[9], pal[10], K, K,  //
                                              pal[1], pal[2], pal[1], pal[2], pal[3], pal[4], pal[5]});
  Canvas canvas(7, 3, kUntouched);
  EXPECT_EQ(DrawWhole(canvas, dib, 7, 3), 3);
  EXPECT_TRUE(CanvasShows(canvas, expected));
}

TEST(SetDIBitsToDevice, RleWithoutEndMarkAndIndicesPastTable) {
  // The stream simply stops after two rows; the third stays black. Index 9 lies past the
  // three-entry table and draws black too.
  HeaderFields fields = Fields(40, 8, Palette(3), 3);
  fields.compression = BI_RLE8;
  fields.width = 3;
  fields.height = 3;
  const Bytes stream = {0x03, 0x01, 0x00, 0x00, 0x02, 0x09, 0x01, 0x02};
  fields.sizeImage = static_cast<std::uint32_t>(stream.size());
  const Dib dib{BuildInfo(fields), stream};
  const std::vector<Pixel> pal = Palette(3);
  Canvas canvas(3, 3, kUntouched);
  // A stream that just stops still reports all three scan lines.
  EXPECT_EQ(DrawWhole(canvas, dib, 3, 3), 3);
  // Top row first: the third decoded row, never reached; then black, black for index 9, and colour
  // 2; then the bottom row of three 1s.
  EXPECT_TRUE(CanvasShows(canvas, PictureFrom(3, 3, {0, 0, 0, 0, 0, pal[2], pal[1], pal[1], pal[1]})));
}

TEST(SetDIBitsToDevice, MalformedRleDrawsNothing) {
  struct Case {
    const char* name;
    std::uint32_t compression;
    Bytes stream;
  } cases[] = {
      {"run past right edge", BI_RLE8, {0x05, 0x01, 0x00, 0x01}},
      {"run after filling a row", BI_RLE8, {0x04, 0x01, 0x01, 0x01}},
      {"absolute run past right edge", BI_RLE8, {0x00, 0x05, 1, 2, 3, 4, 5, 0, 0x00, 0x01}},
      {"delta past right edge", BI_RLE8, {0x00, 0x02, 0x05, 0x00, 0x00, 0x01}},
      {"delta past top", BI_RLE8, {0x00, 0x02, 0x00, 0x03, 0x00, 0x01}},
      {"pixels above the top row", BI_RLE8, {0x04, 0x01, 0x00, 0x00, 0x04, 0x01, 0x00, 0x00, 0x01, 0x01}},
      {"end of line past top", BI_RLE8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"absolute run past the data", BI_RLE8, {0x00, 0x04, 0x01, 0x02}},
      {"absolute run missing its pad byte", BI_RLE8, {0x00, 0x03, 0x01, 0x02, 0x03}},
      {"code cut in half", BI_RLE8, {0x02, 0x01, 0x05}},
      {"delta cut short", BI_RLE8, {0x00, 0x02, 0x01}},
      {"rle4 run past right edge", BI_RLE4, {0x05, 0x12, 0x00, 0x01}},
      {"rle4 absolute run past the data", BI_RLE4, {0x00, 0x04, 0x12}},
      {"rle4 absolute odd bytes missing pad", BI_RLE4, {0x00, 0x05, 0x12, 0x34, 0x50}},
  };
  // Each stream is malformed for a 4 x 2 picture; the canvas must stay wholly untouched even where
  // valid runs come before the fault, so a partial picture is never shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Dib dib = Rle(c.compression, 4, 2, Palette(16), c.stream);
    Canvas canvas(4, 2, kUntouched);
    // Failure is reported as zero scan lines.
    EXPECT_EQ(DrawWhole(canvas, dib, 4, 2), 0);
    EXPECT_TRUE(CanvasShows(canvas, PictureFrom(4, 2, std::vector<Pixel>(8, kUntouched))));
  }
}

// ---- Headers that cannot be drawn ----

TEST(SetDIBitsToDevice, MalformedHeadersDrawNothing) {
  // The same 8-bit bits are used in every case, whatever the changed header claims.
  const Grid grid = Indices(4, 2, 4);
  // A drawable 8-bit header with a four-entry table, from which each case changes one thing.
  const auto base = [] { return Fields(40, 8, Palette(4), 4); };
  struct Case {
    std::string name;
    HeaderFields fields;
    std::int32_t width = 4;
    std::int32_t height = 2;
  };
  std::vector<Case> cases;
  const auto add = [&](std::string name, auto change, std::int32_t width = 4, std::int32_t height = 2) {
    HeaderFields s = base();
    change(s);
    cases.push_back({std::move(name), std::move(s), width, height});
  };
  add("BI_JPEG", [](HeaderFields& s) { s.compression = BI_JPEG; });
  add("BI_PNG", [](HeaderFields& s) { s.compression = BI_PNG; });
  add("unknown compression", [](HeaderFields& s) { s.compression = 9; });
  add("width 0", [](HeaderFields&) {}, 0);
  add("negative width", [](HeaderFields&) {}, -4);
  add("height 0", [](HeaderFields&) {}, 4, 0);
  // INT32_MIN has no positive counterpart in 32 bits, so it cannot stand for a top-down height.
  add("height INT32_MIN", [](HeaderFields&) {}, 4, INT32_MIN);
  add("bit count 3", [](HeaderFields& s) { s.bitCount = 3; });
  add("bit count 0", [](HeaderFields& s) { s.bitCount = 0; });
  add("bit count 48", [](HeaderFields& s) { s.bitCount = 48; });
  add("planes 2", [](HeaderFields& s) { s.planes = 2; });
  add("planes 0", [](HeaderFields& s) { s.planes = 0; });
  // Sizes 41, 16 and 200 match none of the header sizes that draw elsewhere in this file (12, 40,
  // 52, 56, 64, 108, 124).
  add("header size 41", [](HeaderFields& s) { s.size = 41; });
  add("header size 16", [](HeaderFields& s) { s.size = 16; });
  add("header size 200", [](HeaderFields& s) { s.size = 200; });
  // RLE8 needs 8 bits and RLE4 needs 4; the base header is 8-bit, so the RLE4 case mismatches as
  // well.
  add("RLE8 at 4 bits", [](HeaderFields& s) { s.compression = BI_RLE8; s.bitCount = 4; s.sizeImage = 8; });
  add("RLE4 at 8 bits", [](HeaderFields& s) { s.compression = BI_RLE4; s.sizeImage = 8; });
  // Without biSizeImage an RLE stream has no length to bound its reading.
  add("RLE with biSizeImage 0", [](HeaderFields& s) { s.compression = BI_RLE8; s.sizeImage = 0; });
  // RLE pictures are drawn only bottom-up, so a negative height is refused.
  add("top-down RLE", [](HeaderFields& s) { s.compression = BI_RLE8; s.sizeImage = 8; }, 4, -2);
  // Bit fields are refused at 8 and 24 bits; only 16- and 32-bit bit-field cases draw above.
  add("bitfields at 8 bits", [](HeaderFields& s) { s.compression = BI_BITFIELDS; s.masks = {0xE0, 0x1C, 0x03}; });
  add("bitfields at 24 bits",
      [](HeaderFields& s) { s.bitCount = 24; s.compression = BI_BITFIELDS; s.masks = {0xFF0000, 0xFF00, 0xFF}; });
  // A 64-byte header refuses BI_BITFIELDS even at 16 bits.
  add("bitfields in the OS/2 header",
      [](HeaderFields& s) { s.size = 64; s.bitCount = 16; s.compression = BI_BITFIELDS; s.masks = {0x7C00, 0x3E0, 0x1F}; });
  // 0xF0F0 has a gap between its set bits.
  add("mask not contiguous",
      [](HeaderFields& s) { s.bitCount = 16; s.compression = BI_BITFIELDS; s.masks = {0xF0F0, 0x0F00, 0x000F}; });
  // 0x1F0000 has bits above bit 15 of a 16-bit pixel.
  add("mask wider than the pixel",
      [](HeaderFields& s) { s.bitCount = 16; s.compression = BI_BITFIELDS; s.masks = {0x1F0000, 0x07E0, 0x001F}; });
  add("all masks zero", [](HeaderFields& s) { s.bitCount = 32; s.compression = BI_BITFIELDS; s.masks = {0, 0, 0}; });
  // 2^31 - 1 rows of 2^31 - 1 four-byte pixels come close to 2^64 bytes, so the call must stop at
  // the header without touching the eight-byte buffer.
  add("rows beyond addressable memory", [](HeaderFields& s) { s.bitCount = 32; s.palette.clear(); s.clrUsed = 0; },
      0x7FFFFFFF, 0x7FFFFFFF);
  // The core header gets its own plane, width and bit-depth checks.
  add("core header planes 2", [](HeaderFields& s) { s.size = 12; s.planes = 2; });
  add("core header width 0", [](HeaderFields& s) { s.size = 12; }, 0);
  add("core header bit count 5", [](HeaderFields& s) { s.size = 12; s.bitCount = 5; });

  // The base header itself draws.
  {
    // Shows that the base header alone draws, so each refusal below comes from its one change.
    HeaderFields s = base();
    s.width = 4;
    s.height = 2;
    const Dib dib{BuildInfo(s), PackRows(grid, 8, false)};
    Canvas canvas(4, 2, kUntouched);
    ASSERT_EQ(DrawWhole(canvas, dib, 4, 2), 2);
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fields.width = c.width;
    c.fields.height = c.height;
    const Dib dib{BuildInfo(c.fields), PackRows(grid, 8, false)};
    Canvas canvas(4, 2, kUntouched);
    // Every case asks for the same 4 x 2 rectangle and two scan lines, so only the header differs
    // between cases.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 2, 0, 0, 0, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
              0);
    EXPECT_TRUE(CanvasShows(canvas, PictureFrom(4, 2, std::vector<Pixel>(8, kUntouched))));
  }
}

TEST(SetDIBitsToDevice, RefusesMissingArguments) {
  const Dib dib = Make(Fields(40, 24), GridOf(Pattern(2, 2)));
  Canvas canvas(2, 2, kUntouched);
  // A null context, null bits or a null header each fail with zero lines; DIB_PAL_COLORS is
  // refused as well, even with a valid header.
  EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, nullptr, dib.Info(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), nullptr, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), dib.Info(), DIB_PAL_COLORS), 0);
  EXPECT_EQ(canvas.At(0, 0), kUntouched);
}

// ---- Where the picture lands ----

TEST(SetDIBitsToDevice, PackedDibHeaderNeedNotBeAligned) {
  // A packed DIB's header sits 14 bytes into the block.
  const Dib dib = Make(Fields(40, 16), GridFrom(3, 2, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210}));
  // The 14 leading bytes put the header at an offset that is not a multiple of four, so its fields
  // must be readable without aligned access.
  Bytes block(14, 0);
  block.insert(block.end(), dib.info.begin(), dib.info.end());
  block.insert(block.end(), dib.bits.begin(), dib.bits.end());
  Canvas canvas(3, 2, kUntouched);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(block.data() + 14);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 2, 0, 0, 0, 2, block.data() + 14 + dib.info.size(), info,
                              DIB_RGB_COLORS),
            2);
  // Grid rows are listed top first: the top row is pure red, green and blue, and the bottom row is
  // white, black and the grey of 0x4210.
  EXPECT_TRUE(CanvasShows(canvas, PictureFrom(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x848484})));
}

TEST(SetDIBitsToDevice, ClipsToTheBitmap) {
  const Picture p = Pattern(5, 4, 5);
  const Dib dib = Make(Fields(40, 24), GridOf(p));
  Canvas small(3, 2, kUntouched);
  // The return counts the band's 4 scan lines even though only 2 rows fit on the 3 x 2 canvas; the
  // rest is clipped, leaving the picture's top-left corner.
  EXPECT_EQ(DrawWhole(small, dib, 5, 4), 4);
  Picture corner{3, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) corner.pixels.push_back(p.At(x, y));
  EXPECT_TRUE(CanvasShows(small, corner));
}

TEST(SetDIBitsToDevice, DestinationOffsetsBothWays) {
  const Picture p = Pattern(4, 3, 6);
  for (bool topDown : {false, true}) {
    const Dib dib = Make(Fields(40, 24), GridOf(p), topDown);
    // One offset lies inside the canvas, one hangs off the top-left and one runs past the right
    // edge; in each, only the part on the canvas is drawn.
    for (auto [dx, dy] : {std::pair{2, 3}, {-1, -2}, {5, 1}}) {
      SCOPED_TRACE(testing::Message() << "top-down " << topDown << " at " << dx << "," << dy);
      Canvas canvas(8, 7, kUntouched);
      EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), dx, dy, 4, 3, 0, 0, 0, 3, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
                3);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
          const int px = x - dx, py = y - dy;
          const bool inside = px >= 0 && px < 4 && py >= 0 && py < 3;
          ASSERT_EQ(canvas.At(x, y), inside ? p.At(px, py) : kUntouched) << x << "," << y;
        }
    }
  }
}

// Expected canvas: picture pixel (sx + x, sy + y) at (x, y) for the w x h rectangle, else untouched.
Picture Window(const Picture& p, int canvasW, int canvasH, int sx, int sy, int w, int h) {
  // Starts wholly untouched, then copies the w x h source window to the canvas's top-left corner.
  Picture out{canvasW, canvasH, std::vector<Pixel>(static_cast<std::size_t>(canvasW) * canvasH, kUntouched)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.pixels[static_cast<std::size_t>(y) * canvasW + x] = p.At(sx + x, sy + y);
  return out;
}

TEST(SetDIBitsToDevice, SourceRectangleOfBottomUpDibCountsFromTheBottom) {
  const Picture p = Pattern(4, 5, 8);
  const Dib dib = Make(Fields(40, 24), GridOf(p));
  Canvas canvas(4, 5, kUntouched);
  // Lower-left corner (1, 1) of a 2 x 2 rectangle: picture rows 2 and 3 from the top.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 1, 1, 0, 5, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 2);
  // For a bottom-up DIB, ySrc counts from the bottom: rows 1 and 2 from the bottom of five are
  // rows 3 and 2 from the top, so the window starts at picture row 2.
  EXPECT_TRUE(CanvasShows(canvas, Window(p, 4, 5, 1, 2, 2, 2)));
}

TEST(SetDIBitsToDevice, SourceRectangleOfTopDownDibCountsFromTheTop) {
  const Dib dib = Make(Fields(40, 8, Palette(256)), Indices(4, 5, 256, 29), true);
  const Picture colours = ColoursOf(Indices(4, 5, 256, 29), Palette(256));
  Canvas canvas(4, 5, kUntouched);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 1, 1, 0, 5, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 2);
  // For a top-down DIB, ySrc counts from the top, so the window starts at picture row 1.
  EXPECT_TRUE(CanvasShows(canvas, Window(colours, 4, 5, 1, 1, 2, 2)));
}

TEST(SetDIBitsToDevice, SourceRectanglePartlyOutsideThePicture) {
  const Picture p = Pattern(3, 3, 10);
  const Dib dib = Make(Fields(40, 24), GridOf(p));
  Canvas canvas(6, 6, kUntouched);
  // Columns -2..3 and stored rows -1..4: only the picture itself lands, shifted by (2, 2).
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 6, 6, -2, -1, 0, 3, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 3);
  // The six source rows run from stored row -1 to 4; picture row 0 is stored row 2, whose
  // destination y is 4 - 2 = 2, and picture column 0 lands at x 2.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
      ASSERT_EQ(canvas.At(x, y), inside ? p.At(x - 2, y - 2) : kUntouched) << x << "," << y;
    }
}

TEST(SetDIBitsToDevice, BandsReadOnlyTheirRows) {
  const Picture p = Pattern(3, 5, 12);
  const Dib whole = Make(Fields(40, 24), GridOf(p));
  const std::size_t rowBytes = RowBytes(3, 24);
  struct Case {
    UINT startScan, scanLines;
    int rowsInBuffer;
    int expectedLines;
  } cases[] = {{1, 2, 2, 2}, {3, 100, 2, 2}, {0, 5, 5, 5}, {4, 1, 1, 1}};
  // Each band buffer holds only its own stored rows, so reading any other row would run past the
  // buffer; {3, 100} asks for more lines than remain and is cut to the 2 rows from stored row 3 to
  // the top.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << c.startScan << "+" << c.scanLines);
    // Rows are stored bottom first, so stored row s begins s * rowBytes into the whole buffer.
    const Bytes band(whole.bits.begin() + c.startScan * rowBytes,
                     whole.bits.begin() + (c.startScan + c.rowsInBuffer) * rowBytes);
    Canvas canvas(3, 5, kUntouched);
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 5, 0, 0, c.startScan, c.scanLines, band.data(), whole.Info(),
                                DIB_RGB_COLORS),
              c.expectedLines);
    for (int y = 0; y < 5; ++y) {
      // Canvas row y shows stored row 4 - y of this five-row bottom-up picture.
      const int stored = 4 - y;
      const bool drawn = stored >= static_cast<int>(c.startScan) && stored < static_cast<int>(c.startScan) + c.rowsInBuffer;
      for (int x = 0; x < 3; ++x) ASSERT_EQ(canvas.At(x, y), drawn ? p.At(x, y) : kUntouched) << x << "," << y;
    }
  }
  Canvas canvas(3, 5, kUntouched);
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 5, 0, 0, 5, 3, whole.bits.data(), whole.Info(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(canvas.At(0, 0), kUntouched);
}

TEST(SetDIBitsToDevice, RleBandAndSourceRectangle) {
  const std::vector<Pixel> pal = Palette(4);
  // Rows from the bottom: colours 1, 2, 3.
  const Dib dib = Rle(BI_RLE8, 2, 3, pal, {0x02, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x02, 0x03, 0x00, 0x01});
  Canvas canvas(2, 3, kUntouched);
  // The stream is decoded from its start, but only stored row 1, colour 2, is drawn; on the canvas
  // that is row 1 from the top of three.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 3, 0, 0, 1, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 1);
  EXPECT_TRUE(CanvasShows(canvas, PictureFrom(2, 3, {kUntouched, kUntouched, pal[2], pal[2], kUntouched, kUntouched})));
}

TEST(SetDIBitsToDevice, SurfaceContextHonoursOriginAndClip) {
  // A window's part of a larger store: origin (2, 1), clip (3, 2)-(8, 6), two guard columns.
  constexpr int kW = 10, kH = 8, kStride = 12;
  std::vector<Pixel> store(static_cast<std::size_t>(kStride) * kH, kUntouched);
  const brisvo::gdi::Surface surface{store.data(), kW, kH, kStride};
  // The origin maps logical (0, 0) to store pixel (2, 1), while the clip is given in store
  // coordinates.
  HDC dc = brisvo::gdi::CreateSurfaceDC(surface, POINT{2, 1}, RECT{3, 2, 8, 6});
  ASSERT_NE(dc, nullptr);
  const Picture p = Pattern(6, 5, 13);
  const Dib dib = Make(Fields(40, 32), GridOf(p));
  // All five scan lines are reported even though the clip lets only part of them through.
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 6, 5, 0, 0, 0, 5, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 5);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kStride; ++x) {
      // Pixels outside the clip stay untouched, including the two columns between width and
      // stride.
      const bool inClip = x >= 3 && x < 8 && y >= 2 && y < 6;
      // Store pixel (x, y) shows picture pixel (x - 2, y - 1), which undoes the origin.
      const Pixel want = inClip ? p.At(x - 2, y - 1) : kUntouched;
      ASSERT_EQ(store[static_cast<std::size_t>(y) * kStride + x], want) << x << "," << y;
    }
  DeleteDC(dc);
}

// ---- The header reader the file reader shares ----

TEST(DibFormat, SizesOfWhatAHeaderDescribes) {
  struct Case {
    std::string name;
    HeaderFields fields;
    std::uint64_t rowBytes, bitsBytes, headerAndTable;
  };
  const auto fields = [](std::uint32_t size, std::uint32_t bits, std::int32_t w, std::int32_t h, std::uint32_t clrUsed,
                       std::uint32_t compression = BI_RGB, std::vector<std::uint32_t> masks = {}) {
    HeaderFields s = Fields(size, bits, {}, clrUsed);
    s.width = w;
    s.height = h;
    s.compression = compression;
    s.masks = std::move(masks);
    return s;
  };
  // For RLE8 the bits size is biSizeImage (77), while the row size still follows the width: 9
  // bytes padded to 12.
  HeaderFields rle = fields(40, 8, 9, 9, 0, BI_RLE8);
  rle.sizeImage = 77;
  // Rows round up to four bytes: 101 pixels at 3 bytes make 303, stored as 304, and 33 pixels at 1
  // bit need 5 bytes, stored as 8; core tables use 3 bytes per entry (16 x 3 = 48), the others 4;
  // masks add 12 or 16 bytes after a 40-byte header but live inside the 124-byte one.
  const Case cases[] = {
      {"24 bit width 101", fields(40, 24, 101, 2, 0), 304, 608, 40},
      {"24 bit top-down", fields(40, 24, 3, -4, 0), 12, 48, 40},
      {"8 bit full table", fields(40, 8, 5, 3, 0), 8, 24, 40 + 1024},
      {"8 bit biClrUsed 3", fields(40, 8, 5, 3, 3), 8, 24, 40 + 12},
      {"8 bit biClrUsed past 256", fields(40, 8, 5, 3, 1000), 8, 24, 40 + 1024},
      {"core 4 bit", fields(12, 4, 9, 2, 0), 8, 16, 12 + 48},
      {"core 1 bit", fields(12, 1, 33, 2, 0), 8, 16, 12 + 6},
      {"16 bit bitfields after header", fields(40, 16, 3, 1, 0, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}), 8, 8, 52},
      {"32 bit alpha bitfields after header", fields(40, 32, 1, 1, 0, BI_ALPHABITFIELDS, {0xFF, 0xFF00, 0xFF0000, 0}),
       4, 4, 56},
      {"16 bit bitfields in V5 header", fields(124, 16, 3, 1, 0, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}), 8, 8, 124},
      {"24 bit with table ignored", fields(40, 24, 1, 1, 256), 4, 4, 40},
      {"RLE8 is biSizeImage", rle, 12, 77, 40 + 1024},
      {"widest 32 bit row", fields(40, 32, 0x7FFFFFFF, 1, 0), 0x1FFFFFFFCull, 0x1FFFFFFFCull, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderFields s = c.fields;
    // Tables sized as the header describes them, so the available length is exact.
    const std::uint32_t full = s.bitCount <= 8 ? 1u << s.bitCount : 0;
    // Core headers ignore biClrUsed; otherwise 0, or a value past 2^bitCount, means the full
    // table, and above 8 bits full is 0, so there is no table at all.
    const std::uint32_t entries = s.size == 12 || s.clrUsed == 0 || s.clrUsed > full ? full : s.clrUsed;
    s.palette.assign(entries, 0);
    const Bytes info = BuildInfo(s);
    ASSERT_EQ(info.size(), c.headerAndTable);
    brisvo::gdi::DibLayout layout;
    ASSERT_TRUE(brisvo::gdi::ParseDibHeader(info.data(), info.size(), &layout));
    EXPECT_EQ(layout.rowBytes, c.rowBytes);
    EXPECT_EQ(layout.bitsBytes, c.bitsBytes);
    EXPECT_EQ(layout.headerAndTableBytes, c.headerAndTable);
    // DibBitsSize must give the same bits size straight from a BITMAPINFO pointer and the
    // available length.
    std::uint64_t bits = 0;
    EXPECT_TRUE(brisvo::gdi::DibBitsSize(reinterpret_cast<const BITMAPINFO*>(info.data()), info.size(), &bits));
    EXPECT_EQ(bits, c.bitsBytes);
    // One byte short of the header and table is refused.
    EXPECT_FALSE(brisvo::gdi::ParseDibHeader(info.data(), info.size() - 1, &layout));
    // The shortened length ends inside the header or table, so both readers refuse it.
    EXPECT_FALSE(brisvo::gdi::DibBitsSize(reinterpret_cast<const BITMAPINFO*>(info.data()), info.size() - 1, &bits));
  }
  std::uint64_t bits = 0;
  const std::uint8_t three[3] = {40, 0, 0};
  // Three bytes cannot even hold the four-byte header-size field.
  EXPECT_FALSE(brisvo::gdi::DibBitsSize(reinterpret_cast<const BITMAPINFO*>(three), 3, &bits));
  // A null header is refused whatever length is claimed.
  EXPECT_FALSE(brisvo::gdi::DibBitsSize(nullptr, 100, &bits));
}

TEST(DibFormat, ChannelWideningKeepsEndsAndRepeatsBits) {
  struct Case {
    std::uint32_t mask, value, expected;
  } cases[] = {
      {0x1, 1, 255},        {0x3, 2, 170},       {0x7, 5, 182},        {0xF, 8, 136},
      {0x1F, 16, 132},      {0x1F, 1, 8},        {0x3F, 32, 130},      {0x7F, 127, 255},
      {0xFF, 0x80, 0x80},   {0x3FF, 1023, 255},  {0x3FF, 3, 0},        {0xFFF, 0xABC, 0xAB},
      {0xFFFFFFFF, 0x80000000, 0x80}, {0xFFFFFFFF, 0xFFFFFFFF, 255}, {0x7C00, 0x7C00, 255}, {0x7C00, 0, 0},
  };
  for (const Case& c : cases) {
    brisvo::gdi::ChannelMask channel;
    ASSERT_TRUE(brisvo::gdi::MakeChannelMask(c.mask, &channel));
    // Scale takes the raw word and extracts the channel itself, so mask 0x7C00 with 0x7C00 gives
    // 255; narrow channels repeat their bits (0x7 with 5, 101, gives 10110110 = 182), and wide
    // ones keep their top eight bits (0xFFF with 0xABC gives 0xAB).
    EXPECT_EQ(channel.Scale(c.value), c.expected)
        << std::hex << "mask " << c.mask << " value " << c.value;
  }
  brisvo::gdi::ChannelMask channel;
  // 0x101 has a gap between its bits and is refused.
  EXPECT_FALSE(brisvo::gdi::MakeChannelMask(0x101, &channel));
  // A zero mask is accepted and scales every word to 0.
  EXPECT_TRUE(brisvo::gdi::MakeChannelMask(0, &channel));
  EXPECT_EQ(channel.Scale(0xFFFFFFFF), 0u);
}

}  // namespace
