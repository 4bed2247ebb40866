// The about picture (148): a window onto the splash's evening on the left, the name,
// version, what the program is and the copyright on a light page. The top-right corner,
// where the dialog's OK button sits, stays plain.
#include "decor.h"
#include "eye_mark.h"
#include "pictures.h"

namespace brisvo::artwork {

namespace {
constexpr int kWidth = 467;
constexpr int kHeight = 298;
constexpr int kBandWidth = 148;
constexpr float kTextLeft = 170.0F;
constexpr float kTextWidth = 280.0F;
}  // namespace

Canvas DrawAbout(const Fonts& fonts) {
  Canvas canvas(kWidth, kHeight, Rgb{});
  FillCanvas(canvas, LinearGradient{{0.0F, 0.0F},
                                    {0.0F, static_cast<float>(kHeight)},
                                    Ramp({{0.0F, RgbBytes(251, 252, 255)}, {1.0F, RgbBytes(226, 233, 245)}})});

  // The band: sky, stars, hills and the eye, drawn on a canvas of its own.
  Canvas band(kBandWidth, kHeight, Rgb{});
  FillCanvas(band, LinearGradient{{0.0F, 0.0F}, {0.0F, 250.0F}, EveningSky()});
  constexpr Box kClear[] = {{12, 84, 136, 164}};
  DrawStars(band, Box{0, 0, kBandWidth, 170}, kClear, 24, 148);
  DrawGlow(band, {74.0F, 124.0F}, 100.0F, RgbBytes(120, 190, 255), 0.35F);
  DrawHills(band, Hills{238.0F, 9.0F, 150.0F, 0.9F}, RgbBytes(58, 44, 98));
  DrawHills(band, Hills{258.0F, 10.0F, 110.0F, 2.7F}, RgbBytes(30, 24, 62));
  DrawHills(band, Hills{280.0F, 7.0F, 90.0F, 4.4F}, RgbBytes(12, 10, 30));
  DrawEyeMark(band, {74.0F, 124.0F}, 58.0F);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kBandWidth; ++x) canvas.At(x, y) = band.At(x, y);
  FillPixels(canvas, kBandWidth, 0, kBandWidth, kHeight - 1, RgbBytes(255, 200, 120));
  FillPixels(canvas, kBandWidth + 1, 0, kBandWidth + 1, kHeight - 1, RgbBytes(160, 120, 80), 0.35F);

  const ShadowedText name{FitText(fonts, {Face::SansBold, 30.0F, 0.0F, 0.0F}, "Brisvo Viewer", 250.0F),
                          RgbBytes(18, 36, 96), 0.18F, 1, 2};
  DrawText(canvas, fonts, name, kTextLeft, 84.0F, "Brisvo Viewer");
  const ShadowedText version{{Face::Sans, 15.0F, 0.0F, 0.3F}, RgbBytes(84, 96, 124), 0.0F, 0, 0};
  DrawText(canvas, fonts, version, kTextLeft + 1.0F, 108.0F, "Version 1.0");

  FillPixels(canvas, static_cast<int>(kTextLeft), 124, static_cast<int>(kTextLeft + kTextWidth), 124,
             RgbBytes(182, 194, 218));
  const ShadowedText about{
      FitText(fonts, {Face::Sans, 14.0F, 0.0F, 0.0F}, "A viewer and simple editor for BMP pictures", kTextWidth),
      RgbBytes(36, 44, 62), 0.0F, 0, 0};
  DrawText(canvas, fonts, about, kTextLeft, 152.0F, "A viewer and simple editor for BMP pictures");
  const ShadowedText motto{{Face::Serif, 16.0F, 0.2F, 0.0F}, RgbBytes(170, 104, 40), 0.0F, 0, 0};
  DrawText(canvas, fonts, motto, kTextLeft, 184.0F, "See Through My Eyes !");

  const ShadowedText features{{Face::Sans, 12.0F, 0.0F, 0.1F}, RgbBytes(96, 106, 130), 0.0F, 0, 0};
  DrawText(canvas, fonts, features, kTextLeft, 214.0F, "Zoom, turn, mirror, tint, cut, copy and paste.");
  FillPixels(canvas, static_cast<int>(kTextLeft), 248, static_cast<int>(kTextLeft + kTextWidth), 248,
             RgbBytes(182, 194, 218));
  const ShadowedText copyright{{Face::Sans, 12.0F, 0.0F, 0.2F}, RgbBytes(96, 106, 130), 0.0F, 0, 0};
  DrawText(canvas, fonts, copyright, kTextLeft, 272.0F, "(c) 2026 Brisvo");
  return canvas;
}

}  // namespace brisvo::artwork
