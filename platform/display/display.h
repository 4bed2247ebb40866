// The display seam: everything the window manager asks of the screen.
//
// The window manager composes each top-level window (menu bar, client areas, children,
// scroll bars) into that window's backing surface; the display shows those surfaces,
// reports input, keeps the cursor and the pointer capture, and waits with a timeout.
// Two implementations: `sdl` (real windows) and `headless` (a virtual screen for tests).
// The executable links exactly one of them, which defines CreateDisplay().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "kernel/clock.h"
#include "win32/types.h"

namespace brisvo::display {

using TopLevelId = std::uint32_t;  // 0 is never a valid id

enum class CursorShape : std::uint8_t { Arrow, Wait, Cross, IBeam };

// Modifier bits reported with key and mouse events.
enum Modifier : std::uint32_t { kShift = 1, kControl = 2, kAlt = 4 };

struct Event {
  enum class Type : std::uint8_t {
    None,
    KeyDown,      // virtualKey, modifiers, repeat
    KeyUp,        // virtualKey, modifiers
    Character,    // character (one single-byte character produced by typing)
    MouseMove,    // window, x, y (top-level surface coordinates), modifiers, buttons
    MouseDown,    // window, x, y, button (1 left, 2 middle, 3 right), clicks (2 = double)
    MouseUp,      // window, x, y, button
    MouseWheel,   // window, x, y, wheel (positive away from the user)
    CloseRequest, // window: the close box or the desktop's close
    Resized,      // window, width, height: the desktop resized or maximised the window
    Moved,        // window, x, y: new screen position
    Exposed,      // window: contents lost, present again
    FocusGained,  // window
    FocusLost,    // window
    Quit,         // the display is going away
  };
  Type type = Type::None;
  TopLevelId window = 0;
  int virtualKey = 0;
  std::uint32_t modifiers = 0;
  bool repeat = false;
  char character = 0;
  int x = 0;
  int y = 0;
  int button = 0;
  int clicks = 1;
  std::uint32_t buttons = 0;  // MK_LBUTTON etc. held during a move
  int wheel = 0;
  int width = 0;
  int height = 0;
};

struct TopLevelRequest {
  RECT bounds{};             // screen coordinates of the surface (no desktop decoration counted)
  std::string title;
  bool decorated = true;     // title bar and border from the desktop; false for popups (splash)
  bool resizable = true;
  TopLevelId owner = 0;      // dialogs and message boxes stay above their owner
  bool modal = false;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual SIZE ScreenSize() = 0;
  // The part of the screen a maximised window fills.
  virtual RECT WorkArea() = 0;

  virtual TopLevelId CreateTopLevel(const TopLevelRequest& request) = 0;
  virtual void DestroyTopLevel(TopLevelId id) = 0;
  virtual void SetTitle(TopLevelId id, const std::string& title) = 0;
  // An icon picture (0x00RRGGBB, with `transparent` as the key colour).
  virtual void SetIcon(TopLevelId id, const gdi::Surface& picture, gdi::Pixel transparent) = 0;
  virtual void SetBounds(TopLevelId id, const RECT& bounds) = 0;
  virtual void SetVisible(TopLevelId id, bool visible) = 0;
  virtual void Maximize(TopLevelId id) = 0;
  virtual void Raise(TopLevelId id) = 0;  // to the top of the z-order, with the keyboard focus

  // Shows `surface` (the window's whole backing store, its size the window's) where it
  // changed: only the rectangles of `damaged` are sent to the screen.
  virtual void Present(TopLevelId id, const gdi::Surface& surface, const gdi::RectRegion& damaged) = 0;

  // How many pixels presentations have sent to the screen since the display was made.
  // Tests and benchmarks read it before and after a step to see what the step sent.
  std::int64_t PresentedPixelCount() const { return presentedPixels_; }

  // Waits at most `timeoutMs` (negative: without limit) for the next event.
  virtual bool WaitEvent(Event& event, int timeoutMs) = 0;

  virtual void SetCursor(CursorShape shape) = 0;
  virtual void ShowCursor(bool visible) = 0;
  virtual void CapturePointer(bool capture) = 0;
  virtual POINT PointerPosition() = 0;  // screen coordinates

  // The clock Sleep and GetTickCount use while this display is current.
  virtual kernel::Clock& Clock() = 0;

 protected:
  void CountPresented(std::int64_t pixels) { presentedPixels_ += pixels; }

 private:
  std::int64_t presentedPixels_ = 0;
};

// Defined by the linked implementation (sdl or headless).
std::unique_ptr<Display> CreateDisplay();

// The process's display, created on first use; its clock becomes the kernel's clock.
Display& CurrentDisplay();

// Replaces the process's display (null: none until the next CurrentDisplay()), moving
// the kernel's clock with it. For tests that want a fresh screen.
void SetCurrentDisplay(std::unique_ptr<Display> display);
void ResetCurrentDisplay();

}  // namespace brisvo::display
