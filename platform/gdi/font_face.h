// The dialog font's faces: Liberation Sans found through fontconfig, rendered once by
// FreeType into 8-bit coverage images for the single-byte (Latin-1) characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brisvo::gdi {

// One character's rendered image and placement, in pixels.
struct GlyphImage {
  int advance = 0;      // from this character's pen position to the next one
  int left = 0;         // from the pen position to the image's first column
  int top = 0;          // from the top of the line's cell to the image's first row
  int width = 0;
  int height = 0;
  std::size_t offset = 0;  // of the first coverage byte in FontFace::coverage
};

struct FontFace {
  static constexpr int kFirstChar = 32;

  int ascent = 0;       // rows of the cell above the baseline
  int descent = 0;      // rows below it
  int lineHeight = 0;   // ascent + descent: the height of one line of text
  int underlineRow = 0; // the mnemonic underline's row within the cell
  bool fallback = false;  // boxes of a fixed size, when no font file could be loaded
  std::array<GlyphImage, 256> glyphs{};  // control characters keep an empty entry
  std::vector<std::uint8_t> coverage;    // every image's rows, each `width` bytes

  const GlyphImage& Glyph(unsigned char c) const { return glyphs[c]; }
  const std::uint8_t* CoverageOf(const GlyphImage& g) const { return coverage.data() + g.offset; }
};

enum class FaceWeight { Regular, Bold };

// The pixel size of the dialog font's em. The dialog templates were laid out for
// "MS Sans Serif" 8 at 96 dots per inch: 6 x 13 dialog base units. Liberation Sans
// (metric-compatible with Arial) at 10 px gives the same units (average letter width
// 5.9, cell 10 + 3 rows) and, being narrower than DejaVu Sans, fits every template's
// texts inside their rectangles; DejaVu Sans cut several of them short.
inline constexpr int kDialogFontPixels = 10;

struct FaceRequest {
  std::string family = "Liberation Sans";
  FaceWeight weight = FaceWeight::Regular;
  int pixels = kDialogFontPixels;
};

// Loads and renders the face, or returns null when fontconfig finds no face of
// that family or FreeType cannot render it.
std::unique_ptr<FontFace> LoadFontFace(const FaceRequest& request);

// The font file found for `request` ("" for none) in the places fonts are installed in, or
// through the system's whole configuration, which is read only when the first finds none.
// For tests: where both find one, it must be the same file.
std::string FontFileFoundForTests(const FaceRequest& request, bool wholeConfiguration);

// The stand-in when no font can be loaded: hollow 6 x 13 boxes.
std::unique_ptr<FontFace> MakeFallbackFace();

// The process's dialog faces, loaded on first use and kept until exit. When the
// font cannot be loaded this says so once on stderr and gives the fallback face.
const FontFace& DialogFace(FaceWeight weight);

}  // namespace brisvo::gdi
