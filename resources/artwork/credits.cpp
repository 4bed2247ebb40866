// The credits picture (151): the eye, the name and motto, then the credits, on a night sky.
// The top-right corner, where the dialog's button sits, is kept free of stars.
#include "decor.h"
#include "eye_mark.h"
#include "pictures.h"

namespace brisvo::artwork {

namespace {
constexpr int kWidth = 455;
constexpr int kHeight = 296;
constexpr float kCentre = kWidth * 0.5F;
}  // namespace

Canvas DrawCredits(const Fonts& fonts) {
  Canvas canvas(kWidth, kHeight, Rgb{});
  FillCanvas(canvas, LinearGradient{{0.0F, 0.0F},
                                    {0.0F, static_cast<float>(kHeight)},
                                    Ramp({{0.0F, RgbBytes(8, 12, 40)},
                                          {0.6F, RgbBytes(20, 36, 92)},
                                          {1.0F, RgbBytes(52, 44, 104)}})});
  DrawGlow(canvas, {kCentre, 330.0F}, 260.0F, RgbBytes(255, 170, 120), 0.3F);
  // Free of stars: the button's corner, the eye and the lines of text.
  constexpr Box kClear[] = {{350, 0, kWidth, 64}, {170, 10, 285, 100}, {84, 96, 372, 276}};
  DrawStars(canvas, Box{0, 0, kWidth, kHeight}, kClear, 110, 151);
  DrawGlow(canvas, {kCentre, 56.0F}, 80.0F, RgbBytes(120, 190, 255), 0.3F);
  DrawEyeMark(canvas, {kCentre, 56.0F}, 46.0F);

  const ShadowedText name{{Face::SansBold, 30.0F, 0.0F, 0.0F}, Rgb{}, 0.6F, 2, 3};
  const LinearGradient nameLight{{0.0F, 100.0F}, {0.0F, 126.0F},
                                 Ramp({{0.0F, RgbBytes(255, 255, 255)}, {1.0F, RgbBytes(186, 216, 255)}})};
  DrawText(canvas, fonts, name, nameLight, kCentre, 126.0F, "Brisvo Viewer", true);
  const ShadowedText motto{{Face::Serif, 18.0F, 0.2F, 0.0F}, RgbBytes(255, 214, 150), 0.5F, 1, 2};
  DrawText(canvas, fonts, motto, kCentre, 154.0F, "See Through My Eyes !", true);
  FillPixels(canvas, static_cast<int>(kCentre) - 50, 168, static_cast<int>(kCentre) + 50, 168,
             RgbBytes(255, 206, 130), 0.7F);

  const ShadowedText line{{Face::Sans, 13.0F, 0.0F, 0.2F}, RgbBytes(206, 218, 244), 0.4F, 1, 1};
  DrawText(canvas, fonts, line, kCentre, 194.0F, "Design and code: the Brisvo team", true);
  DrawText(canvas, fonts, line, kCentre, 214.0F, "Pictures: drawn by code, pixel by pixel", true);
  DrawText(canvas, fonts, line, kCentre, 234.0F, "Fonts: DejaVu", true);
  const ShadowedText thanks{{Face::SansBold, 15.0F, 0.0F, 0.3F}, RgbBytes(255, 226, 170), 0.5F, 1, 2};
  DrawText(canvas, fonts, thanks, kCentre, 268.0F, "Thanks for watching !", true);
  return canvas;
}

}  // namespace brisvo::artwork
