// Toolbar geometry.
#include "comctl/toolbar_layout.h"

#include <algorithm>

namespace brisvo::comctl {
namespace {

// Bounds that keep every coordinate well inside a LONG whatever the caller passes.
constexpr int kLargestPicture = 256;
constexpr int kLargestSeparator = 1024;
constexpr int kPictureMarginX = 7;
constexpr int kPictureMarginY = 6;
constexpr int kBottomMargin = 2;

}  // namespace

ToolbarMetrics MetricsFor(int buttonWidth, int buttonHeight, int bitmapWidth, int bitmapHeight) {
  ToolbarMetrics metrics;
  // A width or height that is not positive keeps the default 16×15 picture.
  if (bitmapWidth > 0) metrics.image.cx = std::min(bitmapWidth, kLargestPicture);
  if (bitmapHeight > 0) metrics.image.cy = std::min(bitmapHeight, kLargestPicture);
  const int widest = kLargestPicture + kPictureMarginX;
  const int tallest = kLargestPicture + kPictureMarginY;
  // The requested size is clamped to 0..263 and then raised to fit the picture; a width of 0 with
  // a 16-wide picture gives max(0, 16 + 7) = 23.
  metrics.button.cx = std::max<LONG>(std::clamp(buttonWidth, 0, widest), metrics.image.cx + kPictureMarginX);
  metrics.button.cy = std::max<LONG>(std::clamp(buttonHeight, 0, tallest), metrics.image.cy + kPictureMarginY);
  metrics.buttonsTop = kDividerHeight;
  // With the defaults this is 2 + 22 + 2 = 26, the default height.
  metrics.height = kDividerHeight + metrics.button.cy + kBottomMargin;
  return metrics;
}

std::vector<ToolbarEntry> EntriesFrom(const TBBUTTON* buttons, int count) {
  std::vector<ToolbarEntry> entries;
  // A null table or a count of zero or less gives no entries.
  if (!buttons || count <= 0) return entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TBBUTTON& button = buttons[i];
    ToolbarEntry entry;
    entry.separator = (button.fsStyle & TBSTYLE_SEP) != 0;
    entry.enabled = (button.fsState & TBSTATE_ENABLED) != 0;
    if (entry.separator) {
      // A separator's image field holds its width.
      entry.separatorWidth = button.iBitmap > 0 ? std::min(button.iBitmap, kLargestSeparator) : kDefaultSeparatorWidth;
    } else {
      // For a button, iBitmap indexes the picture strip; for a separator it holds the width
      // instead.
      entry.image = button.iBitmap;
      entry.command = button.idCommand;
    }
    entries.push_back(entry);
  }
  return entries;
}

void LayOutEntries(std::vector<ToolbarEntry>& entries, const ToolbarMetrics& metrics) {
  LONG x = 0;
  const LONG top = metrics.buttonsTop;
  const LONG bottom = top + metrics.button.cy;
  for (ToolbarEntry& entry : entries) {
    const LONG width = entry.separator ? entry.separatorWidth : metrics.button.cx;
    // Every entry gets the same top and bottom; only separators differ in width.
    entry.rect = RECT{x, top, x + width, bottom};
    // Entries past any window width stop moving right rather than overflow.
    if (x < 0x3FFFFFFF - width) x += width;
  }
}

int ButtonAt(const std::vector<ToolbarEntry>& entries, POINT point) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ToolbarEntry& entry = entries[i];
    if (entry.separator) continue;
    const RECT& r = entry.rect;
    // Rectangles are half-open, so a point on the shared edge of two buttons belongs to the right
    // one.
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

int EntryOfCommand(const std::vector<ToolbarEntry>& entries, int command) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].separator && entries[i].command == command) return static_cast<int>(i);
  return -1;
}

}  // namespace brisvo::comctl
