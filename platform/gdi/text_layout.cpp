// One line of text: measuring, and blending glyph coverage into a context's pixels.
#include "gdi/text_layout.h"

#include <algorithm>
#include <cstdint>

#include "gdi/clip.h"
#include "gdi/font_face.h"
#include "gdi/objects.h"

namespace brisvo::gdi {
namespace {

// Calls shown(c, underlined) for each byte the line shows.
template <class F>
void ForEachShown(std::string_view text, Prefix prefix, F&& shown) {
  // A lone '&' only sets this flag, so the next shown byte arrives underlined; "&File" gives
  // shown('F', true) and then 'i', 'l', 'e' with false. A lone '&' at the very end marks nothing.
  bool underlineNext = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (prefix == Prefix::Mnemonic && c == '&') {
      // "&&" shows one '&' and skips the second byte, so the pair never starts a mnemonic.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown('&', false);
        ++i;
      } else {
        underlineNext = true;
      }
      continue;
    }
    shown(c, underlineNext);
    underlineNext = false;
  }
}

// Where a line may draw: the context's surface and the effective clip, both in
// surface coordinates, and the offset from logical to surface coordinates.
struct Canvas {
  Surface surface;
  std::int64_t originX = 0;
  std::int64_t originY = 0;
  RECT clip{};
};

std::optional<Canvas> CanvasOf(const Target& target, const RECT* logicalClip) {
  // The piece's own clip comes first. A logical clip is shifted by the origin, clamped into 32
  // bits and intersected with it. An empty result returns nullopt, so DrawLine skips the piece.
  Canvas canvas{target.surface, target.origin.x, target.origin.y, target.clip};
  if (logicalClip) {
    auto toSurface = [](std::int64_t v) {
      return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    RECT narrowed{toSurface(logicalClip->left + canvas.originX), toSurface(logicalClip->top + canvas.originY),
                  toSurface(logicalClip->right + canvas.originX), toSurface(logicalClip->bottom + canvas.originY)};
    canvas.clip = Intersect(canvas.clip, narrowed);
  }
  if (IsEmpty(canvas.clip)) return std::nullopt;
  return canvas;
}

// The part of [x, x + width) x [y, y + height) inside the clip, as a rectangle.
RECT ClipBox(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  // The bounds are worked out in 64 bits so that x + width cannot overflow. A box with nothing
  // inside comes back as {0, 0, 0, 0}, which IsEmpty rejects and Fill loops over zero times.
  const std::int64_t left = std::max<std::int64_t>(x, canvas.clip.left);
  const std::int64_t top = std::max<std::int64_t>(y, canvas.clip.top);
  const std::int64_t right = std::min<std::int64_t>(x + width, canvas.clip.right);
  const std::int64_t bottom = std::min<std::int64_t>(y + height, canvas.clip.bottom);
  if (right <= left || bottom <= top) return RECT{0, 0, 0, 0};
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

void Fill(const Canvas& canvas, const RECT& box, Pixel colour) {
  // The box must already lie inside the surface; every caller passes a ClipBox result, which keeps
  // that true.
  for (LONG y = box.top; y < box.bottom; ++y) std::fill(canvas.surface.Row(y) + box.left, canvas.surface.Row(y) + box.right, colour);
}

// Integer blending, so that every display produces the same pixels.
inline Pixel Blend(Pixel destination, Pixel colour, unsigned coverage) {
  // Each channel rounds to nearest. With coverage 128, destination 0 and colour 255: (255*128 +
  // 127) / 255 = 128. The top byte of the result is always zero.
  const unsigned keep = 255 - coverage;
  auto channel = [&](int shift) {
    const unsigned d = (destination >> shift) & 0xff, s = (colour >> shift) & 0xff;
    return ((s * coverage + d * keep + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

void BlendGlyph(const Canvas& canvas, const FontFace& face, const GlyphImage& glyph, std::int64_t x,
                std::int64_t y, Pixel colour) {
  // A glyph with no width has no image, so clipping and the coverage lookup are skipped.
  if (glyph.width == 0) return;
  const RECT box = ClipBox(canvas, x, y, glyph.width, glyph.height);
  if (IsEmpty(box)) return;
  const std::uint8_t* coverage = face.CoverageOf(glyph);
  for (LONG row = box.top; row < box.bottom; ++row) {
    // Coverage is stored row by row, glyph.width bytes to a row. The clipped box starts (row - y)
    // rows and (box.left - x) columns into the glyph.
    const std::uint8_t* source = coverage + (row - y) * glyph.width + (box.left - x);
    Pixel* out = canvas.surface.Row(row);
    for (LONG column = box.left; column < box.right; ++column, ++source) {
      const unsigned a = *source;
      // Full coverage writes the colour directly; zero coverage leaves the pixel as it is.
      if (a == 255) out[column] = colour;
      else if (a != 0) out[column] = Blend(out[column], colour, a);
    }
  }
}

int Width(const FontFace& face, std::string_view text, Prefix prefix) {
  std::int64_t width = 0;
  // Only shown bytes add their advance, so mnemonic '&' markers take no width. The sum is capped
  // at INT32_MAX.
  ForEachShown(text, prefix, [&](unsigned char c, bool) { width += face.Glyph(c).advance; });
  return static_cast<int>(std::min<std::int64_t>(width, INT32_MAX));
}

void DrawShown(const Canvas& canvas, const FontFace& face, std::int64_t x, std::int64_t y, std::string_view text,
               Prefix prefix, Pixel colour) {
  std::int64_t pen = x;
  ForEachShown(text, prefix, [&](unsigned char c, bool underlined) {
    const GlyphImage& glyph = face.Glyph(c);
    // glyph.left and glyph.top place the image relative to the pen and the cell's top. The pen
    // then moves by the advance.
    BlendGlyph(canvas, face, glyph, pen + glyph.left, y + glyph.top, colour);
    // The underline is one pixel row at face.underlineRow below the cell top, as wide as the
    // character's advance.
    if (underlined) Fill(canvas, ClipBox(canvas, pen, y + face.underlineRow, glyph.advance, 1), colour);
    pen += glyph.advance;
  });
}

const FontFace& FaceOfDC(const DeviceContext& dc) { return FaceOf(dc.font); }

}  // namespace

// A font's own face wins. Otherwise the bold flag picks the dialog weight, and a handle FindFont
// does not know gets the regular face.
const FontFace& FaceOf(HFONT handle) {
  const Font* font = FindFont(handle);
  if (font && font->face) return *font->face;
  return DialogFace(font && font->bold ? FaceWeight::Bold : FaceWeight::Regular);
}

int LineHeightOf(HFONT font) { return FaceOf(font).lineHeight; }

SIZE MeasureLine(HFONT font, std::string_view text, Prefix prefix) {
  const FontFace& face = FaceOf(font);
  return SIZE{Width(face, text, prefix), face.lineHeight};
}

SIZE MeasureLine(HDC handle, std::string_view text, Prefix prefix) {
  const DeviceContext* dc = FindDC(handle);
  // An unknown DC measures with a null font, that is, the regular dialog face.
  return MeasureLine(dc ? dc->font : nullptr, text, prefix);
}

void DrawLine(HDC handle, int x, int y, std::string_view text, const TextPaint& paint) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc) return;
  const Target target = TargetOf(*dc);
  if (!target.valid) return;
  const FontFace& face = FaceOfDC(*dc);
  ForEachClipPiece(target, [&](const Target& piece) {
    std::optional<Canvas> canvas = CanvasOf(piece, paint.clip);
    if (!canvas) return true;
    // The origin is int64_t, so these sums are done in 64 bits.
    const std::int64_t sx = x + canvas->originX, sy = y + canvas->originY;
    // The background cell is filled before the glyphs, so they blend over it rather than over the
    // old pixels.
    if (paint.background)
      Fill(*canvas, ClipBox(*canvas, sx, sy, Width(face, text, paint.prefix), face.lineHeight),
           PixelFromColorref(*paint.background));
    DrawShown(*canvas, face, sx, sy, text, paint.prefix, PixelFromColorref(paint.colour));
    return true;
  });
}

void DrawLine(HDC dc, int x, int y, std::string_view text, COLORREF colour, Prefix prefix, const RECT* clip) {
  TextPaint paint;
  paint.colour = colour;
  paint.prefix = prefix;
  paint.clip = clip;
  DrawLine(dc, x, y, text, paint);
}

void DrawGreyedLine(HDC dc, int x, int y, std::string_view text, Prefix prefix, const RECT* clip) {
  // The white copy is drawn first, so the grey text drawn at (x, y) covers it wherever the two
  // overlap.
  DrawLine(dc, x + 1, y + 1, text, RGB(255, 255, 255), prefix, clip);
  DrawLine(dc, x, y, text, RGB(128, 128, 128), prefix, clip);
}

char MnemonicOf(std::string_view text) {
  // "&&" pairs are skipped as one, so "A&&B&C" gives 'C'. A '&' as the last byte never returns,
  // because i + 1 must stay inside the text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;
  }
  return 0;
}

BaseUnits BaseUnitsOf(HFONT font) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const FontFace& face = FaceOf(font);
  const int total = Width(face, kLetters, Prefix::Plain);
  const int count = static_cast<int>(kLetters.size());
  // Halves round up: a total of 338 gives (338 + 26) / 52 = 7.
  return BaseUnits{(total + count / 2) / count, face.lineHeight};
}

BaseUnits DialogBaseUnits() {
  // Measured once, on the first call; later calls return the stored value.
  static const BaseUnits units = BaseUnitsOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return units;
}

namespace {

// Rounds numerator / denominator to nearest, halves away from zero.
int DivideRounded(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t half = denominator / 2;
  // Negative values round their magnitude and then negate, so 42/4 gives 11 and -42/4 gives -11.
  const std::int64_t q = numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
  return static_cast<int>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

}  // namespace

// With base.x 6, 50 units give 300 / 4 = 75 pixels. Y uses eighths of base.y instead.
int DialogXToPixels(int units, BaseUnits base) { return DivideRounded(static_cast<std::int64_t>(units) * base.x, 4); }
int DialogYToPixels(int units, BaseUnits base) { return DivideRounded(static_cast<std::int64_t>(units) * base.y, 8); }

}  // namespace brisvo::gdi
