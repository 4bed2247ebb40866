// The headless screen: windows, z-order, presentation and the composed picture.
#include "display/headless/headless_display.h"

#include <algorithm>
#include <cstddef>

namespace brisvo::display {

// Sizes below 1 are raised to 1, so Snapshot's buffer is never empty; for example (0, -5) gives a
// 1 x 1 screen.
HeadlessDisplay::HeadlessDisplay(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

SIZE HeadlessDisplay::ScreenSize() { return SIZE{width_, height_}; }

RECT HeadlessDisplay::WorkArea() { return RECT{0, 0, width_, height_}; }

// Linear search by id over the z-ordered list. An unknown id, including 0 (ids start at 1), gives
// nullptr. The pointer is only good until windows_ next grows or shrinks.
HeadlessDisplay::TopLevel* HeadlessDisplay::FindWindow(TopLevelId id) {
  auto found = std::find_if(windows_.begin(), windows_.end(), [id](const TopLevel& w) { return w.info.id == id; });
  return found == windows_.end() ? nullptr : &*found;
}

// Reuses the non-const search; nothing is modified through the cast.
const HeadlessDisplay::TopLevel* HeadlessDisplay::FindWindow(TopLevelId id) const {
  return const_cast<HeadlessDisplay*>(this)->FindWindow(id);
}

// A new window goes on top of the order but starts hidden (TopLevelInfo's default), so WindowAt
// and Snapshot ignore it until SetVisible. Ids only grow and are not reused.
TopLevelId HeadlessDisplay::CreateTopLevel(const TopLevelRequest& request) {
  TopLevel window;
  window.info.id = nextId_++;
  window.info.bounds = request.bounds;
  window.info.title = request.title;
  window.info.decorated = request.decorated;
  window.info.resizable = request.resizable;
  window.info.modal = request.modal;
  // An owner id that names no existing window becomes 0. The owner therefore already sits below
  // the appended window, which is the order MoveToTop's single pass relies on.
  window.info.owner = FindWindow(request.owner) ? request.owner : 0;
  windows_.push_back(std::move(window));
  return windows_.back().info.id;
}

// Removing a window also clears it as anyone's owner, drops events queued for it, forgets it as
// the press target, and hands the focus on when it held it.
void HeadlessDisplay::DestroyTopLevel(TopLevelId id) {
  auto found = std::find_if(windows_.begin(), windows_.end(), [id](const TopLevel& w) { return w.info.id == id; });
  if (found == windows_.end()) return;
  windows_.erase(found);
  for (TopLevel& window : windows_) {
    if (window.info.owner == id) window.info.owner = 0;
  }
  std::erase_if(queue_, [id](const Event& e) { return e.window == id; });
  if (pressWindow_ == id) pressWindow_ = 0;
  if (focused_ == id) FocusSomeWindow();
}

void HeadlessDisplay::SetTitle(TopLevelId id, const std::string& title) {
  if (TopLevel* window = FindWindow(id)) window->info.title = title;
}

void HeadlessDisplay::SetIcon(TopLevelId id, const gdi::Surface& picture, gdi::Pixel) {
  // Only whether a usable picture was given is recorded; neither the pixels nor the transparent
  // colour are kept.
  if (TopLevel* window = FindWindow(id)) window->info.hasIcon = picture.pixels && picture.width > 0 && picture.height > 0;
}

// An explicit move or resize ends the maximized state. No Resized event is queued here, unlike
// Maximize and ResizeWindow.
void HeadlessDisplay::SetBounds(TopLevelId id, const RECT& bounds) {
  if (TopLevel* window = FindWindow(id)) {
    window->info.bounds = bounds;
    window->info.maximized = false;
  }
}

void HeadlessDisplay::SetVisible(TopLevelId id, bool visible) {
  TopLevel* window = FindWindow(id);
  // A call that repeats the current state does nothing, so showing an already shown window does
  // not raise it.
  if (!window || window->info.visible == visible) return;
  window->info.visible = visible;
  if (visible) {
    // Showing raises the window and the windows it owns but leaves the focus alone; Raise is what
    // moves the focus.
    MoveToTop(id);
  } else if (focused_ == id) {
    // Focus goes back to the owner (a closed dialog's frame), else to the topmost window.
    const TopLevel* owner = FindWindow(window->info.owner);
    if (owner && owner->info.visible)
      focused_ = owner->info.id;
    else
      FocusSomeWindow();
  }
}

void HeadlessDisplay::Maximize(TopLevelId id) {
  TopLevel* window = FindWindow(id);
  if (!window) return;
  const RECT before = window->info.bounds;
  const RECT area = WorkArea();
  window->info.bounds = area;
  window->info.maximized = true;
  // Only a change of width or height queues Resized; a window already the work area's size is just
  // moved. On a 1024 x 768 screen, bounds {10,10,1034,778} are 1024 x 768, so no event is queued.
  if (before.right - before.left != area.right - area.left || before.bottom - before.top != area.bottom - area.top) {
    Event resized;
    resized.type = Event::Type::Resized;
    resized.window = id;
    resized.width = area.right - area.left;
    resized.height = area.bottom - area.top;
    Queue(resized);
  }
}

// Takes `id` and the windows it owns (directly or not) out of the order, keeping
// their order among themselves, and puts them back on top: owned windows stay above
// their owners.
void HeadlessDisplay::MoveToTop(TopLevelId id) {
  // Bottom to top, every owner comes before what it owns: one pass finds the family.
  std::vector<TopLevelId> group{id};
  // A window joins when its owner is already in the group. Owner 0 never matches, since the group
  // holds only ids of existing windows.
  for (const TopLevel& window : windows_) {
    if (std::find(group.begin(), group.end(), window.info.owner) != group.end()) group.push_back(window.info.id);
  }
  // The windows outside the group keep their order at the bottom and the group follows in its own
  // order, so owners stay below the windows they own.
  std::stable_partition(windows_.begin(), windows_.end(), [&group](const TopLevel& w) {
    return std::find(group.begin(), group.end(), w.info.id) == group.end();
  });
}

// Unlike SetVisible, this gives the focus even to a hidden window; KeyboardTarget then falls back
// to the topmost visible one.
void HeadlessDisplay::Raise(TopLevelId id) {
  if (!FindWindow(id)) return;
  MoveToTop(id);
  focused_ = id;
}

// The focus becomes 0 when no window is shown.
void HeadlessDisplay::FocusSomeWindow() { focused_ = TopmostVisible(); }

void HeadlessDisplay::Present(TopLevelId id, const gdi::Surface& surface, const gdi::RectRegion& damaged) {
  TopLevel* window = FindWindow(id);
  // A missing window or an empty surface leaves the stored picture untouched and counts nothing.
  if (!window || !surface.pixels || surface.width <= 0 || surface.height <= 0) return;
  ScreenImage& image = window->image;
  if (image.width != surface.width || image.height != surface.height) {
    // The surface was resized: keep what overlaps, as a real screen would until repainted.
    ScreenImage resized{surface.width, surface.height,
                        std::vector<gdi::Pixel>(static_cast<std::size_t>(surface.width) * surface.height,
                                                kUnpresentedColour)};
    // Only the overlapping top-left part is copied and the rest starts as kUnpresentedColour.
    // Growing from 100 x 50 to 120 x 40 keeps 100 x 40 pixels. The first presentation starts from
    // an empty image, so everything outside the damage is unpresented.
    const int keepWidth = std::min(image.width, surface.width);
    for (int y = 0; y < std::min(image.height, surface.height); ++y) {
      const gdi::Pixel* from = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
      std::copy(from, from + keepWidth, resized.pixels.data() + static_cast<std::size_t>(y) * resized.width);
    }
    image = std::move(resized);
  }
  // Damage is clipped to the surface before copying; pixels outside it keep what was presented
  // earlier.
  gdi::RectRegion shown = damaged;
  shown.Intersect(RECT{0, 0, surface.width, surface.height});
  for (const RECT& area : shown.Rects()) {
    for (int y = area.top; y < area.bottom; ++y) {
      const gdi::Pixel* from = surface.Row(y) + area.left;
      std::copy(from, from + (area.right - area.left),
                image.pixels.data() + static_cast<std::size_t>(y) * image.width + area.left);
    }
  }
  // The count covers the clipped damage, not the whole surface.
  CountPresented(shown.PixelCount());
}

// Only the info is copied, bottom to top; the pictures are not.
std::vector<TopLevelInfo> HeadlessDisplay::TopLevels() const {
  std::vector<TopLevelInfo> list;
  list.reserve(windows_.size());
  for (const TopLevel& window : windows_) list.push_back(window.info);
  return list;
}

std::optional<TopLevelInfo> HeadlessDisplay::Find(TopLevelId id) const {
  const TopLevel* window = FindWindow(id);
  if (!window) return std::nullopt;
  return window->info;
}

// Walks from the back of windows_, which is the top of the z-order.
TopLevelId HeadlessDisplay::TopmostVisible() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->info.visible) return it->info.id;
  }
  return 0;
}

TopLevelId HeadlessDisplay::WindowAt(int x, int y) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    const RECT& b = it->info.bounds;
    // Bounds are half-open: a window at {0,0,100,100} covers x 0 to 99, and a point at x 100 falls
    // through to windows below.
    if (it->info.visible && x >= b.left && x < b.right && y >= b.top && y < b.bottom) return it->info.id;
  }
  return 0;
}

// Windows are painted bottom to top over the desktop colour, so a higher window overwrites a lower
// one. Parts off the screen are clipped.
ScreenImage HeadlessDisplay::Snapshot() const {
  ScreenImage screen{width_, height_,
                     std::vector<gdi::Pixel>(static_cast<std::size_t>(width_) * height_, kDesktopColour)};
  for (const TopLevel& window : windows_) {
    if (!window.info.visible) continue;
    const RECT& b = window.info.bounds;
    const RECT onScreen = gdi::Intersect(b, RECT{0, 0, width_, height_});
    if (gdi::IsEmpty(onScreen)) continue;
    // The presented picture covers its own size from the window's top-left corner;
    // the rest of the window has never been presented.
    const RECT pictured = gdi::Intersect(onScreen, RECT{b.left, b.top, b.left + window.image.width, b.top + window.image.height});
    for (int y = onScreen.top; y < onScreen.bottom; ++y) {
      gdi::Pixel* row = screen.pixels.data() + static_cast<std::size_t>(y) * width_;
      // The whole on-screen row is unpresented when it lies outside the picture or when the
      // picture does not overlap the screen at all.
      if (y < pictured.top || y >= pictured.bottom || gdi::IsEmpty(pictured)) {
        std::fill(row + onScreen.left, row + onScreen.right, kUnpresentedColour);
        continue;
      }
      std::fill(row + onScreen.left, row + pictured.left, kUnpresentedColour);
      // The source is offset from the window's top-left. A window at left 10, top 20 gives screen
      // row 25, column 15 from picture row 5, column 5.
      const gdi::Pixel* from = window.image.pixels.data() +
                               static_cast<std::size_t>(y - b.top) * window.image.width + (pictured.left - b.left);
      std::copy(from, from + (pictured.right - pictured.left), row + pictured.left);
      std::fill(row + pictured.right, row + onScreen.right, kUnpresentedColour);
    }
  }
  return screen;
}

// Returns a copy of the stored picture; an unknown id gives ScreenImage{}.
ScreenImage HeadlessDisplay::WindowImage(TopLevelId id) const {
  const TopLevel* window = FindWindow(id);
  return window ? window->image : ScreenImage{};
}

void HeadlessDisplay::SetCursor(CursorShape shape) { cursor_ = shape; }

void HeadlessDisplay::ShowCursor(bool visible) { cursorVisible_ = visible; }

void HeadlessDisplay::CapturePointer(bool capture) {
  captured_ = capture;
  // The capture keeps the window the pointer is in (or pressed in) as the target.
  if (capture && !pressWindow_) pressWindow_ = WindowAt(pointer_.x, pointer_.y);
  // Releasing the capture while buttons are still held keeps the press target until MouseUp lifts
  // the last button.
  if (!capture && !buttonsHeld_) pressWindow_ = 0;
}

POINT HeadlessDisplay::PointerPosition() { return pointer_; }

kernel::Clock& HeadlessDisplay::Clock() { return clock_; }

}  // namespace brisvo::display
