// Where a toolbar's entries lie: buttons of one size side by side from the left edge,
// separators as gaps, all below the two-pixel divider line along the top.
#pragma once

#include <vector>

#include "win32/comctl.h"

namespace brisvo::comctl {

struct ToolbarEntry {
  int image = 0;
  int command = 0;
  bool separator = false;
  bool enabled = true;
  int separatorWidth = 0;
  RECT rect{0, 0, 0, 0};  // toolbar client coordinates
};

struct ToolbarMetrics {
  SIZE image{16, 15};     // one picture of the strip
  SIZE button{23, 22};    // one button, its edges included
  int buttonsTop = 2;     // below the divider
  int height = 26;        // the whole toolbar
};

inline constexpr int kDividerHeight = 2;
inline constexpr int kDefaultSeparatorWidth = 8;

// A button is at least its picture plus the room its edges and the pressed shift take.
ToolbarMetrics MetricsFor(int buttonWidth, int buttonHeight, int bitmapWidth, int bitmapHeight);

// The entries a TBBUTTON table describes, in order, not yet placed.
std::vector<ToolbarEntry> EntriesFrom(const TBBUTTON* buttons, int count);

// Gives every entry its rectangle, left to right from x = 0.
void LayOutEntries(std::vector<ToolbarEntry>& entries, const ToolbarMetrics& metrics);

// The button (never a separator) under `point`, or -1.
int ButtonAt(const std::vector<ToolbarEntry>& entries, POINT point);

// The entry with this command (never a separator), or -1.
int EntryOfCommand(const std::vector<ToolbarEntry>& entries, int command);

}  // namespace brisvo::comctl
