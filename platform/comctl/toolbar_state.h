// What a toolbar window keeps, shared by its message handling and its tooltips.
#pragma once

#include <vector>

#include "comctl/toolbar_images.h"
#include "comctl/toolbar_layout.h"
#include "user/window.h"

namespace brisvo::comctl {

// The pointer on the toolbar's buttons and the tooltip it brings up.
struct TooltipTracking {
  HWND window = nullptr;  // the popup; null without TBSTYLE_TOOLTIPS
  int hot = -1;           // the button under the pointer
  bool shown = false;
  bool suppressed = false;  // no tip for `hot` again until the pointer leaves it
  bool browsing = false;    // a tip came up since the pointer came onto the toolbar: the next comes at once
  bool watching = false;    // the watch timer runs while the pointer is on the toolbar
  DWORD shownAt = 0;
};

struct ToolbarState : user::ExtraState {
  std::vector<ToolbarEntry> entries;
  ToolbarMetrics metrics;
  ToolbarImages images;
  HWND notify = nullptr;  // where commands and notifications go: the parent at creation
  int pressed = -1;       // the button the left button went down on
  bool pressedInside = false;
  TooltipTracking tips;
};

// The state of a toolbar window; null for any other window.
ToolbarState* ToolbarOf(HWND toolbar);

// Repaints one entry.
void RedrawEntry(HWND toolbar, const ToolbarState& state, int index);

// ---- Tooltips (toolbar_tooltips.cpp) ----
inline constexpr UINT_PTR kHoverTimer = 1;
inline constexpr UINT_PTR kWatchTimer = 2;
void CreateTooltipFor(HWND toolbar, ToolbarState& state);
void DestroyTooltipOf(HWND toolbar, ToolbarState& state);
// The pointer moved inside the toolbar (client coordinates), no button held.
void TooltipPointerMoved(HWND toolbar, ToolbarState& state, POINT point);
// A mouse button went down: the tip goes and stays away from this button.
void TooltipCancel(HWND toolbar, ToolbarState& state);
void TooltipTimer(HWND toolbar, ToolbarState& state, UINT_PTR timer);

}  // namespace brisvo::comctl
