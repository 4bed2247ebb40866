/*
 * Tests a GDI-style text layer drawn into memory bitmaps. It covers extent measurement, mnemonic
 * prefixes, dialog base units, regular and bold faces, anti-aliased colour blending, opaque
 * backgrounds, DrawTextA alignment, wrapping, clipping and DT_CALCRECT, greyed text, font file
 * lookup and a box-drawing fallback face. Page wraps a memory context over a filled bitmap: Ink
 * finds the bounding box of changed pixels and Count tallies pixels that match a predicate. Most
 * tests compare that output against a cell built from a measured width and a line height of 13
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "gdi/font_face.h"
#include "gdi/objects.h"
#include "gdi/text_layout.h"
#include "win32.h"

namespace {

using brisvo::gdi::Prefix;

// kWhite is the default Page fill and the default Ink background; kFace is the grey fill the
// greyed-text test draws over.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);

// A memory context over a small bitmap of one colour.
class Page {
 public:
  // The bitmap is made compatible with the fresh memory context, and the context's own object is
  // kept in previous_ for the destructor. Each pixel is filled by its own SetPixel call, so
  // building a Page costs one call per pixel.
  Page(int width, int height, COLORREF fill = kWhite) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc_, x, y, fill);
  }
  // The destructor releases dc_ and bitmap_, so a copy would release them a second time.
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  // The saved object is selected back before the context is deleted, and the bitmap is deleted
  // last, once no context holds it.
  ~Page() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Every Ink and Count scan goes through this GetPixel read, one call per pixel.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  // The smallest rectangle holding every pixel that is not `background`.
  RECT Ink(COLORREF background = kWhite) const {
    // The box starts inverted (left = width, right = 0) so the first differing pixel sets all four
    // edges; right and bottom are exclusive. Example: if only pixel (3, 5) differs, the box
    // becomes {3, 5, 4, 6}.
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) != background) box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                                std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    // When nothing differed, right is still 0 and an all-zero rectangle is returned; the tests use
    // ink.right == 0 to mean "nothing drawn".
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
  }

  // Calls the predicate once per pixel, row by row, and returns how many calls gave true.
  template <class Predicate>
  int Count(Predicate&& matches) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += matches(At(x, y)) ? 1 : 0;
    return n;
  }

 private:
  // width_ and height_ bound every scan in Ink and Count.
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Edges compare inclusively, so a rectangle equal to the outer one counts as inside.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Rectangles are compared as strings so a failing EXPECT_EQ prints both as
// {left,top,right,bottom}.
std::string Describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "{%d,%d,%d,%d}", r.left, r.top, r.right, r.bottom);
  return text;
}

// An EXPECT rather than an ASSERT is used so the helper can still return a value; after a failed
// measurement that value is 0 from the zeroed SIZE.
LONG WidthOf(HDC dc, const char* text) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size));
  return size.cx;
}

// A false fallback flag for both weights means a real font file was loaded rather than the box
// face exercised at the end of this file.
TEST(Text, TheDialogFontIsLoadedNotTheFallback) {
  EXPECT_FALSE(brisvo::gdi::DialogFace(brisvo::gdi::FaceWeight::Regular).fallback);
  EXPECT_FALSE(brisvo::gdi::DialogFace(brisvo::gdi::FaceWeight::Bold).fallback);
}

// The texts grow one character at a time, so each width must be strictly greater than the last.
// previous starts at -1 so the empty string's width of 0 passes, and every line, the empty one
// included, is 13 pixels high.
TEST(Text, WidthGrowsWithTheTextAndHeightIsOneLine) {
  Page page(10, 10);
  const char* texts[] = {"", "F", "Fi", "Fil", "File", "File name"};
  LONG previous = -1;
  for (const char* text : texts) {
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(page.dc(), text, static_cast<int>(std::strlen(text)), &size));
    EXPECT_GT(size.cx, previous) << text;
    EXPECT_EQ(size.cy, 13) << text;
    previous = size.cx;
  }
  EXPECT_EQ(WidthOf(page.dc(), ""), 0);
  // The count limits what is measured.
  SIZE part{};
  // A count of 4 measures only "File" out of "File name", so the result must match measuring
  // "File" alone.
  ASSERT_TRUE(GetTextExtentPoint32A(page.dc(), "File name", 4, &part));
  EXPECT_EQ(part.cx, WidthOf(page.dc(), "File"));
}

// With Prefix::Mnemonic a single '&' takes no width and "&&" measures as one literal '&'; without
// it the '&' is measured. MnemonicOf returns the character after a lone '&', skips "&&" pairs, and
// gives 0 when there is no lone '&' or it is the last character.
TEST(Text, MnemonicMarksTakeNoRoom) {
  Page page(10, 10);
  HDC dc = page.dc();
  using brisvo::gdi::MeasureLine;
  EXPECT_EQ(MeasureLine(dc, "&File", Prefix::Mnemonic).cx, MeasureLine(dc, "File").cx);
  EXPECT_EQ(MeasureLine(dc, "Save &As...", Prefix::Mnemonic).cx, MeasureLine(dc, "Save As...").cx);
  EXPECT_EQ(MeasureLine(dc, "&&", Prefix::Mnemonic).cx, MeasureLine(dc, "&").cx);
  EXPECT_EQ(MeasureLine(dc, "A&&B", Prefix::Mnemonic).cx, MeasureLine(dc, "A&B").cx);
  EXPECT_GT(MeasureLine(dc, "&File").cx, MeasureLine(dc, "File").cx);  // plain text shows the '&'
  EXPECT_EQ(brisvo::gdi::MnemonicOf("&File"), 'F');
  EXPECT_EQ(brisvo::gdi::MnemonicOf("Save &As"), 'A');
  EXPECT_EQ(brisvo::gdi::MnemonicOf("Fish && &Chips"), 'C');
  EXPECT_EQ(brisvo::gdi::MnemonicOf("Fish && Chips"), 0);
  EXPECT_EQ(brisvo::gdi::MnemonicOf("Trailing&"), 0);
}

// The classic dialog font is expected to give x between 5 and 7 and y between 12 and 15.
// Horizontal dialog units are quarters of units.x and vertical ones eighths of units.y, so 4 and 8
// units map to exactly one base unit each.
TEST(Text, BaseUnitsAreThoseOfTheClassicDialogFont) {
  const brisvo::gdi::BaseUnits units = brisvo::gdi::DialogBaseUnits();
  EXPECT_GE(units.x, 5);
  EXPECT_LE(units.x, 7);
  EXPECT_GE(units.y, 12);
  EXPECT_LE(units.y, 15);
  EXPECT_EQ(brisvo::gdi::DialogXToPixels(4, units), units.x);
  EXPECT_EQ(brisvo::gdi::DialogYToPixels(8, units), units.y);
  EXPECT_EQ(brisvo::gdi::DialogXToPixels(0, units), 0);
  // Rounded to nearest: 2 units of a 6-pixel base are 3 pixels, 1 unit of 13/8 is 2.
  EXPECT_EQ(brisvo::gdi::DialogXToPixels(2, {6, 13}), 3);
  EXPECT_EQ(brisvo::gdi::DialogYToPixels(1, {6, 13}), 2);
  // Rounding is symmetric about zero: -2 quarters of 6 is -3, the mirror of the +3 case.
  EXPECT_EQ(brisvo::gdi::DialogXToPixels(-2, {6, 13}), -3);
  // The bold stock font may have a wider average character but must keep the same line height.
  const brisvo::gdi::BaseUnits bold = brisvo::gdi::BaseUnitsOf(brisvo::gdi::StockBoldFont());
  EXPECT_GE(bold.x, units.x);
  EXPECT_EQ(bold.y, units.y);
}

// Both pages draw the same string at the same place in the default text colour, so the only
// difference is the selected font.
TEST(Text, BoldTextIsWiderAndDarker) {
  Page regular(120, 20), bold(120, 20);
  SelectObject(bold.dc(), brisvo::gdi::StockBoldFont());
  EXPECT_GT(WidthOf(bold.dc(), "Brisvo Viewer"), WidthOf(regular.dc(), "Brisvo Viewer"));
  SetBkMode(regular.dc(), TRANSPARENT);
  SetBkMode(bold.dc(), TRANSPARENT);
  TextOutA(regular.dc(), 2, 2, "Brisvo Viewer", 13);
  TextOutA(bold.dc(), 2, 2, "Brisvo Viewer", 13);
  // Only the red channel is tested, because the default ink blended over white stays grey.
  auto dark = [](COLORREF c) { return GetRValue(c) < 128; };
  EXPECT_GT(bold.Count(dark), regular.Count(dark));
}

// The cell starts at the TextOutA origin (10, 5) and spans the measured width and 13 rows.
TEST(Text, BlackTextOnWhiteStaysInsideItsCell) {
  Page page(120, 30);
  SetBkMode(page.dc(), TRANSPARENT);
  SetTextColor(page.dc(), RGB(0, 0, 0));
  ASSERT_TRUE(TextOutA(page.dc(), 10, 5, "Hello, Wg", 9));
  const RECT cell{10, 5, 10 + WidthOf(page.dc(), "Hello, Wg"), 5 + 13};
  const RECT ink = page.Ink();
  EXPECT_FALSE(ink.right == 0) << "nothing drawn";
  EXPECT_TRUE(Inside(ink, cell)) << Describe(ink) << " not inside " << Describe(cell);
  // Ink reaches from near the cell's left edge to near its right, and below the baseline ('g').
  EXPECT_LE(ink.left, cell.left + 1);
  EXPECT_GE(ink.right, cell.right - 2);
  // 5 + 10 is the row ten pixels below the cell top; ink reaching past it shows the descender of
  // 'g' was drawn.
  EXPECT_GT(ink.bottom, 5 + 10);
  // Stems: the dialog font at 10 px is anti-aliased, so a stem is a pair of dark pixels.
  EXPECT_GT(page.Count([](COLORREF c) { return GetRValue(c) < 96; }), 10);
  // Coverage blends: there are shades between black and white, and nothing coloured.
  EXPECT_GT(page.Count([](COLORREF c) { return c != kWhite && c != 0; }), 0);
  // A pixel with unequal channels would mean the blend of black over white produced colour.
  EXPECT_EQ(page.Count([](COLORREF c) { return GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c); }), 0);
}

// The text colour (200, 30, 10) is chosen with distinct channels so the blend can be checked
// channel by channel.
TEST(Text, TextColourIsUsedAsGiven) {
  Page page(60, 20);
  SetBkMode(page.dc(), TRANSPARENT);
  SetTextColor(page.dc(), RGB(200, 30, 10));
  TextOutA(page.dc(), 1, 1, "HIL", 3);
  // The ink blends from the text colour to white: every inked pixel lies on that line, and
  // the strongest are close to the colour itself.
  auto onTheBlend = [](COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // t is recovered from red alone, and green and blue must then sit within 3 of the same point
    // on the white-to-colour line. Example: red 227.5 gives t = 0.5, so green should be about
    // 142.5 and blue about 132.5.
    const double t = (255.0 - r) / (255.0 - 200.0);  // 0 at white, 1 at the colour
    return std::abs(g - (255.0 - t * (255.0 - 30.0))) <= 3.0 && std::abs(b - (255.0 - t * (255.0 - 10.0))) <= 3.0;
  };
  EXPECT_EQ(page.Count([&](COLORREF c) { return c != kWhite && !onTheBlend(c); }), 0);
  // Some pixels must be near full coverage, close to the text colour itself, not just pale blends.
  EXPECT_GT(page.Count([](COLORREF c) { return GetRValue(c) <= 215 && GetGValue(c) < 110 && GetBValue(c) < 100; }), 5);
}

// In OPAQUE mode the whole cell is painted with the background colour, so the ink box must equal
// the cell exactly.
TEST(Text, OpaqueModeFillsTheCellWithTheBackgroundColour) {
  Page page(100, 30);
  SetBkMode(page.dc(), OPAQUE);
  SetBkColor(page.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(TextOutA(page.dc(), 4, 3, "Info", 4));
  const RECT cell{4, 3, 4 + WidthOf(page.dc(), "Info"), 3 + 13};
  EXPECT_EQ(Describe(page.Ink()), Describe(cell));
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) ASSERT_NE(page.At(x, y), kWhite) << x << "," << y;
  // The top-left corner of the cell carries no glyph coverage, so it shows the pure background
  // colour.
  EXPECT_EQ(page.At(cell.left, cell.top), RGB(0, 0, 255));
}

// The context draws into a raw 120x30 pixel buffer with a stride of 120. Logical (0, 0) maps to
// pixel (30, 4), and drawing is clipped to columns 40 to 69. The opaque yellow background makes
// every pixel of the cell change, so the changed pixels can be counted exactly.
TEST(Text, DrawingHonoursTheContextsOriginAndClip) {
  // A surface context as the window manager makes one: origin (30, 4), clip 40..70 across.
  std::vector<brisvo::gdi::Pixel> pixels(120 * 30, 0xFFFFFF);
  brisvo::gdi::Surface surface{pixels.data(), 120, 30, 120};
  HDC dc = brisvo::gdi::CreateSurfaceDC(surface, POINT{30, 4}, RECT{40, 0, 70, 30});
  ASSERT_NE(dc, nullptr);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 0));
  ASSERT_TRUE(TextOutA(dc, 0, 0, "Wide text here", 14));
  int outside = 0, inside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      // Pixels are addressed as y * stride + x with the stride of 120 passed to the surface.
      const bool changed = pixels[static_cast<std::size_t>(y) * 120 + x] != 0xFFFFFF;
      // A change left or right of the clip, or outside the 13 rows below the origin's y of 4,
      // counts as a leak.
      if (changed && (x < 40 || x >= 70 || y < 4 || y >= 4 + 13)) ++outside;
      if (changed) ++inside;
    }
  EXPECT_EQ(outside, 0);
  // 30 clip columns by 13 rows gives 390; this holds only if the text, starting at x = 30, runs
  // past x = 70.
  EXPECT_EQ(inside, 30 * 13);  // the opaque cell, cut to the clip
  DeleteDC(dc);
}

// The expected cell follows from the format flags. Centred x is (200 - width) / 2, vertical centre
// is (41 - 13) / 2 = 14, and bottom is 41 - 13 = 28. The return value is the bottom of the text:
// 27 for centre, 41 for bottom.
TEST(Text, DrawTextAlignsWithinTheRectangle) {
  const char* text = "Hello";
  struct Case { UINT format; const char* name; } cases[] = {
      {DT_SINGLELINE | DT_LEFT | DT_TOP, "left top"},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, "centre"},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, "right bottom"},
      {DT_SINGLELINE | DT_CENTER | DT_BOTTOM, "centre bottom"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh page so ink from an earlier case is not counted.
    Page page(200, 41);
    SetBkMode(page.dc(), TRANSPARENT);
    const LONG width = WidthOf(page.dc(), text);
    RECT rect{0, 0, 200, 41};
    const int result = DrawTextA(page.dc(), text, -1, &rect, c.format);
    const LONG x = (c.format & DT_CENTER) ? (200 - width) / 2 : (c.format & DT_RIGHT) ? 200 - width : 0;
    const LONG y = (c.format & DT_VCENTER) ? (41 - 13) / 2 : (c.format & DT_BOTTOM) ? 41 - 13 : 0;
    const RECT cell{x, y, x + width, y + 13};
    const RECT ink = page.Ink();
    EXPECT_TRUE(Inside(ink, cell)) << c.name << ": " << Describe(ink) << " not inside " << Describe(cell);
    EXPECT_LE(ink.left, cell.left + 1) << c.name;
    EXPECT_GE(ink.right, cell.right - 2) << c.name;
    EXPECT_EQ(result, y + 13) << c.name;  // from the top to the bottom of the text
  }
}

// The underline row comes from the face. Along that row, a pixel must be black exactly where the
// marked character lies, between two prefix widths: the 'l' of "Fi&le" spans [width("Fi"),
// width("Fil")). The cases with nothing underlined also require that no glyph pixel on that row is
// pure black.
TEST(Text, MnemonicIsUnderlinedUnlessPrefixesAreOff) {
  Page measure(10, 10);
  // This page is only used for measuring; each case draws on its own page.
  const LONG f = WidthOf(measure.dc(), "F"), fi = WidthOf(measure.dc(), "Fi"), fil = WidthOf(measure.dc(), "Fil");
  const int row = brisvo::gdi::DialogFace(brisvo::gdi::FaceWeight::Regular).underlineRow;
  EXPECT_GT(row, 10);  // below the baseline
  EXPECT_LT(row, 13);  // inside the cell
  struct Case { const char* text; UINT format; LONG from, to; } cases[] = {
      {"&File", 0, 0, f},
      {"Fi&le", 0, fi, fil},
      {"&&File", 0, 0, 0},               // a literal '&', nothing underlined
      {"&File", DT_NOPREFIX, 0, 0},
  };
  for (const Case& c : cases) {
    Page page(100, 20);
    SetBkMode(page.dc(), TRANSPARENT);
    RECT rect{0, 0, 100, 20};
    DrawTextA(page.dc(), c.text, -1, &rect, DT_SINGLELINE | c.format);
    for (int x = 0; x < 100; ++x) {
      const bool underlined = x >= c.from && x < c.to;
      EXPECT_EQ(page.At(x, row) == RGB(0, 0, 0), underlined) << c.text << " at x=" << x;
    }
  }
}

// The page is filled with kFace so that both the darker ink and the lighter shadow stand out from
// the background.
TEST(Text, GreyedTextIsGreyOverWhiteWithNoBlack) {
  Page page(80, 20, kFace);
  brisvo::gdi::DrawGreyedLine(page.dc(), 3, 2, "Greyed", Prefix::Plain);
  // Grey ink with a white shadow, both anti-aliased over the face: greys darker and lighter
  // than the face, and never black.
  auto grey = [](COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); };
  EXPECT_GT(page.Count([&](COLORREF c) { return grey(c) && GetRValue(c) >= 120 && GetRValue(c) <= 0xA8; }), 5);
  EXPECT_GT(page.Count([&](COLORREF c) { return grey(c) && GetRValue(c) >= 0xD0; }), 5);
  EXPECT_EQ(page.Count([](COLORREF c) { return GetRValue(c) < 120; }), 0);
  const LONG width = brisvo::gdi::MeasureLine(page.dc(), "Greyed").cx;
  // The box is measured against kFace. The extra pixel right and below the 13-pixel cell leaves
  // room for the shadow.
  EXPECT_TRUE(Inside(page.Ink(kFace), RECT{3, 2, 3 + width + 1, 2 + 13 + 1})) << Describe(page.Ink(kFace));
}

// DT_CALCRECT grows the rectangle from its top-left to the text's size and returns the height. The
// width is that of the widest line, each line adds 13, and a blank line between "\r\n" pairs still
// counts, so three lines give 39. Prefixes are on by default, so "&Hello" measures as "Hello", and
// an empty single line gives 0 by 0.
TEST(Text, CalcRectMeasuresWithoutDrawing) {
  Page page(200, 60);
  const LONG hello = WidthOf(page.dc(), "Hello");
  const LONG twoWords = WidthOf(page.dc(), "Two words");
  struct Case { const char* text; UINT format; LONG width; LONG height; } cases[] = {
      {"Hello", DT_SINGLELINE, hello, 13},
      {"&Hello", DT_SINGLELINE, hello, 13},
      {"Hello", 0, hello, 13},
      {"Hello\nTwo words", 0, twoWords, 26},
      {"Hello\r\n\r\nTwo words", 0, twoWords, 39},
      {"", DT_SINGLELINE, 0, 0},
  };
  for (const Case& c : cases) {
    RECT rect{5, 7, 5, 7};  // no width: nothing is wrapped
    const int height = DrawTextA(page.dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.height) << c.text;
    EXPECT_EQ(Describe(rect), Describe(RECT{5, 7, 5 + c.width, 7 + c.height})) << c.text;
  }
  // Nothing may be drawn on the page while measuring.
  EXPECT_EQ(page.Ink().right, 0) << "DT_CALCRECT drew";
}

// With a right edge of 70 and a bottom of 0, DT_CALCRECT wraps at word breaks within 70 pixels. It
// returns a whole number of 13-pixel rows and sets rect.bottom to that height, since top is 0.
TEST(Text, LongTextWrapsAtWordsToTheRectangle) {
  Page page(200, 120);
  const char* text = "The quick brown fox jumps over the lazy dog";
  RECT rect{0, 0, 70, 0};
  const int height = DrawTextA(page.dc(), text, -1, &rect, DT_CALCRECT);
  EXPECT_GT(height, 13);
  EXPECT_EQ(height % 13, 0);
  EXPECT_LE(rect.right, 70);
  EXPECT_EQ(rect.bottom, height);
  // Drawn, the lines fill the rows that were measured, within the width.
  SetBkMode(page.dc(), TRANSPARENT);
  RECT area{0, 0, 70, 120};
  // Drawing into a taller area with the same width must give the same row count as the
  // measurement, with the last line's ink falling in the last measured row.
  EXPECT_EQ(DrawTextA(page.dc(), text, -1, &area, DT_LEFT), height);
  const RECT ink = page.Ink();
  EXPECT_LE(ink.right, 70);
  EXPECT_GT(ink.bottom, height - 13);
  EXPECT_LE(ink.bottom, height);
  // A word wider than the rectangle stands alone, and is cut at the rectangle's edge.
  Page narrow(100, 40);
  RECT small{0, 0, 20, 40};
  // "Unbreakable word" in 20 pixels takes two rows (26). Wider words are cut at the right edge
  // rather than spilling past it.
  EXPECT_EQ(DrawTextA(narrow.dc(), "Unbreakable word", -1, &small, 0), 26);
  EXPECT_LE(narrow.Ink().right, 20);
}

// The rectangle is only 7 rows high, less than the 13-row cell, and narrower than the text. The
// opaque red fill filling exactly the rectangle shows clipping on both axes.
TEST(Text, DrawTextIsClippedToItsRectangle) {
  Page page(100, 30);
  SetBkMode(page.dc(), OPAQUE);
  SetBkColor(page.dc(), RGB(255, 0, 0));
  RECT rect{10, 5, 40, 12};
  DrawTextA(page.dc(), "Clipped text", -1, &rect, DT_SINGLELINE);
  EXPECT_EQ(Describe(page.Ink()), Describe(rect));  // the opaque cell, cut to the rectangle
  // Without DT_CALCRECT the rectangle passed in must come back unchanged.
  EXPECT_EQ(Describe(rect), Describe(RECT{10, 5, 40, 12}));  // not changed by drawing
}

// Null contexts, texts, rectangles and size pointers all fail without drawing. A count of -1 is
// rejected by TextOutA and GetTextExtentPoint32A, while DrawTextA takes it to mean a
// nul-terminated string.
TEST(Text, NullOrBadArgumentsDoNothing) {
  RECT rect{0, 0, 50, 20};
  SIZE size{};
  EXPECT_EQ(DrawTextA(nullptr, "text", -1, &rect, 0), 0);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "text", 4));
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "text", 4, &size));
  Page page(10, 10);
  EXPECT_EQ(DrawTextA(page.dc(), nullptr, -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(page.dc(), "text", -1, nullptr, 0), 0);
  EXPECT_FALSE(GetTextExtentPoint32A(page.dc(), "text", 4, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32A(page.dc(), "text", -1, &size));
  EXPECT_FALSE(TextOutA(page.dc(), 0, 0, "text", -1));
  brisvo::gdi::DrawLine(nullptr, 0, 0, "text", RGB(0, 0, 0));
  EXPECT_EQ(page.Ink().right, 0);
  // Far-away positions are clipped, not wrapped around.
  EXPECT_TRUE(TextOutA(page.dc(), 0x7fffff00, 0x7fffff00, "text", 4));
  EXPECT_TRUE(TextOutA(page.dc(), -0x7fffff00, 2, "text", 4));
  RECT nowhere{0x7fffff00, 0, 0x7fffffff, 20};
  // Right-aligned text in a rectangle off to the far right still reports one line of 13 and leaves
  // the page untouched.
  EXPECT_EQ(DrawTextA(page.dc(), "text", -1, &nowhere, DT_SINGLELINE | DT_RIGHT), 13);
  EXPECT_EQ(page.Ink().right, 0);
  RECT huge{-0x7fffffff, -0x7fffffff, 0x7fffffff, 0x7fffffff};
  // The rectangle spans almost the whole LONG range; the test expects the returned bottom to be
  // held at 0x7fffffff.
  EXPECT_EQ(DrawTextA(page.dc(), "text", -1, &huge, DT_SINGLELINE | DT_VCENTER), 0x7fffffff);  // clamped
}

// The dialog faces are looked for in the places fonts are installed in, without reading the
// system's whole configuration: the file found must be the one that configuration picks.
TEST(Text, TheFontPlacesGiveTheFileTheWholeConfigurationGives) {
  // For each weight, the search of the usual font places (false) must find a file, and it must be
  // the same file the full configuration (true) picks.
  for (brisvo::gdi::FaceWeight weight : {brisvo::gdi::FaceWeight::Regular, brisvo::gdi::FaceWeight::Bold}) {
    const brisvo::gdi::FaceRequest request{.weight = weight};
    const std::string places = brisvo::gdi::FontFileFoundForTests(request, false);
    EXPECT_NE(places, "") << static_cast<int>(weight);
    EXPECT_EQ(places, brisvo::gdi::FontFileFoundForTests(request, true)) << static_cast<int>(weight);
  }
  // An unknown family finds no file in the font places and gives an empty path.
  EXPECT_EQ(brisvo::gdi::FontFileFoundForTests({.family = "No Such Family Brisvo"}, false), "");
}

// The fallback face is owned by boxes, while font->face only points at it. AddObject turns the
// Font into an HFONT, and the handle is deleted at the end, before boxes goes out of scope.
TEST(Text, WithoutAFontFileTextIsDrawnAsBoxes) {
  EXPECT_EQ(brisvo::gdi::LoadFontFace({.family = "No Such Family Brisvo"}), nullptr);
  std::unique_ptr<brisvo::gdi::FontFace> boxes = brisvo::gdi::MakeFallbackFace();
  auto font = std::make_unique<brisvo::gdi::Font>();
  font->face = boxes.get();
  HFONT handle = static_cast<HFONT>(brisvo::gdi::AddObject(std::move(font)));
  Page page(60, 20);
  SelectObject(page.dc(), handle);
  // Every character of the box face is 6 pixels wide, so "abc" is 18, and the face's base units
  // are 6 by 13.
  EXPECT_EQ(WidthOf(page.dc(), "abc"), 18);
  EXPECT_EQ(brisvo::gdi::BaseUnitsOf(handle).x, 6);
  EXPECT_EQ(brisvo::gdi::BaseUnitsOf(handle).y, 13);
  SetBkMode(page.dc(), TRANSPARENT);
  TextOutA(page.dc(), 0, 0, "A B", 3);
  // Two boxes, the space blank between them.
  EXPECT_EQ(page.Count([](COLORREF c) { return c == RGB(0, 0, 0); }), 2 * (2 * 4 + 2 * 6));
  // The first box starts 1 pixel into its 6-pixel cell at x = 0. The second cell starts at 12
  // (after 'A' and the space), so its box ends at 12 + 1 + 4 = 17, and rows 2 to 9 hold both
  // boxes.
  EXPECT_EQ(Describe(page.Ink()), Describe(RECT{1, 2, 12 + 1 + 4, 10}));
  // The stock font is selected back so the handle is no longer in use when it is deleted.
  SelectObject(page.dc(), GetStockObject(DEFAULT_GUI_FONT));
  DeleteObject(handle);
}

}  // namespace
