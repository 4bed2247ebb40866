// wm-demo-headless OUTPUT_FOLDER: the demo on the headless display, driven by the same
// steps the real-display run gets from xdotool.
//
// The steps run from the idle script, one input step per wait. As it goes, the run
// writes OUTPUT_FOLDER/steps.txt, the recording the driver replays on the real display:
//   park X Y                 move the pointer to a point outside every window
//   click X Y                left click at a screen point
//   key CHORD                a key, in xdotool's words (alt+f, Right, o)
//   check NAME L T R B ...   the screen must now show NAME.headless.ppm inside the
//                            listed window bounds (the shown top-level windows)
// At each check the run also makes sure the program is where the step expects it (the
// dialog open, the bar moved, ...: headless_expectations.h), so that two equally wrong
// pictures cannot pass.
// Exit code 0 only when every step ran, every expectation held and the demo ended by
// itself (Alt+F4) with exit code 0.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "display/headless/headless_display.h"
#include "wm_real/demo.h"
#include "wm_real/headless_expectations.h"

namespace {

using wm_real::AtStart;
using wm_real::BarMovedByClick;
using wm_real::BarMovedByKeys;
using wm_real::DialogClosed;
using wm_real::DialogOpen;
using wm_real::MenuOpen;
using wm_real::ViewMenuOpen;
using wm_real::ViewScrolled;
using brisvo::display::Headless;
using brisvo::display::HeadlessDisplay;
using brisvo::display::kAlt;
using brisvo::display::TopLevelInfo;

// Where nothing is: the pointer waits there so that no window appears under it.
constexpr POINT kParking{1015, 760};

enum class StepKind { Park, Click, Key, Check };

enum class Target { ViewDownArrow, ViewRightArrow, DialogBarRightArrow, DialogCloseButton };

struct Step {
  StepKind kind;
  const char* chord;         // Key: the key in xdotool's words
  int virtualKey;            // Key: the same key for the headless display
  std::uint32_t modifiers;   // Key
  Target target;             // Click
  const char* name;          // Check: the picture's name
  bool (*expect)(std::string& why);  // Check: what the program must show at this point
};

constexpr Step Park() { return {StepKind::Park, nullptr, 0, 0, Target::ViewDownArrow, nullptr, nullptr}; }
constexpr Step Click(Target target) { return {StepKind::Click, nullptr, 0, 0, target, nullptr, nullptr}; }
constexpr Step Key(const char* chord, int virtualKey, std::uint32_t modifiers = 0) {
  return {StepKind::Key, chord, virtualKey, modifiers, Target::ViewDownArrow, nullptr, nullptr};
}
constexpr Step Check(const char* name, bool (*expect)(std::string&)) {
  return {StepKind::Check, nullptr, 0, 0, Target::ViewDownArrow, name, expect};
}

// The demo's run, the same as the driver's on the real display.
const Step kSteps[] = {
    Park(),
    Check("01-start", AtStart),
    Click(Target::ViewDownArrow),
    Click(Target::ViewRightArrow),
    Park(),
    Check("02-view-scrolled", ViewScrolled),
    // Alt alone selects the menu bar, F then opens File.
    Key("alt", VK_MENU, kAlt),
    Key("f", 'F'),
    Check("03-file-menu", MenuOpen),
    Key("Right", VK_RIGHT),
    Check("04-view-menu", ViewMenuOpen),
    Key("Left", VK_LEFT),
    Key("o", 'O'),
    Check("05-dialog", DialogOpen),
    Key("Right", VK_RIGHT),
    Key("Right", VK_RIGHT),
    Key("Right", VK_RIGHT),
    Check("06-dialog-keys", BarMovedByKeys),
    Click(Target::DialogBarRightArrow),
    Check("07-dialog-clicked", BarMovedByClick),
    Click(Target::DialogCloseButton),
    Park(),
    Check("08-closed", DialogClosed),
    // As one chord: on an X server without a desktop window manager the dropdown takes the
    // keyboard as it appears, and the Alt still held must not count as a second press.
    Key("alt+f", 'F', kAlt),
    Check("09-file-menu-chord", MenuOpen),
    Key("Escape", VK_ESCAPE),
    Key("Escape", VK_ESCAPE),
    Check("10-menu-closed", DialogClosed),
    Key("alt", VK_MENU, kAlt),
    Key("v", 'V'),
    Check("11-view-menu", ViewMenuOpen),
    Key("Escape", VK_ESCAPE),
    Key("Escape", VK_ESCAPE),
    Check("12-menus-closed", DialogClosed),
    Key("alt+F4", VK_F4, kAlt),
};

POINT ScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

// The middle of the part of a window's bar or control the click aims at.
bool TargetPoint(Target target, POINT& point) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  RECT client;
  switch (target) {
    case Target::ViewDownArrow:
      GetClientRect(demo.view, &client);
      point = ScreenPoint(demo.view, client.right + bar / 2, client.bottom - bar / 2);
      return true;
    case Target::ViewRightArrow:
      GetClientRect(demo.view, &client);
      point = ScreenPoint(demo.view, client.right - bar / 2, client.bottom + bar / 2);
      return true;
    case Target::DialogBarRightArrow: {
      HWND control = demo.dialog ? GetDlgItem(demo.dialog, IDC_DEMO_BAR) : nullptr;
      if (!control) return false;
      GetClientRect(control, &client);
      point = ScreenPoint(control, client.right - client.bottom / 2, client.bottom / 2);
      return true;
    }
    case Target::DialogCloseButton: {
      HWND button = demo.dialog ? GetDlgItem(demo.dialog, IDOK) : nullptr;
      if (!button) return false;
      GetClientRect(button, &client);
      point = ScreenPoint(button, client.right / 2, client.bottom / 2);
      return true;
    }
  }
  return false;
}

class Script {
 public:
  explicit Script(std::string folder) : folder_(std::move(folder)), recording_(folder_ + "/steps.txt") {}

  bool Opened() const { return static_cast<bool>(recording_); }
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  bool Finished() const { return next_ == std::size(kSteps); }

  // One idle wait: steps up to and including the next one that gives the program input.
  // A wait after the last step means the demo did not end: the script stops it.
  bool RunSteps() {
    if (Finished()) Stop("the demo still runs after the last step");
    while (!Finished() && !Failed()) {
      const Step& step = kSteps[next_++];
      if (Run(step)) break;
    }
    recording_.flush();
    return !Failed();
  }

 private:
  // True when the step gave the program input to handle.
  bool Run(const Step& step) {
    HeadlessDisplay& screen = Headless();
    switch (step.kind) {
      case StepKind::Park:
        screen.MouseMove(kParking.x, kParking.y);
        recording_ << "park " << kParking.x << ' ' << kParking.y << '\n';
        return false;
      case StepKind::Click: {
        POINT point;
        if (!TargetPoint(step.target, point)) return Stop("a click's target window is missing");
        if (!screen.Click(point.x, point.y)) return Stop("a click found no window under it");
        recording_ << "click " << point.x << ' ' << point.y << '\n';
        return true;
      }
      case StepKind::Key:
        if (step.virtualKey == VK_MENU) {
          screen.KeyDown(VK_MENU, kAlt);
          screen.KeyUp(VK_MENU);
        } else if (step.modifiers & kAlt) {
          // As a real keyboard sends it: Alt goes down first and comes up last.
          screen.KeyDown(VK_MENU, kAlt);
          screen.PressKey(step.virtualKey, kAlt);
          screen.KeyUp(VK_MENU);
        } else {
          screen.PressKey(step.virtualKey, step.modifiers);
        }
        recording_ << "key " << step.chord << '\n';
        return true;
      case StepKind::Check:
        return CheckPicture(step);
    }
    return false;
  }

  bool CheckPicture(const Step& step) {
    std::string why;
    if (!step.expect(why)) return Stop(std::string(step.name) + ": " + why);
    const std::string picture = folder_ + "/" + step.name + ".headless";
    HeadlessDisplay& screen = Headless();
    if (!screen.SavePpm(picture + ".ppm") || !screen.SavePng(picture + ".png"))
      return Stop("cannot write " + picture + ".ppm");
    recording_ << "check " << step.name;
    const SIZE size = screen.ScreenSize();
    for (const TopLevelInfo& info : screen.TopLevels()) {
      if (!info.visible) continue;
      const RECT& b = info.bounds;
      recording_ << ' ' << std::max<LONG>(b.left, 0) << ' ' << std::max<LONG>(b.top, 0) << ' '
                 << std::min<LONG>(b.right, size.cx) << ' ' << std::min<LONG>(b.bottom, size.cy);
    }
    recording_ << '\n';
    return false;
  }

  bool Stop(const std::string& why) {
    failure_ = why;
    return true;
  }

  std::string folder_;
  std::ofstream recording_;
  std::size_t next_ = 0;
  std::string failure_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wm-demo-headless OUTPUT_FOLDER\n");
    return 2;
  }
  Script script(argv[1]);
  if (!script.Opened()) {
    std::fprintf(stderr, "wm-demo-headless: cannot write %s/steps.txt\n", argv[1]);
    return 2;
  }
  Headless().SetIdleHandler([&script] { return script.RunSteps(); });
  const int exitCode = DemoMain(SW_SHOWNORMAL);

  if (script.Failed()) {
    std::fprintf(stderr, "wm-demo-headless: %s\n", script.Failure().c_str());
    return 1;
  }
  if (!script.Finished() || Headless().Quitting()) {
    std::fprintf(stderr, "wm-demo-headless: the demo ended before the last step\n");
    return 1;
  }
  if (exitCode != 0 || IsWindow(demo.frame)) {
    std::fprintf(stderr, "wm-demo-headless: the demo ended with code %d\n", exitCode);
    return 1;
  }
  return 0;
}
