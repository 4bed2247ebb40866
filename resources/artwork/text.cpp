/*
 * Opens four fixed faces through fontconfig and FreeType and lays text out with them. The Fonts
 * constructor asks fontconfig for each entry of kRequests and refuses any substitute. It then
 * opens each file as a FreeType face held in Impl. MeasureText and AddText both go through
 * WalkText, which applies kerning and tracking byte by byte. AddText renders each glyph with a
 * sub-pixel offset and a shear and adds its grey coverage into the mask. Impl::Get sets the size
 * on the shared face at every call, so each call overrides the one before.
 */
#include "text.h"

#include "common/font_library_handles.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <strings.h>

namespace brisvo::artwork {

namespace {

struct FaceRequest {
  const char* family;
  int weight;
};

// The order must match the Face values, because Impl::Get indexes faces by them.
constexpr std::array<FaceRequest, 4> kRequests = {{
    {"DejaVu Sans", FC_WEIGHT_REGULAR},
    {"DejaVu Sans", FC_WEIGHT_BOLD},
    {"DejaVu Serif", FC_WEIGHT_REGULAR},
    {"DejaVu Serif", FC_WEIGHT_BOLD},
}};

bool HasFamily(FcPattern* match, const char* family) {
  FcChar8* name = nullptr;
  // A match can list several family names; any of them equal to the request, ignoring case,
  // counts.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  return false;
}

// fontconfig always answers with some font; a substitute would change the pictures, so the
// exact family and weight are required.
std::string FindFontFile(FcConfig* config, const FaceRequest& request) {
  FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) throw std::runtime_error("fontconfig: out of memory");
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr match(FcFontMatch(config, pattern.get(), &result));
  int weight = -1;
  FcChar8* path = nullptr;
  // Every failure here, whether no match, another family, another weight or no file, raises the
  // same error.
  if (!match || !HasFamily(match.get(), request.family) ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || weight != request.weight ||
      FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path)
    throw std::runtime_error(std::string("font not installed: ") + request.family +
                             (request.weight == FC_WEIGHT_BOLD ? " Bold" : "") + " (package fonts-dejavu-core)");
  // The returned std::string copies the path before match is destroyed.
  return reinterpret_cast<const char*>(path);
}

}  // namespace

struct Fonts::Impl {
  FtLibraryPtr library;
  std::array<FtFacePtr, kRequests.size()> faces;

  FT_Face Get(const TextStyle& style) const {
    FT_Face face = faces[static_cast<std::size_t>(style.face)].get();
    // Size is in 26.6 fixed point at 72 dpi, so one point is one pixel: 13.0 becomes 832.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(style.size * 64.0F)), 72, 72);
    return face;
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  FcConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) throw std::runtime_error("fontconfig: cannot load its configuration");
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType: cannot start");
  // From here impl_ owns the library. faces is declared after library, so the faces are destroyed
  // before it.
  impl_->library.reset(library);
  for (std::size_t i = 0; i < kRequests.size(); ++i) {
    const std::string path = FindFontFile(config.get(), kRequests[i]);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("FreeType: cannot read " + path);
    impl_->faces[i].reset(face);
  }
}

Fonts::~Fonts() = default;

namespace {

// Small letters are snapped to the pixel rows (light hinting), which keeps them sharp;
// large ones keep their exact outlines.
FT_Int32 LoadFlags(const TextStyle& style) {
  // Sizes up to 16 pixels get light hinting: the 13-pixel version text is hinted, the 21-pixel
  // motto is not.
  return style.size <= 16.0F ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
}

// Walks the letters of `text`, handing each glyph index and its pen position (in pixels)
// to `visit`; returns the advance of the whole run.
template <class Visit>
float WalkText(FT_Face face, const TextStyle& style, std::string_view text, Visit visit) {
  float pen = 0.0F;
  FT_UInt previous = 0;
  for (const char c : text) {
    // Each byte of text is taken as one character code.
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
    if (previous != 0 && glyph != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kern) == 0)
        pen += static_cast<float>(kern.x) / 64.0F;
    }
    // A glyph that fails to load adds no advance and does not become previous for kerning.
    if (FT_Load_Glyph(face, glyph, LoadFlags(style)) != 0) continue;
    visit(glyph, pen);
    // linearHoriAdvance is unhinted 16.16 fixed point, so hinting does not shift the spacing.
    // Tracking is added after every letter.
    pen += static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0F + style.tracking;
    previous = glyph;
  }
  return pen;
}

}  // namespace

float MeasureText(const Fonts& fonts, const TextStyle& style, std::string_view text) {
  FT_Face face = fonts.impl().Get(style);
  FT_Set_Transform(face, nullptr, nullptr);
  const float width = WalkText(face, style, text, [](FT_UInt, float) {});
  // Tracking follows the last letter too, so one step is taken back: for "Viewer" with tracking 3,
  // five gaps of 3 remain.
  return width - (text.empty() ? 0.0F : style.tracking);
}

void AddText(Mask& mask, const Fonts& fonts, const TextStyle& style, float x, float baseline, std::string_view text) {
  FT_Face face = fonts.impl().Get(style);
  const int baseY = static_cast<int>(std::floor(baseline));
  const float fractionY = baseline - static_cast<float>(baseY);
  // Shear in 16.16 fixed point, x' = x + slant * y, which leans letters right for slant > 0; the
  // motto's 0.2 becomes 13107.
  FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(style.slant * 65536.0F)), 0, 0x10000};
  WalkText(face, style, text, [&](FT_UInt glyph, float pen) {
    const float penX = x + pen;
    const int baseX = static_cast<int>(std::floor(penX));
    // The fraction of a pixel is handed to FreeType so that letters sit where they belong.
    FT_Vector delta{static_cast<FT_Pos>(std::lround((penX - static_cast<float>(baseX)) * 64.0F)),
                    static_cast<FT_Pos>(std::lround(-fractionY * 64.0F))};
    FT_Set_Transform(face, &shear, &delta);
    // Loads the glyph again, now rendered with the transform. The load in WalkText only measured
    // it.
    if (FT_Load_Glyph(face, glyph, LoadFlags(style) | FT_LOAD_RENDER) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col)
        if (line[col] != 0)
          mask.Add(baseX + slot->bitmap_left + static_cast<int>(col), baseY - slot->bitmap_top + static_cast<int>(row),
                   static_cast<float>(line[col]) / 255.0F);
    }
  });
  // Clears the shear and offset from the shared face, so later measuring or drawing does not
  // inherit them.
  FT_Set_Transform(face, nullptr, nullptr);
}

void AddTextCentred(Mask& mask, const Fonts& fonts, const TextStyle& style, float centreX, float baseline,
                    std::string_view text) {
  AddText(mask, fonts, style, centreX - MeasureText(fonts, style, text) * 0.5F, baseline, text);
}

TextStyle FitText(const Fonts& fonts, TextStyle style, std::string_view text, float width) {
  while (style.size > 6.0F && MeasureText(fonts, style, text) > width) style.size -= 0.25F;
  return style;
}

}  // namespace brisvo::artwork
