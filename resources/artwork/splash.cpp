// The splash picture (143): the eye over an evening landscape, the name large beside it.
#include "decor.h"
#include "eye_mark.h"
#include "pictures.h"

namespace brisvo::artwork {

namespace {
constexpr int kWidth = 535;
constexpr int kHeight = 321;
constexpr float kTextLeft = 292.0F;
constexpr float kTextWidth = 220.0F;
}  // namespace

Canvas DrawSplash(const Fonts& fonts) {
  Canvas canvas(kWidth, kHeight, Rgb{});
  // The sky ramp ends at y 268. Rows below it take the ramp's last colour, because Ramp clamps t
  // above 1.
  FillCanvas(canvas, LinearGradient{{0.0F, 0.0F}, {0.0F, 268.0F}, EveningSky()});
  // The first box encloses the eye, which for centre (152, 146) and halfWidth 118 spans x 34..270
  // and y about 80..212. The second box holds the text column from x 292 to 512.
  constexpr Box kClear[] = {{26, 60, 282, 236}, {282, 60, 520, 240}};
  DrawStars(canvas, Box{0, 0, kWidth, 190}, kClear, 80, 143);
  DrawGlow(canvas, {150.0F, 150.0F}, 190.0F, RgbBytes(120, 190, 255), 0.35F);
  DrawGlow(canvas, {420.0F, 262.0F}, 170.0F, RgbBytes(255, 200, 130), 0.45F);

  // Three ranges of hills, each darker than the one drawn before it.
  DrawHills(canvas, Hills{250.0F, 12.0F, 260.0F, 0.6F}, RgbBytes(58, 44, 98));
  DrawHills(canvas, Hills{272.0F, 14.0F, 190.0F, 2.4F}, RgbBytes(30, 24, 62));
  DrawHills(canvas, Hills{296.0F, 10.0F, 150.0F, 4.1F}, RgbBytes(12, 10, 30));

  DrawEyeMark(canvas, {152.0F, 146.0F}, 118.0F);

  const LinearGradient nameLight{{0.0F, 70.0F}, {0.0F, 132.0F},
                                 Ramp({{0.0F, RgbBytes(255, 255, 255)}, {1.0F, RgbBytes(186, 216, 255)}})};
  // FitText shrinks 66 in quarter steps until "Brisvo" fits the 220-pixel column. The name starts
  // 3 pixels left of the column.
  const ShadowedText brand{FitText(fonts, {Face::SansBold, 66.0F, 0.0F, 0.0F}, "Brisvo", kTextWidth), Rgb{}, 0.55F, 3, 4};
  DrawText(canvas, fonts, brand, nameLight, kTextLeft - 3.0F, 128.0F, "Brisvo");
  const ShadowedText product{FitText(fonts, {Face::Sans, 44.0F, 0.0F, 3.0F}, "Viewer", kTextWidth),
                             RgbBytes(226, 236, 255), 0.5F, 2, 3};
  DrawText(canvas, fonts, product, kTextLeft, 176.0F, "Viewer");

  // A one-pixel rule across the text column at y 192, from x 292 to 512, between "Viewer" and the
  // motto.
  FillPixels(canvas, static_cast<int>(kTextLeft), 192, static_cast<int>(kTextLeft + kTextWidth), 192,
             RgbBytes(255, 206, 130), 0.85F);
  const ShadowedText motto{FitText(fonts, {Face::Serif, 21.0F, 0.2F, 0.0F}, "See Through My Eyes !", kTextWidth),
                           RgbBytes(255, 214, 150), 0.6F, 2, 2};
  DrawText(canvas, fonts, motto, kTextLeft, 218.0F, "See Through My Eyes !");

  const ShadowedText version{{Face::Sans, 13.0F, 0.0F, 0.5F}, RgbBytes(214, 206, 236), 0.0F, 0, 0};
  const float versionWidth = MeasureText(fonts, version.style, "Version 1.0");
  // Right-aligned: the measured width is subtracted so the text ends 16 pixels from the right
  // edge, at x 519.
  DrawText(canvas, fonts, version, static_cast<float>(kWidth) - 16.0F - versionWidth, 306.0F, "Version 1.0");

  // A thin frame finishes the edge.
  FillPixels(canvas, 0, 0, kWidth - 1, 0, RgbBytes(4, 6, 20));
  FillPixels(canvas, 0, kHeight - 1, kWidth - 1, kHeight - 1, RgbBytes(4, 6, 20));
  FillPixels(canvas, 0, 0, 0, kHeight - 1, RgbBytes(4, 6, 20));
  FillPixels(canvas, kWidth - 1, 0, kWidth - 1, kHeight - 1, RgbBytes(4, 6, 20));
  return canvas;
}

}  // namespace brisvo::artwork
