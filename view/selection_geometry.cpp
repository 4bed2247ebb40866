/*
 * Turns a mouse lParam into a client point held to the picture, and gives the band rectangle
 * between the press point and the band's far corner.
 */
#include "view/selection_geometry.h"

#include <algorithm>

#include "state/view_state.h"

namespace {

// A client coordinate held so that, with the scroll position added, it lies in 0..size.
LONG HeldToPicture(LONG client, LONG scrollPosition, LONG size) {
  // Example: client 250 with scroll 30 and size 200 gives 280, clamped to 200, back to 170. The
  // max keeps the bounds in order when the size is zero.
  return std::clamp(client + scrollPosition, LONG{0}, std::max(size, LONG{0})) - scrollPosition;
}

}  // namespace

POINT PointFromLParam(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

POINT PointInPicture(LPARAM lParam) {
  const POINT point = PointFromLParam(lParam);
  return POINT{HeldToPicture(point.x, view.horizontalPos, view.viewWidth),
               HeldToPicture(point.y, view.verticalPos, view.viewHeight)};
}

RECT BandRect() {
  return RECT{std::min(view.selectionLeft, view.bandRight), std::min(view.selectionTop, view.bandBottom),
              std::max(view.selectionLeft, view.bandRight), std::max(view.selectionTop, view.bandBottom)};
}
