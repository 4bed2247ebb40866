// The program's icon (147): the eye on a tile of evening sky. Pixels outside the tile are
// the key colour; edge pixels are either tile or key, never a blend with the key.
#include "artwork.h"
#include "draw.h"
#include "decor.h"
#include "eye_mark.h"
#include "pictures.h"

namespace brisvo::artwork {

namespace {
constexpr int kSize = 32;
}  // namespace

Canvas DrawIcon() {
  const RoundRect tile{1.0F, 1.0F, 31.0F, 31.0F, 6.0F};
  const Rgb rim = RgbBytes(10, 18, 52);
  Canvas canvas(kSize, kSize, rim);
  Fill(canvas, RoundRect{2.0F, 2.0F, 30.0F, 30.0F, 5.0F},
       LinearGradient{{0.0F, 2.0F}, {0.0F, 30.0F}, EveningSky()});
  DrawEyeMark(canvas, {16.0F, 16.5F}, 14.0F);

  const Rgb key = RgbBytes((kIconKeyColour >> 16) & 0xFF, (kIconKeyColour >> 8) & 0xFF, kIconKeyColour & 0xFF);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (Coverage(tile(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F)) < 0.5F) canvas.At(x, y) = key;
  return canvas;
}

}  // namespace brisvo::artwork
