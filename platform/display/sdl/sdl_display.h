// The real display: one native SDL2 window per top-level window.
//
// Pictures go through each window's SDL window surface (software, no GPU needed) and
// are pushed to the screen at once, so a picture presented just before the program
// blocks (the start-up splash) is on screen for the whole wait. Size and position
// changes are reported only when they differ from what the window manager last set.
#pragma once

#include <SDL.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "display/display.h"
#include "kernel/clock.h"

namespace brisvo::display {

class SdlDisplay final : public Display {
 public:
  // Ends the process with a message when no display can be opened.
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SIZE ScreenSize() override;
  RECT WorkArea() override;
  TopLevelId CreateTopLevel(const TopLevelRequest& request) override;
  void DestroyTopLevel(TopLevelId id) override;
  void SetTitle(TopLevelId id, const std::string& title) override;
  void SetIcon(TopLevelId id, const gdi::Surface& picture, gdi::Pixel transparent) override;
  void SetBounds(TopLevelId id, const RECT& bounds) override;
  void SetVisible(TopLevelId id, bool visible) override;
  void Maximize(TopLevelId id) override;
  void Raise(TopLevelId id) override;
  void Present(TopLevelId id, const gdi::Surface& surface, const gdi::RectRegion& damaged) override;
  bool WaitEvent(Event& event, int timeoutMs) override;
  void SetCursor(CursorShape shape) override;
  void ShowCursor(bool visible) override;
  void CapturePointer(bool capture) override;
  POINT PointerPosition() override;
  kernel::Clock& Clock() override { return kernel::HostClock(); }

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
  };
  struct TopLevel {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    TopLevelId owner = 0;
    RECT known{};           // bounds as last set by the window manager or reported to it
    bool visible = false;
    bool presented = false;  // the window surface holds a picture worth showing again
  };

  TopLevel* Find(TopLevelId id);
  TopLevelId IdOf(Uint32 sdlWindowId) const;
  void ShowAgain(TopLevel& window);
  void RaiseOwnedBy(TopLevelId owner);

  // sdl_events.cpp: turns one SDL event into zero or more of ours, queued in pending_.
  void Translate(const SDL_Event& sdlEvent);
  void TranslateWindowEvent(const SDL_WindowEvent& windowEvent);
  void TranslateKey(const SDL_KeyboardEvent& key, bool down);
  void TranslateText(const SDL_TextInputEvent& text);
  void TranslateMouse(const SDL_Event& sdlEvent);
  // sdl_focus_resync.cpp: the key events SDL makes up when the keyboard moves between windows.
  static bool IsFocusLossRelease();
  bool DropsResyncPress(int virtualKey, bool repeat);
  void ReleaseHeldBack();

  std::map<TopLevelId, TopLevel> windows_;
  TopLevelId nextId_ = 1;
  TopLevelId keyboardWindow_ = 0;
  // Input state as of the last event translated (SDL's own state runs ahead of it
  // when several events wait in the queue).
  std::uint32_t modifiers_ = 0;
  std::uint32_t buttonsHeld_ = 0;
  std::deque<Event> pending_;
  // Releases SDL reported as the keyboard left a window: delivered at the next input unless
  // the window that gets the keyboard finds the key still held (then nothing was released).
  std::vector<Event> heldBackReleases_;
  std::array<std::unique_ptr<SDL_Cursor, CursorDeleter>, 4> cursors_;
  // The pointer as our windows last saw it move. SDL's global pointer state is refreshed
  // only by raw input events, which a warped or emulated pointer may not send, so while
  // the pointer is over one of our windows its own motion events are the truth.
  POINT pointerSeen_{0, 0};
  TopLevelId pointerOver_ = 0;
};

}  // namespace brisvo::display
