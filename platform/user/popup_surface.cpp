/*
 * Places and creates popups. PlaceBelow picks a screen rectangle under or above an anchor. Create
 * allocates pixels for the given rectangle and asks the current display for an undecorated,
 * non-resizable top level owned by `owner`, failing as a whole if either step fails. Present
 * pushes the pixels and shows the top level on its first call, and the destructor destroys it.
 */
#include "user/popup_surface.h"

#include <algorithm>

namespace brisvo::user {

RECT PlaceBelow(SIZE size, const RECT& anchor, const RECT& room) {
  int x = anchor.left;
  int y = anchor.bottom;
  // The popup flips above only when it overflows below and fits above. Example: anchor 100..120,
  // height 50, room 0..150 gives 120+50 > 150 and 100-50 >= 0, so y = 50.
  if (y + size.cy > room.bottom && anchor.top - size.cy >= room.top) y = anchor.top - size.cy;
  // The right edge is clamped first and the left edge last, so a popup wider than `room` lines up
  // with room.left.
  x = std::max(std::min(x, static_cast<int>(room.right - size.cx)), static_cast<int>(room.left));
  y = std::max(y, static_cast<int>(room.top));
  return RECT{x, y, x + size.cx, y + size.cy};
}

std::unique_ptr<PopupSurface> PopupSurface::Create(const RECT& screen, display::TopLevelId owner) {
  const int width = screen.right - screen.left, height = screen.bottom - screen.top;
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<PopupSurface> popup(new PopupSurface());
  popup->storage_ = gdi::AllocatePixels(width, height);
  if (!popup->storage_) return nullptr;
  popup->surface_ = gdi::Surface{popup->storage_.get(), width, height, width};
  popup->screen_ = screen;
  display::TopLevelRequest request;
  request.bounds = screen;
  request.decorated = false;
  request.resizable = false;
  request.owner = owner;
  popup->id_ = display::CurrentDisplay().CreateTopLevel(request);
  if (!popup->id_) return nullptr;
  return popup;
}

PopupSurface::~PopupSurface() {
  if (id_) display::CurrentDisplay().DestroyTopLevel(id_);
}

bool PopupSurface::Contains(POINT p) const {
  return p.x >= screen_.left && p.x < screen_.right && p.y >= screen_.top && p.y < screen_.bottom;
}

void PopupSurface::Present() {
  if (!id_) return;
  display::Display& screen = display::CurrentDisplay();
  screen.Present(id_, surface_, RECT{0, 0, surface_.width, surface_.height});
  if (!shown_) {
    shown_ = true;
    screen.SetVisible(id_, true);
  }
}

}  // namespace brisvo::user
