#include "gdi/font_face.h"

#include "common/font_library_handles.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_DRIVER_H
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

namespace brisvo::gdi {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
  bool needsEmboldening = false;  // bold asked for, only a regular face installed
};

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// fontconfig always answers with some font; only the family asked for is accepted,
// so that every machine draws the same pixels or visibly falls back.
std::optional<FontFile> MatchIn(FcConfig* config, const FaceRequest& request) {
  FcPatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  const int weight = request.weight == FaceWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || !HasFamily(match.get(), request.family)) return std::nullopt;

  FontFile file;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path) return std::nullopt;
  file.path = reinterpret_cast<const char*>(path);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
  int matchedWeight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &matchedWeight);
  file.needsEmboldening = request.weight == FaceWeight::Bold && matchedWeight < FC_WEIGHT_DEMIBOLD;
  return file;
}

// Where fonts are installed and their caches kept, as the system's configuration says. The
// rest of that configuration, some sixty rule files read at every start (about 7 ms, a third
// of the time to the first window), substitutes and tunes families; only the family asked
// for is taken here, so it is read only when that family is not found in these places.
constexpr char kFontPlaces[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

FcConfigPtr FontPlacesOnly() {
  FcConfigPtr config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kFontPlaces), FcTrue) ||
      !FcConfigBuildFonts(config.get()))
    return nullptr;
  return config;
}

// Both configurations are made once, when first needed, and kept for the process; the
// caller holds the lock.
std::mutex configurationLock;

FcConfig* Places() {
  static const FcConfigPtr places = FontPlacesOnly();
  return places.get();
}

FcConfig* Whole() {
  static const FcConfigPtr whole(FcInitLoadConfigAndFonts());
  return whole.get();
}

std::optional<FontFile> FindFontFile(const FaceRequest& request) {
  std::lock_guard<std::mutex> guard(configurationLock);
  if (FcConfig* places = Places())
    if (std::optional<FontFile> file = MatchIn(places, request)) return file;
  FcConfig* whole = Whole();
  return whole ? MatchIn(whole, request) : std::nullopt;
}

int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

// Control characters (below 32 and 127..159) have no image and no width.
bool IsPrintable(int c) { return (c >= 32 && c < 127) || c >= 160; }

void SetMetrics(FontFace& face, int ascent, int descent) {
  face.ascent = ascent;
  face.descent = descent;
  face.lineHeight = ascent + descent;
  // One clear row under the baseline, as the classic underline sits.
  face.underlineRow = std::min(ascent + 1, face.lineHeight - 1);
}

// Copies a rendered bitmap (8-bit grey or 1-bit) into the face's coverage store.
bool AppendCoverage(FontFace& face, GlyphImage& glyph, const FT_Bitmap& bitmap) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.offset = face.coverage.size();
  if (glyph.width == 0 || glyph.height == 0) {
    glyph.width = glyph.height = 0;
    return true;
  }
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  face.coverage.resize(face.coverage.size() + static_cast<std::size_t>(glyph.width) * glyph.height);
  std::uint8_t* out = face.coverage.data() + glyph.offset;
  for (int y = 0; y < glyph.height; ++y) {
    // A negative pitch stores the rows bottom-up.
    const int memoryRow = bitmap.pitch < 0 ? glyph.height - 1 - y : y;
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(memoryRow) * stride;
    for (int x = 0; x < glyph.width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        out[x] = static_cast<std::uint8_t>(levels == 255 ? row[x] : (row[x] * 255u + levels / 2) / levels);
      } else {
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      }
    }
    out += glyph.width;
  }
  return true;
}

std::unique_ptr<FontFace> Render(FT_Face ftFace, const FontFile& file, int pixels) {
  if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
  auto face = std::make_unique<FontFace>();
  const FT_Size_Metrics& metrics = ftFace->size->metrics;
  SetMetrics(*face, CeilPixels(metrics.ascender), CeilPixels(-metrics.descender));
  if (face->ascent <= 0 || face->descent < 0) return nullptr;

  for (int c = FontFace::kFirstChar; c < 256; ++c) {
    if (!IsPrintable(c)) continue;
    // Latin-1 bytes are the first 256 Unicode code points.
    const FT_UInt index = FT_Get_Char_Index(ftFace, static_cast<FT_ULong>(c));
    if (FT_Load_Glyph(ftFace, index, FT_LOAD_DEFAULT) != 0) return nullptr;
    FT_GlyphSlot slot = ftFace->glyph;
    if (file.needsEmboldening) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    GlyphImage& glyph = face->glyphs[static_cast<std::size_t>(c)];
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = face->ascent - slot->bitmap_top;
    if (!AppendCoverage(*face, glyph, slot->bitmap)) return nullptr;
  }
  return face;
}

}  // namespace

std::unique_ptr<FontFace> LoadFontFace(const FaceRequest& request) {
  if (request.pixels <= 0) return nullptr;
  std::optional<FontFile> file = FindFontFile(request);
  if (!file) return nullptr;
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return nullptr;
  FtLibraryPtr library(rawLibrary);
  // Pinned rather than left to the library's build or environment, so that the same
  // font file gives the same pixels everywhere.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(library.get(), "truetype", "interpreter-version", &interpreter);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), file->path.c_str(), file->index, &rawFace) != 0) return nullptr;
  FtFacePtr ftFace(rawFace);
  return Render(ftFace.get(), *file, request.pixels);
}

std::string FontFileFoundForTests(const FaceRequest& request, bool wholeConfiguration) {
  std::lock_guard<std::mutex> guard(configurationLock);
  FcConfig* config = wholeConfiguration ? Whole() : Places();
  const std::optional<FontFile> file = config ? MatchIn(config, request) : std::nullopt;
  return file ? file->path : std::string();
}

std::unique_ptr<FontFace> MakeFallbackFace() {
  constexpr int kAdvance = 6, kBoxWidth = 4, kBoxHeight = 8;
  auto face = std::make_unique<FontFace>();
  face->fallback = true;
  SetMetrics(*face, 10, 3);
  // Every printable character shares one hollow box; spaces stay blank.
  face->coverage.assign(static_cast<std::size_t>(kBoxWidth) * kBoxHeight, 0);
  for (int y = 0; y < kBoxHeight; ++y)
    for (int x = 0; x < kBoxWidth; ++x)
      if (y == 0 || y == kBoxHeight - 1 || x == 0 || x == kBoxWidth - 1)
        face->coverage[static_cast<std::size_t>(y) * kBoxWidth + x] = 255;
  for (int c = FontFace::kFirstChar; c < 256; ++c) {
    if (!IsPrintable(c)) continue;
    GlyphImage& glyph = face->glyphs[static_cast<std::size_t>(c)];
    glyph.advance = kAdvance;
    if (c == ' ' || c == 160) continue;
    glyph.left = 1;
    glyph.top = face->ascent - kBoxHeight;
    glyph.width = kBoxWidth;
    glyph.height = kBoxHeight;
    glyph.offset = 0;
  }
  return face;
}

namespace {

std::unique_ptr<FontFace> LoadDialogFace(FaceWeight weight) {
  FaceRequest request;
  request.weight = weight;
  if (std::unique_ptr<FontFace> face = LoadFontFace(request)) return face;
  static std::atomic<bool> warned{false};
  if (!warned.exchange(true))
    std::fprintf(stderr, "brisvo: the font \"%s\" could not be loaded; text is drawn as boxes\n",
                 request.family.c_str());
  return MakeFallbackFace();
}

}  // namespace

const FontFace& DialogFace(FaceWeight weight) {
  if (weight == FaceWeight::Bold) {
    static const std::unique_ptr<FontFace> bold = LoadDialogFace(FaceWeight::Bold);
    return *bold;
  }
  static const std::unique_ptr<FontFace> regular = LoadDialogFace(FaceWeight::Regular);
  return *regular;
}

}  // namespace brisvo::gdi
