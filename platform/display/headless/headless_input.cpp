// The headless screen's input: what tests inject, and the wait that reads it.
#include <algorithm>
#include <utility>

#include "display/headless/headless_display.h"
#include "display/headless/key_characters.h"
#include "win32/user.h"

namespace brisvo::display {
namespace {

constexpr std::uint32_t kMiddleButtonHeld = 0x0010;  // MK_MBUTTON

// Buttons 1, 2 and 3 map to their held bits. Any other number gives 0, so it neither sets nor
// clears anything in buttonsHeld_.
std::uint32_t ButtonBit(int button) {
  switch (button) {
    case 1: return MK_LBUTTON;
    case 2: return kMiddleButtonHeld;
    case 3: return MK_RBUTTON;
    default: return 0;
  }
}

// Clears the re-entry flag however the handler leaves.
class HandlerRun {
 public:
  explicit HandlerRun(bool& flag) : flag_(flag) { flag_ = true; }
  ~HandlerRun() { flag_ = false; }
  // Copying is disabled so that exactly one object resets the flag.
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void HeadlessDisplay::Queue(const Event& event) {
  queue_.push_back(event);
  // Any queued event restarts the idle streak, so the guard counts only consecutive waits in which
  // nothing was injected.
  idleStreak_ = 0;
}

void HeadlessDisplay::Inject(const Event& event) { Queue(event); }

TopLevelId HeadlessDisplay::KeyboardTarget() const {
  const TopLevel* window = FindWindow(focused_);
  // A hidden or destroyed focus falls back to the topmost shown window. With none shown the result
  // is 0, and key events are still queued with window 0.
  return window && window->info.visible ? focused_ : TopmostVisible();
}

void HeadlessDisplay::KeyDown(int virtualKey, std::uint32_t modifiers, bool repeat) {
  Event event;
  event.type = Event::Type::KeyDown;
  event.window = KeyboardTarget();
  event.virtualKey = virtualKey;
  event.modifiers = modifiers;
  event.repeat = repeat;
  Queue(event);
}

void HeadlessDisplay::KeyUp(int virtualKey, std::uint32_t modifiers) {
  Event event;
  event.type = Event::Type::KeyUp;
  event.window = KeyboardTarget();
  event.virtualKey = virtualKey;
  event.modifiers = modifiers;
  Queue(event);
}

void HeadlessDisplay::Character(char character) {
  Event event;
  event.type = Event::Type::Character;
  event.window = KeyboardTarget();
  event.character = character;
  Queue(event);
}

void HeadlessDisplay::PressKey(int virtualKey, std::uint32_t modifiers) {
  KeyDown(virtualKey, modifiers);
  // For example, key 'A' with kShift types 'A' and without it 'a'. With Ctrl held nothing is
  // typed, so only KeyDown and KeyUp are queued.
  if (char typed = CharacterForKey(virtualKey, modifiers)) Character(typed);
  KeyUp(virtualKey, modifiers);
}

void HeadlessDisplay::TypeText(std::string_view text) {
  for (char c : text) {
    // '@' maps to the '2' key with Shift and becomes KeyDown, Character '@', KeyUp.
    const KeyStroke stroke = KeyForCharacter(c);
    if (stroke.virtualKey)
      PressKey(stroke.virtualKey, stroke.shift ? std::uint32_t{kShift} : 0u);
    else
      Character(c);
  }
}

TopLevelId HeadlessDisplay::MouseTarget(int x, int y) const {
  // While a button is held or the pointer is captured, events stay with the press window even
  // outside it, as long as that window still exists.
  if ((buttonsHeld_ || captured_) && FindWindow(pressWindow_)) return pressWindow_;
  return WindowAt(x, y);
}

Event HeadlessDisplay::MouseEvent(Event::Type type, TopLevelId target, int x, int y, std::uint32_t modifiers) const {
  Event event;
  event.type = type;
  event.window = target;
  // Callers pass only a nonzero MouseTarget result, which always names an existing window.
  const RECT& bounds = FindWindow(target)->info.bounds;
  // Coordinates become window-relative: the point (150, 120) on a window at left 100, top 100 is
  // reported as (50, 20).
  event.x = x - bounds.left;
  event.y = y - bounds.top;
  event.modifiers = modifiers;
  // A MouseDown already includes its own button here, while a MouseUp no longer does.
  event.buttons = buttonsHeld_;
  return event;
}

bool HeadlessDisplay::MouseMove(int x, int y, std::uint32_t modifiers) {
  // The pointer moves even when no window receives the move.
  pointer_ = POINT{x, y};
  const TopLevelId target = MouseTarget(x, y);
  if (!target) return false;
  Queue(MouseEvent(Event::Type::MouseMove, target, x, y, modifiers));
  return true;
}

bool HeadlessDisplay::MouseDown(int x, int y, int button, std::uint32_t modifiers) {
  // The move keeps the program's idea of the pointer in step with the press; its own result is
  // ignored.
  if (pointer_.x != x || pointer_.y != y) MouseMove(x, y, modifiers);
  pointer_ = POINT{x, y};
  const TopLevelId target = MouseTarget(x, y);
  if (!target) return false;
  // The first button down fixes the press target when the pointer is not captured; later buttons
  // keep it.
  if (!buttonsHeld_ && !captured_) pressWindow_ = target;
  buttonsHeld_ |= ButtonBit(button);
  Event event = MouseEvent(Event::Type::MouseDown, target, x, y, modifiers);
  event.button = button;
  Queue(event);
  return true;
}

bool HeadlessDisplay::MouseUp(int x, int y, int button, std::uint32_t modifiers) {
  if (pointer_.x != x || pointer_.y != y) MouseMove(x, y, modifiers);
  pointer_ = POINT{x, y};
  // The target is chosen while the button still counts as held, so the release goes to the press
  // window. The button is cleared even when no window takes the event.
  const TopLevelId target = MouseTarget(x, y);
  buttonsHeld_ &= ~ButtonBit(button);
  if (!buttonsHeld_ && !captured_) pressWindow_ = 0;
  if (!target) return false;
  Event event = MouseEvent(Event::Type::MouseUp, target, x, y, modifiers);
  event.button = button;
  Queue(event);
  return true;
}

bool HeadlessDisplay::Click(int x, int y, int button, std::uint32_t modifiers) {
  if (!MouseTarget(x, y)) {
    pointer_ = POINT{x, y};
    return false;
  }
  // Moving first means the Down and Up that follow see no position change, so a click queues
  // exactly Move, Down, Up.
  MouseMove(x, y, modifiers);
  MouseDown(x, y, button, modifiers);
  return MouseUp(x, y, button, modifiers);
}

bool HeadlessDisplay::DoubleClick(int x, int y, int button, std::uint32_t modifiers) {
  if (!Click(x, y, button, modifiers)) return false;
  MouseDown(x, y, button, modifiers);
  // The press at the same point adds no move, so the last queued event is that press, now marked
  // as the second click.
  queue_.back().clicks = 2;
  return MouseUp(x, y, button, modifiers);
}

bool HeadlessDisplay::Wheel(int x, int y, int notches, std::uint32_t modifiers) {
  if (pointer_.x != x || pointer_.y != y) MouseMove(x, y, modifiers);
  const TopLevelId target = MouseTarget(x, y);
  if (!target) return false;
  // The notches are passed on unchanged, sign included, and any held buttons go along.
  Event event = MouseEvent(Event::Type::MouseWheel, target, x, y, modifiers);
  event.wheel = notches;
  Queue(event);
  return true;
}

// The window is not removed here; only a CloseRequest event is queued.
void HeadlessDisplay::RequestClose(TopLevelId id) {
  if (!FindWindow(id)) return;
  Event event;
  event.type = Event::Type::CloseRequest;
  event.window = id;
  Queue(event);
}

void HeadlessDisplay::ResizeWindow(TopLevelId id, int width, int height) {
  TopLevel* window = FindWindow(id);
  if (!window) return;
  // Negative sizes become 0. Resized is queued even when the size stays the same, unlike Maximize.
  width = std::max(width, 0);
  height = std::max(height, 0);
  RECT& bounds = window->info.bounds;
  bounds.right = bounds.left + width;
  bounds.bottom = bounds.top + height;
  window->info.maximized = false;
  Event event;
  event.type = Event::Type::Resized;
  event.window = id;
  event.width = width;
  event.height = height;
  Queue(event);
}

void HeadlessDisplay::SetIdleHandler(std::function<bool()> handler) {
  if (inIdleHandler_) {
    // A step installing the next script: the running one must outlive its own call.
    nextIdleHandler_ = std::move(handler);
    replaceIdleHandler_ = true;
    return;
  }
  idleHandler_ = std::move(handler);
  // A handler installed from outside starts a fresh script with its call count, quit state and
  // idle streak reset.
  idleCalls_ = 0;
  ClearQuit();
}

void HeadlessDisplay::ClearQuit() {
  quitCause_ = QuitCause::None;
  scriptEnded_ = false;
  idleStreak_ = 0;
}

// Runs one script step.
void HeadlessDisplay::RunIdleHandler() {
  bool goOn = false;
  {
    // While the flag is set, a WaitEvent made by the step reads only the queue, and SetIdleHandler
    // only records the replacement.
    HandlerRun run(inIdleHandler_);
    goOn = idleHandler_();
  }
  ++idleCalls_;
  // Returning false only marks the end; WaitEvent turns it into Quit once the queue is empty.
  if (!goOn) scriptEnded_ = true;
  if (replaceIdleHandler_) {
    replaceIdleHandler_ = false;
    // The swap goes through SetIdleHandler with the flag cleared, which also clears scriptEnded_.
    // A step that returns false but installs a successor therefore lets the successor run.
    SetIdleHandler(std::exchange(nextIdleHandler_, nullptr));
  }
}

bool HeadlessDisplay::WaitEvent(Event& event, int timeoutMs) {
  for (;;) {
    // Quit is checked before the queue, so once quitting, events still queued are never read.
    if (quitCause_ != QuitCause::None) {
      event = Event{};
      event.type = Event::Type::Quit;
      return true;
    }
    if (!queue_.empty()) {
      event = queue_.front();
      queue_.pop_front();
      return true;
    }
    // A zero timeout is a poll: it never runs the script or moves the clock.
    if (timeoutMs == 0) return false;
    // A wait from inside a script step sees only what is queued: the step is not re-run.
    if (inIdleHandler_) {
      if (timeoutMs > 0) clock_.Advance(static_cast<std::uint32_t>(timeoutMs));
      return false;
    }
    // Each turn that reaches here with nothing queued adds one. More than kIdleGuard in a row ends
    // the run, so an unlimited wait whose script never injects cannot loop forever.
    if (++idleStreak_ > kIdleGuard) {
      Quit(QuitCause::IdleGuard);
      continue;
    }
    if (scriptEnded_) {
      Quit(QuitCause::ScriptEnded);
      continue;
    }
    if (idleHandler_) {
      RunIdleHandler();
      // Input from the step, or the step ending the script, sends the loop back to read the queue
      // or report Quit.
      if (!queue_.empty() || scriptEnded_) continue;
    } else if (timeoutMs < 0) {
      Quit(QuitCause::NoScript);
      continue;
    }
    // Nothing to read: a timed wait lets its time pass; a wait without limit asks the
    // script again (bounded by the guard).
    if (timeoutMs > 0) {
      clock_.Advance(static_cast<std::uint32_t>(timeoutMs));
      return false;
    }
  }
}

}  // namespace brisvo::display
