// The program's dialogs, run modally from their real templates on the headless screen.
// An owner window without a frame holds a stand-in for the view window: a child of its
// own class, registered with the black stock brush as the view's class is, that paints
// a "picture" of the view size at the scroll positions and logs each paint's rectangle.
// The harness's scripts of input steps run each time the modal loop waits for input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_procedures.h"
#include "display/headless/headless_display.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "support/geometry.h"
#include "support/message_pump.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"
#include "state/view_state.h"
#include "user/window.h"
#include "win32.h"

namespace dialogs_fixture {

using brisvo::display::ScreenImage;
using brisvo::gdi::Pixel;

inline HINSTANCE Instance() {
  static const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  return instance;
}

inline Pixel PixelOf(COLORREF colour) { return brisvo::gdi::PixelFromColorref(colour); }

// ---- The stand-in view ----

constexpr COLORREF kPictureColour = RGB(10, 220, 30);
constexpr int kViewWidth = 300;
constexpr int kViewHeight = 200;
constexpr const char* kViewClass = "DialogsTestView";

inline std::vector<RECT>& Paints() {
  static std::vector<RECT> paints;
  return paints;
}

inline LRESULT CALLBACK StandInViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  static const HBRUSH picture = CreateSolidBrush(kPictureColour);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  Paints().push_back(paint.rcPaint);
  const RECT shown{0, 0, view.viewWidth - view.horizontalPos, view.viewHeight - view.verticalPos};
  FillRect(dc, &shown, picture);
  EndPaint(window, &paint);
  return 0;
}

inline LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

using brisvo::test::Centre;
using brisvo::test::ChildTexts;
using brisvo::test::DisplayIdOf;
using brisvo::test::ScreenRect;

inline std::string ItemText(HWND dialog, int id) {
  char text[256];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

inline bool IsOpenDialog(HWND window) {
  char name[32] = "";
  return window && IsWindow(window) && IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
         std::string(name) == "#32770";
}

class ProgramDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform();
    view = VIEW_STATE{};
    Paints().clear();
    const ATOM ownerClass = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = OwnerProcedure;
      windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      windowClass.lpszClassName = "DialogsTestOwner";
      return RegisterClassA(&windowClass);
    }();
    ASSERT_NE(ownerClass, 0);
    // The reset above took the view class away: every test starts from the black stock brush.
    WNDCLASSA viewClass{};
    viewClass.lpfnWndProc = StandInViewProcedure;
    viewClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    viewClass.lpszClassName = kViewClass;
    ASSERT_NE(RegisterClassA(&viewClass), 0);

    owner = CreateWindowExA(0, "DialogsTestOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    viewWindow = CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, owner,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(viewWindow, nullptr);
    view.viewWindow = viewWindow;
    Pump();
  }

  void TearDown() override { brisvo::test::CloseEverything(); }

  static void Pump() { brisvo::test::Pump(); }

  // Runs dialog `templateId` with `procedure` to its end, the steps running one at a
  // time each time the dialog waits for input. A script that ends with the dialog still
  // open makes the display quit, which ends the dialog with 0: `StepsRun()` tells.
  INT_PTR RunDialog(int templateId, DLGPROC procedure, std::vector<std::function<void()>> steps) {
    runner.Start(brisvo::test::OnceEach(std::move(steps)));
    const INT_PTR result = DialogBoxParamA(Instance(), MAKEINTRESOURCEA(templateId), owner, procedure, 0);
    ranOut = screen->Quitting();
    stepsRun = runner.StepsDone();
    brisvo::test::StepRunner::Finish();
    return result;
  }

  // A step that injects no input is followed at once by the next one; a step that only
  // sends messages ends with this empty event, so that the dialog's loop handles what the
  // step set off (painting above all) before the next step looks.
  static void Settle() { brisvo::test::Wake(); }

  // One way of closing a dialog, and the result it must give.
  struct Closer {
    const char* name;
    std::function<void(HWND)> close;
    INT_PTR result;
  };

  // For each closer: Esc first, which must leave the dialog open, then the closer, which
  // must end it with its result.
  void ExpectEscapeLeavesItOpenUntilClosed(int templateId, DLGPROC procedure, const std::vector<Closer>& closers) {
    for (const Closer& closer : closers) {
      SCOPED_TRACE(closer.name);
      HWND dialog = nullptr;
      bool openAfterEsc = false;
      const INT_PTR result = RunDialog(templateId, procedure,
                                       {[&] {
                                          dialog = Dialog();
                                          screen->PressKey(VK_ESCAPE);
                                        },
                                        [&] {
                                          openAfterEsc = IsOpenDialog(dialog) && Dialog() == dialog;
                                          closer.close(dialog);
                                        }});
      EXPECT_TRUE(openAfterEsc);
      EXPECT_FALSE(ranOut);
      EXPECT_EQ(result, closer.result);
      EXPECT_FALSE(IsWindow(dialog));
    }
  }

  // The modal dialog on screen, as a step sees it.
  static HWND Dialog() { return GetActiveWindow(); }

  void ClickOn(HWND window) {
    const POINT p = brisvo::test::CentreOf(window);
    screen->Click(p.x, p.y);
  }

  // What the owner (and so the stand-in view) last presented, at a view client point.
  Pixel ViewPixel(const ScreenImage& image, int x, int y) const {
    POINT p{x, y};
    ClientToScreen(viewWindow, &p);
    const RECT frame = ScreenRect(owner);
    return image.At(p.x - frame.left, p.y - frame.top);
  }
  ScreenImage OwnerImage() const { return screen->WindowImage(DisplayIdOf(owner)); }

  brisvo::display::HeadlessDisplay* screen = nullptr;
  brisvo::test::StepRunner runner;
  HWND owner = nullptr;
  HWND viewWindow = nullptr;
  std::size_t stepsRun = 0;
  bool ranOut = false;  // the script ended with the dialog still open
};

}  // namespace dialogs_fixture
