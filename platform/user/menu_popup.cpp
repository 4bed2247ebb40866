// Dropdowns: each open one is an undecorated top-level surface of the display, drawn
// here and presented whole on every change (they are small).
#include <algorithm>

#include "gdi/pixel_memory.h"
#include "user/menu.h"

namespace brisvo::user {
namespace {

// Nested dropdowns overlap their parent's frame by this much, as the classic look does.
constexpr int kNestedOverlap = 3;

RECT Placed(SIZE size, const RECT& anchor, MenuPopup::Placement placement, SIZE screen) {
  const int border = Metrics().popupBorder;
  int x, y;
  if (placement == MenuPopup::Placement::Below) {
    x = anchor.left;
    y = anchor.bottom;
    if (y + size.cy > screen.cy && anchor.top - size.cy >= 0) y = anchor.top - size.cy;
    x = std::min(x, static_cast<int>(screen.cx - size.cx));
  } else {
    x = anchor.right + border - kNestedOverlap;
    y = anchor.top - border;
    if (x + size.cx > screen.cx) x = anchor.left - border + kNestedOverlap - size.cx;
    y = std::min(y, static_cast<int>(screen.cy - size.cy));
  }
  x = std::max(x, 0);
  y = std::max(y, 0);
  return RECT{x, y, x + size.cx, y + size.cy};
}

// The classic raised frame: light then white above and left, black then dark grey below
// and right.
void DrawRaisedFrame(HDC dc, const RECT& r) {
  look::Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, look::kFace);
  look::Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, look::kFace);
  look::Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, look::kDarkShadow);
  look::Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, look::kDarkShadow);
  look::Fill(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 2}, look::kHighlight);
  look::Fill(dc, RECT{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, look::kHighlight);
  look::Fill(dc, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, look::kShadow);
  look::Fill(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, look::kShadow);
}

// A solid triangle pointing right, centred on the item's arrow column.
void DrawArrow(HDC dc, const RECT& item, COLORREF colour) {
  const int columns = 4;
  const int x = item.right - Metrics().arrowColumn / 2 - columns / 2;
  const int middle = (item.top + item.bottom) / 2;
  for (int i = 0; i < columns; ++i) {
    const int reach = columns - 1 - i;
    look::Fill(dc, RECT{x + i, middle - reach, x + i + 1, middle + reach + 1}, colour);
  }
}

}  // namespace

std::unique_ptr<MenuPopup> MenuPopup::Open(HMENU menu, const RECT& anchor, Placement placement,
                                           display::TopLevelId owner) {
  const Menu* record = FindMenu(menu);
  if (!record || record->items.empty()) return nullptr;
  std::unique_ptr<MenuPopup> popup(new MenuPopup());
  popup->menu_ = menu;
  popup->layout_ = LayOutPopup(*record);
  const SIZE size = popup->layout_.size;
  popup->storage_ = gdi::AllocatePixels(size.cx, size.cy);
  if (!popup->storage_) return nullptr;
  popup->surface_ = gdi::Surface{popup->storage_.get(), size.cx, size.cy, size.cx};

  display::Display& screen = display::CurrentDisplay();
  popup->screen_ = Placed(size, anchor, placement, screen.ScreenSize());
  display::TopLevelRequest request;
  request.bounds = popup->screen_;
  request.decorated = false;
  request.resizable = false;
  request.owner = owner;
  popup->id_ = screen.CreateTopLevel(request);
  if (!popup->id_) return nullptr;
  popup->Paint();
  popup->Present();
  screen.SetVisible(popup->id_, true);
  return popup;
}

MenuPopup::~MenuPopup() {
  if (id_) display::CurrentDisplay().DestroyTopLevel(id_);
}

RECT MenuPopup::ItemScreenRect(int index) const {
  if (index < 0 || index >= itemCount()) return RECT{0, 0, 0, 0};
  const RECT& r = layout_.items[static_cast<std::size_t>(index)];
  return RECT{screen_.left + r.left, screen_.top + r.top, screen_.left + r.right, screen_.top + r.bottom};
}

bool MenuPopup::Contains(POINT p) const {
  return p.x >= screen_.left && p.x < screen_.right && p.y >= screen_.top && p.y < screen_.bottom;
}

int MenuPopup::ItemAt(POINT p) const {
  if (!Contains(p)) return -1;
  const int x = p.x - screen_.left, y = p.y - screen_.top;
  for (int i = 0; i < itemCount(); ++i) {
    const RECT& r = layout_.items[static_cast<std::size_t>(i)];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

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

void MenuPopup::Present() {
  display::CurrentDisplay().Present(id_, surface_, RECT{0, 0, surface_.width, surface_.height});
}

void MenuPopup::Paint() {
  const Menu* record = FindMenu(menu_);
  const RECT whole{0, 0, surface_.width, surface_.height};
  HDC dc = gdi::CreateSurfaceDC(surface_, POINT{0, 0}, whole);
  if (!dc) return;
  look::Fill(dc, whole, look::kFace);
  DrawRaisedFrame(dc, whole);
  const MenuMetrics& m = Metrics();
  const int textTop = (m.itemHeight - m.lineHeight) / 2;
  const std::size_t count = record ? std::min(record->items.size(), layout_.items.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const MenuItem& item = record->items[i];
    const RECT& r = layout_.items[i];
    if (item.IsSeparator()) {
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
