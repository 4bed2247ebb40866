// The whole viewer, run by its real WinMain on the headless screen, driven by the harness's
// script of steps that run each time the program waits for input: in the main loop, inside the file
// dialogs' modal loops and inside message boxes. A step returns true when it has done its
// work and false to wait for the next chance (a dialog not up yet). Each test gets its own
// folder of pictures; the view's record and window classes are reset between runs.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "display/headless/headless_display.h"
#include "resources/commands.h"
#include "resources/program_resources.h"
#include "shell/winmain.h"
#include "support/geometry.h"
#include "support/pixels.h"
#include "support/platform_reset.h"
#include "support/scratch_folder.h"
#include "support/step_runner.h"
#include "state/view_state.h"
#include "user/window.h"
#include "view/no_image_state.h"
#include "win32.h"

namespace view_fixture {

namespace fs = std::filesystem;
using brisvo::display::HeadlessDisplay;
using brisvo::display::kControl;

inline HINSTANCE Instance() {
  static const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  return instance;
}

using brisvo::test::TextOf;

// true: done, go on; false: try again at the next wait.
using brisvo::test::Step;

// A message box seen by a step: its caption and the texts of its static controls.
struct SeenBox {
  std::string caption;
  std::string text;
  int icon = 0;  // 2 question, 3 warning (the MB_ICON value >> 4); 0 none
  bool seen = false;
};

class ViewerTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  static constexpr int kMaxWaits = 500;

  void SetUp() override {
    screen = &brisvo::test::ResetPlatform(kScreenWidth, kScreenHeight);
    ResetViewRecord();
    folder = brisvo::test::MakeScratchFolder("brisvo-view");
    ASSERT_FALSE(folder.empty());
  }

  void TearDown() override {
    DestroyAll();
    ResetViewRecord();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Windows left from a run go, with the quit state still on so that a dialog their
  // destruction opens ends at once; then nothing queued may reach the next run.
  static void DestroyAll() { brisvo::test::CloseEverything(); }

  static void ResetViewRecord() {
    ReleasePicture();
    if (view.clipDC) DeleteDC(view.clipDC);
    if (view.clipBitmap) DeleteObject(view.clipBitmap);
    view = VIEW_STATE{};
  }

  // ---- Running the program ----

  // Runs WinMain with the steps, each in its turn; the run ends when the program quits or
  // the steps run out. Returns WinMain's result.
  int RunViewer(std::vector<Step> steps) {
    runner.Start(std::move(steps), kMaxWaits);
    char commandLine[] = "";
    const int result = WinMain(Instance(), nullptr, commandLine, SW_SHOWNORMAL);
    stepsDone = static_cast<int>(runner.StepsDone());
    totalSteps = static_cast<int>(runner.StepCount());
    return result;
  }

  // Runs the steps between the frame's first showing and Exit (Ctrl+Q, Space on Credits),
  // and checks that every step ran and the program ended with 0.
  void RunScript(std::vector<Step> steps) {
    std::vector<Step> all;
    all.push_back(WaitForFrame());
    for (Step& step : steps) all.push_back(std::move(step));
    all.push_back(Step{"exit", [this] {
                         screen->PressKey('Q', kControl);
                         return true;
                       }});
    all.push_back(Step{"close the credits", [this] {
                         if (GetActiveWindow() == view.frameWindow) return false;
                         screen->PressKey(VK_SPACE);
                         return true;
                       }});
    const int result = RunViewer(std::move(all));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(stepsDone, totalSteps) << "the program ended before its script";
  }

  // ---- Steps ----

  Step WaitForFrame() {
    return Step{"the frame shows", [] {
                  return view.frameWindow && IsWindowVisible(view.frameWindow) &&
                         GetActiveWindow() == view.frameWindow;
                }};
  }

  // Any check or change of state, run at once.
  static Step Do(std::string name, std::function<void()> action) {
    return Step{std::move(name), [action = std::move(action)] {
                  action();
                  return true;
                }};
  }

  Step Key(std::string name, int key, std::uint32_t modifiers = 0) {
    return Step{std::move(name), [this, key, modifiers] {
                  screen->PressKey(key, modifiers);
                  return true;
                }};
  }

  // A command the frame receives as the menu would send it. A posted message is no input
  // to the display, so a key release that nothing acts on wakes the loop up to take it.
  Step Command(std::string name, int id) {
    return Do(std::move(name), [this, id] {
      PostMessageA(view.frameWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
      screen->KeyUp(VK_SHIFT);
    });
  }

  // An item of a menu of the bar, chosen with the keyboard: Alt+menu letter, item letter.
  Step MenuItem(std::string name, char menuLetter, char itemLetter) {
    return Do(std::move(name), [this, menuLetter, itemLetter] {
      screen->PressKey(menuLetter, brisvo::display::kAlt);
      screen->PressKey(itemLetter);
    });
  }

  // Types `path` into the file dialog captioned `caption` (once it is up) and confirms.
  Step Choose(const std::string& caption, const std::string& path) {
    return Step{caption + " " + path, [this, caption, path] {
                  if (TextOf(GetActiveWindow()) != caption) return false;
                  screen->TypeText(path);
                  screen->PressKey(VK_RETURN);
                  return true;
                }};
  }
  Step Cancel(const std::string& caption) {
    return Step{"cancel " + caption, [this, caption] {
                  if (TextOf(GetActiveWindow()) != caption) return false;
                  screen->PressKey(VK_ESCAPE);
                  return true;
                }};
  }

  Step Open(const std::string& path) {
    return Step{"Ctrl+O for " + path, [this] {
                  screen->PressKey('O', kControl);
                  return true;
                }};
  }

  // Notes the message box captioned `caption` in `seen` and answers it with `key`.
  Step AnswerBox(const std::string& caption, SeenBox* seen, int key) {
    return Step{"answer " + caption, [this, caption, seen, key] {
                  HWND box = GetActiveWindow();
                  if (!box || box == view.frameWindow || TextOf(box) != caption) return false;
                  seen->caption = TextOf(box);
                  for (HWND child : brisvo::test::ChildrenOf(box)) {
                    const std::string className = brisvo::test::ClassOf(child);
                    if (className == "STATIC") seen->text += TextOf(child);
                    if (className == "#MessageBoxIcon")
                      seen->icon = static_cast<int>(GetWindowLongA(child, GWL_STYLE) & 0xF);
                  }
                  seen->seen = true;
                  screen->PressKey(key);
                  return true;
                }};
  }

  // ---- Looking at the program ----

  static std::string Title() { return TextOf(view.frameWindow); }
  static std::string Status() { return TextOf(view.statusBar); }
  static bool MenuItemOn(int id) {
    return (GetMenuState(GetMenu(view.frameWindow), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) == 0;
  }

  // How many pixels of the view's client area differ from `picture` where the picture is
  // shown from its top-left corner; pixels past the picture must show `background`.
  static int Mismatches(const Picture& picture, Pixel background = 0) {
    return brisvo::test::ClientMismatches(view.viewWindow, [&](int x, int y) {
      return x < picture.width && y < picture.height ? picture.At(x, y) : background;
    });
  }

  // How many pixels of a device bitmap differ from `picture` (-1 when the sizes differ).
  static int BitmapMismatches(HBITMAP handle, const Picture& picture) {
    return brisvo::test::BitmapMismatches(handle, picture.width, picture.height,
                                          [&](int x, int y) { return picture.At(x, y); });
  }

  // Whether the view shows nothing but `background` and holds no picture.
  static void ExpectNoImageState(const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(view.workingDC, nullptr);
    EXPECT_EQ(view.workingBitmap, nullptr);
    EXPECT_EQ(view.baseDC, nullptr);
    EXPECT_EQ(view.baseBitmap, nullptr);
    EXPECT_EQ(view.loadedDib, nullptr);
    EXPECT_EQ(view.imageHeader, nullptr);
    EXPECT_EQ(view.imageBits, nullptr);
    EXPECT_EQ(view.saveBitmap, nullptr);
    EXPECT_EQ(view.imageWidth, 0);
    EXPECT_EQ(view.imageHeight, 0);
    EXPECT_EQ(view.viewWidth, 0);
    EXPECT_EQ(view.viewHeight, 0);
    EXPECT_EQ(view.zoomBaseWidth, 0);
    EXPECT_EQ(view.zoomBaseHeight, 0);
    EXPECT_EQ(Title(), "Brisvo Viewer -  - Enjoy !");
    EXPECT_EQ(Status(), " Ready....");
    for (int id : {IDM_CLOSE, IDM_SAVE, IDM_SAVE_AS, IDM_FILE_INFO, IDM_ZOOM_MORE, IDM_ROTATE_LEFT, IDM_NEGATIVE})
      EXPECT_FALSE(MenuItemOn(id)) << id;
    EXPECT_EQ(SendMessageA(view.toolbar, TB_ISBUTTONENABLED, IDM_SAVE, 0), 0);
  }

  std::string Path(const std::string& name) const { return folder + "/" + name; }

  // Writes `picture` as `name` in the test's folder and returns its full path.
  std::string Make(const std::string& name, const Picture& picture) const {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteBytes(path, BmpBytes(picture))) << path;
    return path;
  }
  std::string MakeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteBytes(path, bytes)) << path;
    return path;
  }

  HeadlessDisplay* screen = nullptr;
  brisvo::test::StepRunner runner;
  std::string folder;
  int stepsDone = 0;
  int totalSteps = 0;
};

}  // namespace view_fixture
