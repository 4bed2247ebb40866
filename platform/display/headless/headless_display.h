// The headless display: a virtual screen in memory for tests and tools.
//
// Top-level windows are kept in z-order; Present stores a copy of what was presented,
// so Snapshot shows the screen as a real one would. Input is whatever a test injects.
// Time is virtual: Sleep and timed waits advance it at once.
//
// Scripting a whole program: SetIdleHandler installs a step function called each time
// the program waits for input (WaitEvent finds nothing queued and would block). The
// step injects input and returns true to go on, false when the script is done. Once
// the script is done (or when no handler is set and the wait has no time limit) and
// nothing is queued, WaitEvent reports a Quit event, and keeps reporting it: the window
// manager ends its message and modal loops on Quit, so the program runs to its end.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "display/headless/screen_image.h"
#include "display/headless/virtual_clock.h"

namespace brisvo::display {

struct TopLevelInfo {
  TopLevelId id = 0;
  RECT bounds{};
  std::string title;
  bool visible = false;
  bool decorated = true;
  bool resizable = true;
  bool modal = false;
  bool maximized = false;
  bool hasIcon = false;
  TopLevelId owner = 0;
};

// Why WaitEvent started reporting Quit.
enum class QuitCause : std::uint8_t {
  None,
  ScriptEnded,  // the idle handler returned false
  NoScript,     // no idle handler and a wait without limit
  IdleGuard,    // kIdleGuard waits in a row with nothing injected
};

class HeadlessDisplay final : public Display {
 public:
  static constexpr int kDefaultWidth = 1024;
  static constexpr int kDefaultHeight = 768;
  static constexpr gdi::Pixel kDesktopColour = 0x008080;     // where no window is
  static constexpr gdi::Pixel kUnpresentedColour = 0x000000;  // window parts never presented
  static constexpr int kIdleGuard = 100000;

  explicit HeadlessDisplay(int width = kDefaultWidth, int height = kDefaultHeight);

  // ---- Display ----
  SIZE ScreenSize() override;
  RECT WorkArea() override;
  TopLevelId CreateTopLevel(const TopLevelRequest& request) override;
  void DestroyTopLevel(TopLevelId id) override;
  void SetTitle(TopLevelId id, const std::string& title) override;
  void SetIcon(TopLevelId id, const gdi::Surface& picture, gdi::Pixel transparent) override;
  void SetBounds(TopLevelId id, const RECT& bounds) override;
  // Showing a hidden window puts it on top, as mapping a window does on a desktop.
  void SetVisible(TopLevelId id, bool visible) override;
  // Fills the work area; when that changes the size, a Resized event follows.
  void Maximize(TopLevelId id) override;
  // To the top with the keyboard focus; windows it owns come along above it.
  void Raise(TopLevelId id) override;
  void Present(TopLevelId id, const gdi::Surface& surface, const gdi::RectRegion& damaged) override;
  // Queued events first. With nothing queued: a zero timeout returns false at once;
  // otherwise the idle handler runs (see above); if it injects nothing, a timed wait
  // lets its time pass on the virtual clock and returns false.
  bool WaitEvent(Event& event, int timeoutMs) override;
  void SetCursor(CursorShape shape) override;
  void ShowCursor(bool visible) override;
  void CapturePointer(bool capture) override;
  POINT PointerPosition() override;
  kernel::Clock& Clock() override;

  // ---- Input a test injects (queued in order; nothing is delivered until WaitEvent) ----
  void Inject(const Event& event);
  // Key events go to the window with the keyboard focus (the last raised), or to the
  // topmost shown window when that one is hidden or gone.
  void KeyDown(int virtualKey, std::uint32_t modifiers = 0, bool repeat = false);
  void KeyUp(int virtualKey, std::uint32_t modifiers = 0);
  void Character(char character);
  // KeyDown, the Character the key types (none with Ctrl or Alt held), KeyUp.
  void PressKey(int virtualKey, std::uint32_t modifiers = 0);
  // PressKey for each character on a US keyboard (Shift where needed); a character no
  // key types is sent as a Character event alone.
  void TypeText(std::string_view text);
  // Mouse input at screen points. Each goes to the topmost visible window under the
  // point, in that window's surface coordinates; while a button is held or the pointer
  // is captured it goes to the window the press began in. False when no window gets it.
  // A press or release away from the last pointer position is preceded by a MouseMove.
  bool MouseMove(int x, int y, std::uint32_t modifiers = 0);
  bool MouseDown(int x, int y, int button = 1, std::uint32_t modifiers = 0);
  bool MouseUp(int x, int y, int button = 1, std::uint32_t modifiers = 0);
  bool Click(int x, int y, int button = 1, std::uint32_t modifiers = 0);        // Move, Down, Up
  bool DoubleClick(int x, int y, int button = 1, std::uint32_t modifiers = 0);  // ... Down (2), Up
  bool Wheel(int x, int y, int notches, std::uint32_t modifiers = 0);
  void RequestClose(TopLevelId id);
  // The desktop resizes the window: new bounds (same top-left) and a Resized event.
  void ResizeWindow(TopLevelId id, int width, int height);
  std::size_t PendingEvents() const { return queue_.size(); }
  void DiscardEvents() { queue_.clear(); }

  // ---- What the screen shows ----
  std::vector<TopLevelInfo> TopLevels() const;  // bottom to top, hidden ones included
  std::optional<TopLevelInfo> Find(TopLevelId id) const;
  TopLevelId TopmostVisible() const;  // 0 when no window is shown
  TopLevelId WindowAt(int x, int y) const;  // topmost visible window there, or 0
  TopLevelId Focused() const { return focused_; }
  ScreenImage Snapshot() const;
  // What the window last presented, at its surface's size (empty when never presented).
  ScreenImage WindowImage(TopLevelId id) const;
  bool SavePpm(const std::string& path) const { return WritePpm(path, Snapshot()); }
  bool SavePng(const std::string& path) const { return WritePng(path, Snapshot()); }
  CursorShape CurrentCursor() const { return cursor_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool PointerCaptured() const { return captured_; }
  std::uint32_t Now() const { return clock_.Now(); }

  // ---- Script ----
  // Installing a handler (or none) also clears an earlier Quit state. A step may
  // install the next handler; it takes over once the step returns.
  void SetIdleHandler(std::function<bool()> handler);
  void ClearQuit();
  bool Quitting() const { return quitCause_ != QuitCause::None; }
  QuitCause WhyQuit() const { return quitCause_; }
  int IdleCalls() const { return idleCalls_; }  // handler runs since it was installed

 private:
  struct TopLevel {
    TopLevelInfo info;
    ScreenImage image;
  };

  TopLevel* FindWindow(TopLevelId id);
  const TopLevel* FindWindow(TopLevelId id) const;
  void MoveToTop(TopLevelId id);
  void FocusSomeWindow();
  void Quit(QuitCause cause) { quitCause_ = cause; }
  void Queue(const Event& event);
  TopLevelId MouseTarget(int x, int y) const;
  TopLevelId KeyboardTarget() const;
  Event MouseEvent(Event::Type type, TopLevelId target, int x, int y, std::uint32_t modifiers) const;
  void RunIdleHandler();

  int width_;
  int height_;
  std::vector<TopLevel> windows_;  // bottom to top
  TopLevelId nextId_ = 1;
  TopLevelId focused_ = 0;

  std::deque<Event> queue_;
  VirtualClock clock_;

  CursorShape cursor_ = CursorShape::Arrow;
  bool cursorVisible_ = true;
  bool captured_ = false;
  POINT pointer_{0, 0};
  std::uint32_t buttonsHeld_ = 0;  // MK_LBUTTON and the like
  TopLevelId pressWindow_ = 0;     // where the held buttons went down

  std::function<bool()> idleHandler_;
  std::function<bool()> nextIdleHandler_;  // installed by a running step
  bool replaceIdleHandler_ = false;
  bool inIdleHandler_ = false;
  bool scriptEnded_ = false;
  int idleStreak_ = 0;
  int idleCalls_ = 0;
  QuitCause quitCause_ = QuitCause::None;
};

// The process's display as the headless one, created (1024 x 768) on first use.
// Aborts when the current display is not headless: tests link this display only.
HeadlessDisplay& Headless();

// Replaces the process's display with a fresh headless screen of the given size.
HeadlessDisplay& ResetHeadless(int width = HeadlessDisplay::kDefaultWidth,
                               int height = HeadlessDisplay::kDefaultHeight);

}  // namespace brisvo::display
