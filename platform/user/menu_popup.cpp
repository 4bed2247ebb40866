// Dropdowns: each open one is a popup, drawn here and presented whole on every change
// (they are small).
#include <algorithm>

#include "user/menu.h"

namespace brisvo::user {
namespace {

// Nested dropdowns overlap their parent's frame by this much, as the classic look does.
constexpr int kNestedOverlap = 3;

RECT Placed(SIZE size, const RECT& anchor, MenuPopup::Placement placement, SIZE screen) {
  if (placement == MenuPopup::Placement::Below) return PlaceBelow(size, anchor, RECT{0, 0, screen.cx, screen.cy});
  const int border = Metrics().popupBorder;
  int x = anchor.right + border - kNestedOverlap;
  int y = anchor.top - border;
  // When the right side does not fit, the dropdown flips so that its right edge sits at
  // anchor.left - border + kNestedOverlap, overlapping the other side of the parent.
  if (x + size.cx > screen.cx) x = anchor.left - border + kNestedOverlap - size.cx;
  // The bottom is pulled up to fit on the screen first. The clamps to 0 come after it, so for a
  // dropdown taller or wider than the screen the top-left corner stays visible.
  y = std::min(y, static_cast<int>(screen.cy - size.cy));
  x = std::max(x, 0);
  y = std::max(y, 0);
  return RECT{x, y, x + size.cx, y + size.cy};
}

// The classic raised frame: light then white above and left, black then dark grey below
// and right.
void DrawRaisedFrame(HDC dc, const RECT& r) {
  // The outer ring is drawn first. Bottom and right are filled after top and left, so the
  // top-right and bottom-left corner pixels end up dark shadow.
  look::Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, look::kFace);
  look::Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, look::kFace);
  look::Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, look::kDarkShadow);
  look::Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, look::kDarkShadow);
  // The inner ring is inset by one pixel on every side and follows the same
  // top/left-then-bottom/right order.
  look::Fill(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 2}, look::kHighlight);
  look::Fill(dc, RECT{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, look::kHighlight);
  look::Fill(dc, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, look::kShadow);
  look::Fill(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, look::kShadow);
}

// A solid triangle pointing right, centred on the item's arrow column.
void DrawArrow(HDC dc, const RECT& item, COLORREF colour) {
  // Column i is 2*(3-i)+1 pixels tall around the middle row, giving heights 7, 5, 3 and 1 from
  // left to right. This is the right-pointing triangle.
  const int columns = 4;
  // The four columns are centred on the middle of the arrow column at the item's right edge.
  const int x = item.right - Metrics().arrowColumn / 2 - columns / 2;
  const int middle = (item.top + item.bottom) / 2;
  for (int i = 0; i < columns; ++i) {
    const int reach = columns - 1 - i;
    look::Fill(dc, RECT{x + i, middle - reach, x + i + 1, middle + reach + 1}, colour);
  }
}

}  // namespace

// Returns null for an unknown or empty menu, or when the surface cannot be created. The layout is
// computed once here and is not redone when items change later. The first frame is painted before
// it is presented, so it appears complete and with nothing selected.
std::unique_ptr<MenuPopup> MenuPopup::Open(HMENU menu, const RECT& anchor, Placement placement,
                                           display::TopLevelId owner) {
  const Menu* record = FindMenu(menu);
  if (!record || record->items.empty()) return nullptr;
  std::unique_ptr<MenuPopup> popup(new MenuPopup());
  popup->menu_ = menu;
  popup->layout_ = LayOutPopup(*record);
  const RECT screen = Placed(popup->layout_.size, anchor, placement, display::CurrentDisplay().ScreenSize());
  popup->popup_ = PopupSurface::Create(screen, owner);
  if (!popup->popup_) return nullptr;
  popup->Paint();
  popup->Present();
  return popup;
}

MenuPopup::~MenuPopup() = default;

// Layout rects are local to the dropdown, so they are offset by its screen position. An
// out-of-range index gives an empty rect.
RECT MenuPopup::ItemScreenRect(int index) const {
  if (index < 0 || index >= itemCount()) return RECT{0, 0, 0, 0};
  const RECT& r = layout_.items[static_cast<std::size_t>(index)];
  const RECT& screen = screenRect();
  return RECT{screen.left + r.left, screen.top + r.top, screen.left + r.right, screen.top + r.bottom};
}

bool MenuPopup::Contains(POINT p) const { return popup_->Contains(p); }

// Converts the point to dropdown-local coordinates and scans the items in order. Returns -1
// outside the dropdown or over its frame.
int MenuPopup::ItemAt(POINT p) const {
  if (!Contains(p)) return -1;
  const int x = p.x - screenRect().left, y = p.y - screenRect().top;
  for (int i = 0; i < itemCount(); ++i) {
    const RECT& r = layout_.items[static_cast<std::size_t>(i)];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

// Any out-of-range index becomes -1, meaning no selection. Selecting the current item again
// returns early and repaints nothing.
void MenuPopup::Select(int index) {
  if (index < -1 || index >= itemCount()) index = -1;
  if (index == selected_) return;
  selected_ = index;
  Refresh();
}

void MenuPopup::Refresh() {
  Paint();
  Present();
}

void MenuPopup::Present() { popup_->Present(); }

// Re-reads the menu record on every paint, so changed grayed states show on the next Refresh. When
// the record is gone, count is 0 and only the frame is drawn. Paint only draws into the surface; a
// Present must follow before anything shows.
void MenuPopup::Paint() {
  const Menu* record = FindMenu(menu_);
  const gdi::Surface& surface = popup_->surface();
  const RECT whole{0, 0, surface.width, surface.height};
  HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, whole);
  if (!dc) return;
  look::Fill(dc, whole, look::kFace);
  DrawRaisedFrame(dc, whole);
  const MenuMetrics& m = Metrics();
  // Centres a text line vertically in each item row.
  const int textTop = (m.itemHeight - m.lineHeight) / 2;
  // Only items present both in the record and in the layout taken at Open are drawn.
  const std::size_t count = record ? std::min(record->items.size(), layout_.items.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const MenuItem& item = record->items[i];
    const RECT& r = layout_.items[i];
    if (item.IsSeparator()) {
      // A separator is an etched line two pixels tall: shadow above highlight, centred in its row.
      const int y = (r.top + r.bottom) / 2 - 1;
      look::Fill(dc, RECT{r.left + 1, y, r.right - 1, y + 1}, look::kShadow);
      look::Fill(dc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, look::kHighlight);
      continue;
    }
    const bool highlighted = static_cast<int>(i) == selected_;
    if (highlighted) look::Fill(dc, r, look::kSelection);
    DrawItemText(dc, r.left + m.textLeft, r.top + textTop, item.text, item.IsGrayed(), highlighted);
    if (item.IsPopup())
      DrawArrow(dc, r, item.IsGrayed() ? look::kShadow : highlighted ? look::kSelectionText : look::kText);
  }
  DeleteDC(dc);
}

}  // namespace brisvo::user
