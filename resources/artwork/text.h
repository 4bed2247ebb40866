// Text drawn with FreeType, the faces found through fontconfig. Only the faces of the
// fonts-dejavu-core package are used, so every machine that builds draws the same pixels.
#pragma once

#include <memory>
#include <string_view>

#include "draw.h"

namespace brisvo::artwork {

enum class Face { Sans, SansBold, Serif, SerifBold };

// The faces the pictures use, loaded once. Throws std::runtime_error when one is missing.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

struct TextStyle {
  Face face = Face::Sans;
  float size = 12.0F;     // pixels per em
  float slant = 0.0F;     // horizontal shear: 0.2 leans the letters like an italic
  float tracking = 0.0F;  // extra pixels after each letter
};

// Advance width of `text` in pixels.
float MeasureText(const Fonts& fonts, const TextStyle& style, std::string_view text);

// Adds the letters of `text` to `mask`, starting at `x` on the baseline `baseline`.
void AddText(Mask& mask, const Fonts& fonts, const TextStyle& style, float x, float baseline, std::string_view text);

// The same, centred on `centreX`.
void AddTextCentred(Mask& mask, const Fonts& fonts, const TextStyle& style, float centreX, float baseline,
                    std::string_view text);

// The largest size, at most style.size, at which `text` fits in `width` pixels.
TextStyle FitText(const Fonts& fonts, TextStyle style, std::string_view text, float width);

}  // namespace brisvo::artwork
