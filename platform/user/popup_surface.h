// A popup: an undecorated top-level surface of the display, owned by a window's surface
// so the desktop keeps it above that window, that takes neither the activation nor the
// keyboard. It holds its own pixels; its user draws them and presents. Menus' dropdowns
// and a drop-down list box's open list are popups.
#pragma once

#include <memory>

#include "display/display.h"
#include "gdi/pixel_memory.h"
#include "gdi/surface.h"
#include "win32/types.h"

namespace brisvo::user {

// Where a popup of `size` goes under `anchor` (screen coordinates): below it when `room`
// has space there, above it otherwise, and moved sideways and down to stay inside `room`.
RECT PlaceBelow(SIZE size, const RECT& anchor, const RECT& room);

class PopupSurface {
 public:
  // A hidden popup covering `screen`, above `owner`. Null when the pixels or the
  // display's surface cannot be had.
  static std::unique_ptr<PopupSurface> Create(const RECT& screen, display::TopLevelId owner);
  ~PopupSurface();
  PopupSurface(const PopupSurface&) = delete;
  PopupSurface& operator=(const PopupSurface&) = delete;

  display::TopLevelId displayId() const { return id_; }
  const RECT& screenRect() const { return screen_; }
  const gdi::Surface& surface() const { return surface_; }
  bool Contains(POINT screen) const;
  // The screen point of a pointer event reported in this popup's surface coordinates.
  POINT ToScreen(int x, int y) const { return POINT{screen_.left + x, screen_.top + y}; }

  // Sends the whole surface to the screen; the first call after Create also shows it.
  void Present();

 private:
  PopupSurface() = default;

  display::TopLevelId id_ = 0;
  RECT screen_{0, 0, 0, 0};
  gdi::PixelStorage storage_;
  gdi::Surface surface_;
  bool shown_ = false;
};

}  // namespace brisvo::user
