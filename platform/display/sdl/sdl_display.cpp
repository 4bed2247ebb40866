// The real display's windows: creation, placement, stacking and presentation.
#include "display/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/sdl/text_encoding.h"
#include "display/sdl/x11_errors.h"

namespace brisvo::display {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

int Width(const RECT& r) { return std::max<LONG>(r.right - r.left, 1); }
int Height(const RECT& r) { return std::max<LONG>(r.bottom - r.top, 1); }

RECT RectFromSdl(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

SdlDisplay::SdlDisplay() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");            // Ctrl+C ends the process as usual
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");     // closing is the window manager's call
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");      // the click that activates also counts
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");      // plain window surfaces: no GPU needed
  // Before SDL_Init: SDL chains its own handler to this one and puts it back when it quits.
  IgnoreErrorsOfGoneWindows();
  // Where no desktop's display can be opened SDL would fall back to drawing off screen: a
  // program nobody sees, running on. Only the desktop's drivers, unless the user names one.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "brisvo-viewer: cannot open a display: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() {
  windows_.clear();
  for (auto& cursor : cursors_) cursor.reset();
  SDL_Quit();
}

SIZE SdlDisplay::ScreenSize() {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &bounds);
  return SIZE{bounds.w, bounds.h};
}

RECT SdlDisplay::WorkArea() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    const SIZE screen = ScreenSize();
    return RECT{0, 0, screen.cx, screen.cy};
  }
  return RectFromSdl(usable);
}

SdlDisplay::TopLevel* SdlDisplay::Find(TopLevelId id) {
  auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : &found->second;
}

TopLevelId SdlDisplay::IdOf(Uint32 sdlWindowId) const {
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  if (!window) return 0;
  for (const auto& [id, topLevel] : windows_) {
    if (topLevel.window.get() == window) return id;
  }
  return 0;
}

TopLevelId SdlDisplay::CreateTopLevel(const TopLevelRequest& request) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!request.decorated) flags |= SDL_WINDOW_BORDERLESS;
  if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow(Utf8FromLatin1(request.title).c_str(), request.bounds.left, request.bounds.top, Width(request.bounds),
                       Height(request.bounds), flags));
  if (!window) {
    std::fprintf(stderr, "brisvo-viewer: cannot create a window: %s\n", SDL_GetError());
    return 0;
  }
  TopLevel topLevel;
  if (TopLevel* owner = Find(request.owner)) {
    // On X11 this makes the window transient for its owner: the desktop keeps it above.
    SDL_SetWindowModalFor(window.get(), owner->window.get());
    topLevel.owner = request.owner;
  }
  topLevel.window = std::move(window);
  topLevel.known = request.bounds;
  const TopLevelId id = nextId_++;
  windows_.emplace(id, std::move(topLevel));
  return id;
}

void SdlDisplay::DestroyTopLevel(TopLevelId id) {
  if (!windows_.erase(id)) return;
  for (auto& [other, topLevel] : windows_) {
    if (topLevel.owner == id) topLevel.owner = 0;
  }
  std::erase_if(pending_, [id](const Event& e) { return e.window == id; });
  std::erase_if(heldBackReleases_, [id](const Event& e) { return e.window == id; });
  if (keyboardWindow_ == id) keyboardWindow_ = 0;
}

void SdlDisplay::SetTitle(TopLevelId id, const std::string& title) {
  if (TopLevel* topLevel = Find(id)) SDL_SetWindowTitle(topLevel->window.get(), Utf8FromLatin1(title).c_str());
}

void SdlDisplay::SetIcon(TopLevelId id, const gdi::Surface& picture, gdi::Pixel transparent) {
  TopLevel* topLevel = Find(id);
  if (!topLevel || !picture.pixels || picture.width <= 0 || picture.height <= 0) return;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> icon(
      SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) return;
  // The key colour becomes transparent; everything else opaque.
  for (int y = 0; y < picture.height; ++y) {
    const gdi::Pixel* from = picture.Row(y);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + static_cast<std::ptrdiff_t>(y) * icon->pitch);
    for (int x = 0; x < picture.width; ++x) {
      const gdi::Pixel colour = from[x] & 0x00FFFFFFu;
      to[x] = colour == (transparent & 0x00FFFFFFu) ? 0u : 0xFF000000u | colour;
    }
  }
  SDL_SetWindowIcon(topLevel->window.get(), icon.get());
}

void SdlDisplay::SetBounds(TopLevelId id, const RECT& bounds) {
  TopLevel* topLevel = Find(id);
  if (!topLevel) return;
  SDL_Window* window = topLevel->window.get();
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window);
  topLevel->known = bounds;
  SDL_SetWindowPosition(window, bounds.left, bounds.top);
  SDL_SetWindowSize(window, Width(bounds), Height(bounds));
}

void SdlDisplay::SetVisible(TopLevelId id, bool visible) {
  TopLevel* topLevel = Find(id);
  if (!topLevel || topLevel->visible == visible) return;
  topLevel->visible = visible;
  if (visible) {
    SDL_ShowWindow(topLevel->window.get());
    // Without a desktop window manager SDL gives the keyboard to every window it shows;
    // here only Raise moves it: a dropdown leaves it with the window that had it.
    if (TopLevel* keyboard = Find(keyboardWindow_); keyboard && keyboardWindow_ != id && keyboard->visible)
      SDL_SetWindowInputFocus(keyboard->window.get());
    ShowAgain(*topLevel);
    RaiseOwnedBy(id);
  } else {
    SDL_HideWindow(topLevel->window.get());
    if (keyboardWindow_ == id) {
      // A bare X server leaves the focus nowhere: hand it back to the owner.
      keyboardWindow_ = 0;
      TopLevel* owner = Find(topLevel->owner);
      if (owner && owner->visible) {
        SDL_SetWindowInputFocus(owner->window.get());
        keyboardWindow_ = topLevel->owner;
      }
    }
  }
}

// A window that was hidden or covered shows the last picture presented to it.
void SdlDisplay::ShowAgain(TopLevel& topLevel) {
  if (topLevel.presented && topLevel.visible) SDL_UpdateWindowSurface(topLevel.window.get());
}

void SdlDisplay::Maximize(TopLevelId id) {
  TopLevel* topLevel = Find(id);
  if (!topLevel) return;
  SDL_Window* window = topLevel->window.get();
  // Fill the usable area ourselves first: without a desktop window manager (a bare X
  // server) maximising does nothing; with one, it settles the final size. Either way
  // the new size comes back as a Resized event.
  int index = SDL_GetWindowDisplayIndex(window);
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    SDL_SetWindowPosition(window, usable.x, usable.y);
    SDL_SetWindowSize(window, usable.w, usable.h);
  }
  SDL_MaximizeWindow(window);
}

void SdlDisplay::RaiseOwnedBy(TopLevelId owner) {
  for (auto& [id, topLevel] : windows_) {  // ids grow: creation order
    if (topLevel.owner != owner || id == owner) continue;
    if (topLevel.visible) {
      SDL_RaiseWindow(topLevel.window.get());
      ShowAgain(topLevel);
    }
    RaiseOwnedBy(id);
  }
}

void SdlDisplay::Raise(TopLevelId id) {
  TopLevel* topLevel = Find(id);
  if (!topLevel) return;
  keyboardWindow_ = id;
  if (!topLevel->visible) return;
  SDL_RaiseWindow(topLevel->window.get());
  SDL_SetWindowInputFocus(topLevel->window.get());
  // Without a compositor the uncovered part shows what covered it until repainted;
  // the program may not handle events for a while, so put the picture back now.
  ShowAgain(*topLevel);
  RaiseOwnedBy(id);
}

void SdlDisplay::Present(TopLevelId id, const gdi::Surface& surface, const gdi::RectRegion& damaged) {
  TopLevel* topLevel = Find(id);
  if (!topLevel || !surface.pixels) return;
  SDL_Window* window = topLevel->window.get();
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  gdi::RectRegion shown = damaged;
  shown.Intersect(RECT{0, 0, std::min(surface.width, target->w), std::min(surface.height, target->h)});
  if (shown.Empty()) return;

  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const int bytesPerPixel = target->format->BytesPerPixel;
  std::vector<SDL_Rect> rects;
  rects.reserve(shown.Rects().size());
  for (const RECT& area : shown.Rects()) {
    const void* from = surface.Row(area.top) + area.left;
    void* to = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(area.top) * target->pitch +
               static_cast<std::ptrdiff_t>(area.left) * bytesPerPixel;
    // 0x00RRGGBB words are SDL's RGB888; a window surface of that format is a plain copy.
    SDL_ConvertPixels(area.right - area.left, area.bottom - area.top, SDL_PIXELFORMAT_RGB888, from,
                      static_cast<int>(surface.stride * static_cast<std::ptrdiff_t>(sizeof(gdi::Pixel))),
                      target->format->format, to, target->pitch);
    rects.push_back(SDL_Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  // Only the damaged rectangles travel to the X server.
  SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  CountPresented(shown.PixelCount());
  topLevel->presented = true;
}

void SdlDisplay::SetCursor(CursorShape shape) {
  static constexpr SDL_SystemCursor kSystemCursors[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                        SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM};
  const auto index = static_cast<std::size_t>(shape);
  if (index >= cursors_.size()) return;
  if (!cursors_[index]) cursors_[index].reset(SDL_CreateSystemCursor(kSystemCursors[index]));
  if (cursors_[index]) SDL_SetCursor(cursors_[index].get());
}

void SdlDisplay::ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlDisplay::CapturePointer(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

POINT SdlDisplay::PointerPosition() {
  if (pointerOver_ && Find(pointerOver_)) return pointerSeen_;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

}  // namespace brisvo::display
