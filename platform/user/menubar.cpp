// The menu bar: its height, its painting into the top-level surface, DrawMenuBar, and
// the drawing helpers dropdowns share with it.
#include <algorithm>

#include "gdi/text_layout.h"
#include "user/menu.h"
#include "user/window.h"

namespace brisvo::user {

// A grayed item that is not highlighted gets the embossed greyed drawing. A grayed highlighted
// item is drawn in the shadow colour over the selection fill instead.
void DrawItemText(HDC dc, int x, int y, const std::string& text, bool greyed, bool highlighted) {
  if (greyed && !highlighted) {
    gdi::DrawGreyedLine(dc, x, y, text, gdi::Prefix::Mnemonic);
    return;
  }
  gdi::TextPaint paint;
  paint.prefix = gdi::Prefix::Mnemonic;
  paint.colour = greyed ? look::kShadow : highlighted ? look::kSelectionText : look::kText;
  gdi::DrawLine(dc, x, y, text, paint);
}

namespace {

// A pressed-in frame: shadow above and left, light below and right.
void DrawSunken(HDC dc, const RECT& r) {
  look::Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, look::kShadow);
  look::Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, look::kShadow);
  look::Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, look::kHighlight);
  look::Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, look::kHighlight);
}

}  // namespace

// The bar can wrap into several rows, so the height depends on the width. An unknown menu gives 0.
int MenuBarHeight(HMENU menu, int width) {
  const Menu* record = FindMenu(menu);
  return record ? BarRows(*record, width) * Metrics().barHeight : 0;
}

// The DC's origin is at the strip, so the item rects from LayOutBar are used as they are. The item
// whose dropdown is open is drawn sunken with its text pushed down-right by one pixel. A selected
// item with no dropdown is filled. AddDamage only marks the strip; presenting is left to the
// caller.
void PaintMenuBar(Window& topLevel) {
  const RECT strip = MenuBarRect(topLevel);
  const Menu* menu = FindMenu(topLevel.menu);
  if (!menu || gdi::IsEmpty(strip)) return;
  const MenuMetrics& m = Metrics();
  const int width = strip.right - strip.left;
  HDC dc = gdi::CreateSurfaceDC(topLevel.top->surface, POINT{strip.left, strip.top}, strip);
  if (!dc) return;
  look::Fill(dc, RECT{0, 0, width, strip.bottom - strip.top}, look::kFace);

  const MenuTrackingState tracking = CurrentMenuTracking();
  const bool tracked = tracking.window == topLevel.handle;
  const std::vector<RECT> rects = LayOutBar(*menu, width);
  const int textTop = (m.barHeight - m.lineHeight) / 2;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const MenuItem& item = menu->items[i];
    const RECT& r = rects[i];
    if (gdi::IsEmpty(r) || item.IsSeparator()) continue;
    const bool selected = tracked && tracking.barItem == static_cast<int>(i);
    const bool open = selected && tracking.openPopups > 0;
    int x = r.left + m.barPadding;
    int y = r.top + textTop;
    if (open) {
      DrawSunken(dc, r);
      ++x;
      ++y;
    } else if (selected) {
      look::Fill(dc, r, look::kSelection);
    }
    DrawItemText(dc, x, y, item.text, item.IsGrayed(), selected && !open);
  }
  DeleteDC(dc);
  AddDamage(topLevel, strip);
}

}  // namespace brisvo::user

using namespace brisvo::user;

// Returns TRUE for a hidden window too, after updating only the client area.
BOOL DrawMenuBar(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->top) return FALSE;
  // The bar may have come or gone with a new menu: the client area follows.
  UpdateClientArea(*window, true);
  if (window->visible) {
    PaintMenuBar(*window);
    PresentAll();
  }
  return TRUE;
}
