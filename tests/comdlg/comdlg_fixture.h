// The file dialogs' tests: a folder tree made per test (a.bmp, B.BMP, c.txt, sub/d.bmp),
// an owner window on a fresh headless screen, a record like the program's, and the
// harness's scripts of steps that run each time the program waits for input (inside the
// dialog's modal loop and the message boxes it opens).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comdlg/file_dialog_layout.h"
#include "display/headless/headless_display.h"
#include "support/geometry.h"
#include "support/message_pump.h"
#include "support/platform_reset.h"
#include "support/scratch_folder.h"
#include "support/step_runner.h"
#include "user/controls/list_model.h"
#include "user/window.h"
#include "win32.h"

namespace comdlg_fixture {

namespace fs = std::filesystem;
using namespace brisvo::comdlg;

inline constexpr char kFilters[] = "Bitmap Files (*.BMP)\0*.bmp\0All Files (*.*)\0*.*\0";

inline LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

inline void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

inline std::string WindowText(HWND window) { return brisvo::test::TextOf(window); }

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform();
    root = brisvo::test::MakeScratchFolder("comdlg");
    ASSERT_FALSE(root.empty());
    Touch(root + "/a.bmp");
    Touch(root + "/B.BMP");
    Touch(root + "/c.txt");
    fs::create_directory(root + "/sub");
    Touch(root + "/sub/d.bmp");

    const ATOM atom = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = OwnerProcedure;
      windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      windowClass.lpszClassName = "ComdlgTestOwner";
      return RegisterClassA(&windowClass);
    }();
    ASSERT_NE(atom, 0);
    owner = CreateWindowExA(0, "ComdlgTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 20, 20, 700, 500, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    Pump();

    record = OPENFILENAMEA{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hwndOwner = owner;
    record.lpstrFilter = kFilters;
    record.lpstrFile = path;
    record.nMaxFile = sizeof path;
    record.lpstrFileTitle = title;
    record.nMaxFileTitle = sizeof title;
    record.lpstrDefExt = "bmp";
  }

  void TearDown() override {
    brisvo::test::CloseEverything();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  static void Pump() { brisvo::test::Pump(); }

  // Steps run one at a time, each when the program next waits for input.
  void Script(std::vector<std::function<void()>> steps) { runner.Start(brisvo::test::OnceEach(std::move(steps))); }

  // Runs one dialog to its end with the script, then leaves the screen ready for the next.
  BOOL Run(BOOL (*call)(LPOPENFILENAMEA), std::vector<std::function<void()>> steps) {
    Script(std::move(steps));
    const BOOL result = call(&record);
    Finish();
    return result;
  }
  static void Finish() { brisvo::test::StepRunner::Finish(); }

  void SetPath(const std::string& text) { std::snprintf(path, sizeof path, "%s", text.c_str()); }

  // ---- The open dialog, from inside a step ----
  static HWND Dialog() { return GetActiveWindow(); }
  static HWND Control(int id) { return GetDlgItem(Dialog(), id); }
  static std::string Text(int id) { return WindowText(Control(id)); }
  static int FocusId() { return GetDlgCtrlID(GetFocus()); }
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const HWND list = Control(kFolderList);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[512] = "";
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  static int RowOf(const std::string& text) {
    const std::vector<std::string> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == text) return static_cast<int>(i);
    return -1;
  }
  static LRESULT ShownFilter() { return SendMessageA(Control(kFileType), CB_GETCURSEL, 0, 0); }

  // The screen point in the middle of a list row (rows from the top, the list not scrolled).
  static POINT RowPoint(int row) {
    const int height = brisvo::user::ListRowHeight();
    return brisvo::test::ClientPointOnScreen(Control(kFolderList), POINT{20, row * height + height / 2});
  }
  void DoubleClickRow(const std::string& text) {
    const int row = RowOf(text);
    ASSERT_GE(row, 0) << text;
    const POINT p = RowPoint(row);
    screen->DoubleClick(p.x, p.y);
  }
  void ClickRow(const std::string& text) {
    const int row = RowOf(text);
    ASSERT_GE(row, 0) << text;
    const POINT p = RowPoint(row);
    screen->Click(p.x, p.y);
  }
  void ClickOn(HWND window) {
    const POINT p = brisvo::test::CentreOf(window);
    screen->Click(p.x, p.y);
  }
  void TypeAndEnter(const std::string& text) {
    screen->TypeText(text);
    screen->PressKey(VK_RETURN);
  }

  brisvo::display::HeadlessDisplay* screen = nullptr;
  brisvo::test::StepRunner runner;
  HWND owner = nullptr;
  std::string root;
  char path[260] = "";
  char title[260] = "";
  OPENFILENAMEA record{};
};

}  // namespace comdlg_fixture
