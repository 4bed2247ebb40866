// The product's mark: an eye whose iris is a camera lens. Drawn from vectors, so the
// splash, the about and credits pictures and the icon share it at any size.
#pragma once

#include "canvas.h"
#include "shapes.h"

namespace brisvo::artwork {

// `halfWidth` is half the width of the eye from corner to corner; the eye is about
// 0.56 of that high.
void DrawEyeMark(Canvas& canvas, Point centre, float halfWidth);

}  // namespace brisvo::artwork
