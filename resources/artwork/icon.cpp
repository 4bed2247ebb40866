// The program's icon (147): the eye on a tile of evening sky, drawn on a 32-unit grid and
// scaled to the size asked for. Resource 147 keeps pixels outside the tile in the key
// colour; the desktop's icons carry the tile's coverage as their alpha instead.
#include "artwork.h"
#include "draw.h"
#include "decor.h"
#include "eye_mark.h"
#include "pictures.h"

namespace brisvo::artwork {

namespace {
constexpr float kGrid = 32.0F;

RoundRect Tile(float scale) { return RoundRect{1.0F * scale, 1.0F * scale, 31.0F * scale, 31.0F * scale, 6.0F * scale}; }

Canvas DrawIconPicture(int size) {
  const float scale = static_cast<float>(size) / kGrid;
  const Rgb rim = RgbBytes(10, 18, 52);
  Canvas canvas(size, size, rim);
  Fill(canvas, RoundRect{2.0F * scale, 2.0F * scale, 30.0F * scale, 30.0F * scale, 5.0F * scale},
       LinearGradient{{0.0F, 2.0F * scale}, {0.0F, 30.0F * scale}, EveningSky()});
  DrawEyeMark(canvas, {16.0F * scale, 16.5F * scale}, 14.0F * scale);
  return canvas;
}

float TileCoverage(int size, int x, int y) {
  const RoundRect tile = Tile(static_cast<float>(size) / kGrid);
  return Coverage(tile(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F));
}

}  // namespace

Canvas DrawIcon() {
  constexpr int kSize = 32;
  Canvas canvas = DrawIconPicture(kSize);
  const Rgb key = RgbBytes((kIconKeyColour >> 16) & 0xFF, (kIconKeyColour >> 8) & 0xFF, kIconKeyColour & 0xFF);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (TileCoverage(kSize, x, y) < 0.5F) canvas.At(x, y) = key;
  return canvas;
}

std::vector<RgbaByte> DrawDesktopIcon(int size) {
  const Canvas canvas = DrawIconPicture(size);
  const std::vector<RgbByte> colours = canvas.ToBytes();
  std::vector<RgbaByte> pixels(colours.size());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
      const float alpha = TileCoverage(size, x, y);
      pixels[i] = RgbaByte{colours[i], static_cast<std::uint8_t>(alpha * 255.0F + 0.5F)};
    }
  return pixels;
}

}  // namespace brisvo::artwork
