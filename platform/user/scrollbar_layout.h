// Where a scroll bar's parts lie along it: shared by drawing (nonclient.cpp) and by
// following a press on it (scrollbar_tracking.cpp).
#pragma once

#include "user/window.h"

namespace brisvo::user {

struct ScrollBarLayout {
  int length = 0;      // along the bar
  int arrow = 0;       // each arrow's length
  int thumbStart = 0;  // from the bar's start; thumbSize 0 when there is no thumb
  int thumbSize = 0;
};

// Whether the range leaves the bar anywhere to go.
bool IsScrollable(const ScrollBarState& state);
// The parts of a bar over `area` with its thumb at `position`.
ScrollBarLayout LayOutScrollBar(const RECT& area, bool vertical, const ScrollBarState& state, int position);
// The part of `state`'s bar held down by a press being followed; None when there is none.
ScrollPart PressedScrollPart(const ScrollBarState& state);

}  // namespace brisvo::user
