// The real display's input: SDL events in the platform's terms, and the wait for them.
#include "display/sdl/sdl_display.h"
#include "display/sdl/sdl_keys.h"
#include "display/sdl/text_encoding.h"
#include "win32/user.h"

namespace brisvo::display {
namespace {

constexpr std::uint32_t kMiddleButtonHeld = 0x0010;  // MK_MBUTTON

// Only left, right and middle map to held-button bits; other SDL buttons are dropped.
std::uint32_t ButtonsHeld(Uint32 state) {
  std::uint32_t buttons = 0;
  if (state & SDL_BUTTON_LMASK) buttons |= MK_LBUTTON;
  if (state & SDL_BUTTON_RMASK) buttons |= MK_RBUTTON;
  if (state & SDL_BUTTON_MMASK) buttons |= kMiddleButtonHeld;
  return buttons;
}

// All fields other than type and window keep Event's defaults.
Event Make(Event::Type type, TopLevelId window) {
  Event event;
  event.type = type;
  event.window = window;
  return event;
}

}  // namespace

// Events for windows not in windows_ are ignored: IdOf gives 0, and no window has id 0. Size and
// position are reported only when they differ from `known`. SetBounds updates `known` itself, so
// the program's own changes are not echoed back.
void SdlDisplay::TranslateWindowEvent(const SDL_WindowEvent& windowEvent) {
  const TopLevelId id = IdOf(windowEvent.windowID);
  TopLevel* topLevel = Find(id);
  if (!topLevel) return;
  RECT& known = topLevel->known;
  switch (windowEvent.event) {
    case SDL_WINDOWEVENT_CLOSE:
      pending_.push_back(Make(Event::Type::CloseRequest, id));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A resize keeps the top-left corner. With known {10,20,110,220}, a 200x100 resize gives
      // known {10,20,210,120} and Resized 200x100.
      if (windowEvent.data1 != known.right - known.left || windowEvent.data2 != known.bottom - known.top) {
        known.right = known.left + windowEvent.data1;
        known.bottom = known.top + windowEvent.data2;
        Event event = Make(Event::Type::Resized, id);
        event.width = windowEvent.data1;
        event.height = windowEvent.data2;
        pending_.push_back(event);
      }
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (windowEvent.data1 != known.left || windowEvent.data2 != known.top) {
        // A move keeps the known width and height.
        known = RECT{windowEvent.data1, windowEvent.data2, windowEvent.data1 + (known.right - known.left),
                     windowEvent.data2 + (known.bottom - known.top)};
        Event event = Make(Event::Type::Moved, id);
        event.x = windowEvent.data1;
        event.y = windowEvent.data2;
        pending_.push_back(event);
      }
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The last presented picture is pushed back at once, before the program gets round to
      // repainting.
      ShowAgain(*topLevel);
      pending_.push_back(Make(Event::Type::Exposed, id));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Key and text events that name no window of ours go to this window.
      keyboardWindow_ = id;
      pending_.push_back(Make(Event::Type::FocusGained, id));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pending_.push_back(Make(Event::Type::FocusLost, id));
      break;
    // PointerPosition trusts pointerSeen_ only while pointerOver_ names a live window.
    case SDL_WINDOWEVENT_ENTER:
      pointerOver_ = id;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (pointerOver_ == id) pointerOver_ = 0;
      break;
    default:
      break;
  }
}

void SdlDisplay::TranslateKey(const SDL_KeyboardEvent& key, bool down) {
  const int virtualKey = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
  // Keys with no virtual key queue nothing but still update modifiers_, which later text and mouse
  // events read.
  if (!virtualKey) {
    modifiers_ = ModifiersFromSdl(key.keysym.mod);
    return;
  }
  TopLevelId id = IdOf(key.windowID);
  if (!id) id = keyboardWindow_;
  Event event = Make(down ? Event::Type::KeyDown : Event::Type::KeyUp, id);
  event.virtualKey = virtualKey;
  event.modifiers = ModifiersFromSdl(key.keysym.mod);
  event.repeat = key.repeat != 0;
  // A release followed only by more releases and then a focus loss is held back. A later press of
  // the same key drops both.
  if (!down && IsFocusLossRelease()) {
    heldBackReleases_.push_back(event);
    return;
  }
  // A dropped resync press still refreshes modifiers_ so later text filtering sees the held state.
  if (down && DropsResyncPress(virtualKey, event.repeat)) {
    modifiers_ = event.modifiers;
    return;
  }
  // Releases still held back are delivered before this event, keeping key order.
  ReleaseHeldBack();
  modifiers_ = event.modifiers;
  pending_.push_back(event);
  if (!down) return;
  // Only presses produce a character here; printable text arrives separately through
  // TranslateText.
  if (char typed = ControlCharacterForKey(virtualKey, event.modifiers)) {
    Event character = Make(Event::Type::Character, id);
    character.character = typed;
    pending_.push_back(character);
  }
}

void SdlDisplay::TranslateText(const SDL_TextInputEvent& text) {
  // Uses modifiers_ as of the last translated key, not SDL's live state.
  ReleaseHeldBack();
  // With Ctrl or Alt held a key is a command, not typing.
  if (modifiers_ & (kControl | kAlt)) return;
  TopLevelId id = IdOf(text.windowID);
  if (!id) id = keyboardWindow_;
  for (char c : Latin1FromUtf8(text.text)) {
    Event event = Make(Event::Type::Character, id);
    event.character = c;
    pending_.push_back(event);
  }
}

void SdlDisplay::TranslateMouse(const SDL_Event& sdlEvent) {
  ReleaseHeldBack();
  // Mouse events carry the modifiers as of the last translated key.
  const std::uint32_t modifiers = modifiers_;
  switch (sdlEvent.type) {
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = sdlEvent.motion;
      Event event = Make(Event::Type::MouseMove, IdOf(motion.windowID));
      // Motion over windows that are not ours is dropped.
      if (!event.window) return;
      event.x = motion.x;
      event.y = motion.y;
      if (const TopLevel* over = Find(event.window)) {
        pointerOver_ = event.window;
        // Window coordinates plus the window's known origin: known.left 100 and motion.x 5 give
        // screen x 105.
        pointerSeen_ = POINT{over->known.left + motion.x, over->known.top + motion.y};
      }
      // Motion replaces the whole held-button set from SDL's state.
      buttonsHeld_ = ButtonsHeld(motion.state);
      event.buttons = buttonsHeld_;
      event.modifiers = modifiers;
      pending_.push_back(event);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = sdlEvent.button;
      if (button.button < SDL_BUTTON_LEFT || button.button > SDL_BUTTON_RIGHT) return;
      const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
      const std::uint32_t bit = ButtonsHeld(SDL_BUTTON(button.button));
      // The held set changes before the window check, so a press outside our windows is still
      // remembered.
      buttonsHeld_ = down ? (buttonsHeld_ | bit) : (buttonsHeld_ & ~bit);
      Event event = Make(down ? Event::Type::MouseDown : Event::Type::MouseUp, IdOf(button.windowID));
      if (!event.window) return;
      event.x = button.x;
      event.y = button.y;
      event.button = button.button;  // SDL numbers them 1 left, 2 middle, 3 right, as we do
      // Every second press of a run is a double click; the third starts a new pair.
      event.clicks = (down && button.clicks >= 2 && button.clicks % 2 == 0) ? 2 : 1;
      event.buttons = buttonsHeld_;
      event.modifiers = modifiers;
      pending_.push_back(event);
      return;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& wheel = sdlEvent.wheel;
      Event event = Make(Event::Type::MouseWheel, IdOf(wheel.windowID));
      // Horizontal-only wheel events, with y of 0, are dropped.
      if (!event.window || wheel.y == 0) return;
      // A flipped wheel is negated so one sign always means the same direction.
      event.wheel = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      event.x = wheel.mouseX;
      event.y = wheel.mouseY;
#else
      SDL_GetMouseState(&event.x, &event.y);
#endif
      event.modifiers = modifiers;
      pending_.push_back(event);
      return;
    }
    default:
      return;
  }
}

void SdlDisplay::Translate(const SDL_Event& sdlEvent) {
  switch (sdlEvent.type) {
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(sdlEvent.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(sdlEvent.key, sdlEvent.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      TranslateText(sdlEvent.text);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      TranslateMouse(sdlEvent);
      break;
    case SDL_QUIT:
      // While windows exist, closing comes per window (CloseRequest).
      if (windows_.empty()) pending_.push_back(Make(Event::Type::Quit, 0));
      break;
    default:
      break;
  }
}

// A negative timeout waits without limit. Otherwise the remaining time is measured from the first
// call, so SDL events that translate into nothing do not extend it. With a timeout of 100 and 40
// ms gone, the next wait is 60 ms. At zero remaining it still polls once, which drains any
// already-queued event.
bool SdlDisplay::WaitEvent(Event& event, int timeoutMs) {
  const Uint64 start = SDL_GetTicks64();
  while (pending_.empty()) {
    SDL_Event sdlEvent;
    int got = 0;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&sdlEvent);
      if (!got) return false;  // the event system failed
    } else {
      const Uint64 elapsed = SDL_GetTicks64() - start;
      const int remaining = elapsed >= static_cast<Uint64>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(elapsed);
      got = remaining > 0 ? SDL_WaitEventTimeout(&sdlEvent, remaining) : SDL_PollEvent(&sdlEvent);
      // Timed out with nothing translated.
      if (!got) return false;
    }
    Translate(sdlEvent);
  }
  // One SDL event can queue several of ours (a key press and its character), so leftovers are
  // returned by later calls before SDL is asked again.
  event = pending_.front();
  pending_.pop_front();
  return true;
}

}  // namespace brisvo::display
