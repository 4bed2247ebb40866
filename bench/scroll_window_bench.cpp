// One scroll step of a picture larger than the screen, as the window manager runs it: a
// child window between a toolbar's and a status bar's room in a 1024 x 768 top-level
// window gets WM_VSCROLL, moves its scroll bar,
// calls ScrollWindow, paints the uncovered strip from a memory picture, and the frame is
// presented on the headless display. Reported: the time per step and the pixels each step
// sent to the display (the moved pixels and the strip, never more than the child).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "display/headless/headless_display.h"
#include "win32.h"

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr int kPictureWidth = 6000, kPictureHeight = 8000;
constexpr int kToolbarHeight = 30, kStatusHeight = 22;  // the frame's rows the child leaves alone

// Handles shared by the window procedure and the benchmarks; BuildScene fills the client size
// once.
struct Scene {
  HWND top = nullptr;
  HWND child = nullptr;
  HDC picture = nullptr;
  int clientWidth = 0, clientHeight = 0;
};

// A function-local static, so both benchmarks reach one scene, built by whichever runs first.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Scene& scene = TheScene();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint clips this context to the invalid region. The full-client copy therefore
      // reaches only the strip ScrollWindow uncovered, or the whole client when all of it is
      // invalid.
      HDC dc = BeginPaint(window, &paint);
      SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
      GetScrollInfo(window, SB_VERT, &info);
      // Picture row nPos lands on the client's top row: at position 40 the copy starts at row 40.
      BitBlt(dc, 0, 0, scene.clientWidth, scene.clientHeight, scene.picture, 0, info.nPos, SRCCOPY);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(window, SB_VERT, &info);
      const int before = info.nPos;
      int wanted = before;
      if (LOWORD(wParam) == SB_LINEDOWN) wanted += 1;
      if (LOWORD(wParam) == SB_PAGEDOWN) wanted += static_cast<int>(info.nPage);
      if (LOWORD(wParam) == SB_TOP) wanted = 0;
      info.fMask = SIF_POS;
      info.nPos = wanted;
      // SetScrollInfo clamps the position to the range minus the page, so the position is read
      // back. With range 0 to 8000 and a 716-row page it stops at 7285, and a step from there
      // moves nothing.
      SetScrollInfo(window, SB_VERT, &info, TRUE);
      GetScrollInfo(window, SB_VERT, &info);
      // A negative shift moves the contents up. A line down from 0 to 1 passes -1 and uncovers one
      // bottom row, while a page down uncovers the whole client.
      if (info.nPos != before) ScrollWindow(window, 0, before - info.nPos, nullptr, nullptr);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool BuildScene() {
  Scene& scene = TheScene();
  // Already built: the later benchmark reuses the first one's windows and picture.
  if (scene.child) return true;
  brisvo::display::ResetHeadless(kWindowWidth, kWindowHeight);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PictureProcedure;
  windowClass.lpszClassName = "ScrollBenchPicture";
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (!RegisterClassA(&windowClass)) return false;
  // The frame class reuses the same record, so it keeps the black background brush.
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "ScrollBenchFrame";
  if (!RegisterClassA(&windowClass)) return false;
  scene.top = CreateWindowExA(0, "ScrollBenchFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth, kWindowHeight,
                              nullptr, nullptr, nullptr, nullptr);
  // Placed below the toolbar's 30 rows and 768 - 30 - 22 = 716 rows high, across the frame's full
  // width.
  scene.child = CreateWindowExA(0, "ScrollBenchPicture", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0,
                                kToolbarHeight, kWindowWidth, kWindowHeight - kToolbarHeight - kStatusHeight, scene.top, nullptr, nullptr, nullptr);
  if (!scene.child) return false;
  RECT client;
  GetClientRect(scene.child, &client);
  // The client rectangle starts at 0, 0, so right and bottom are the sizes; the width excludes the
  // scroll bar.
  scene.clientWidth = client.right;
  scene.clientHeight = client.bottom;

  HDC screen = GetDC(nullptr);
  scene.picture = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kPictureWidth, kPictureHeight);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return false;
  SelectObject(scene.picture, bitmap);
  PatBlt(scene.picture, 0, 0, kPictureWidth, kPictureHeight, WHITENESS);

  // The page equals one client height, which sets the clamping that WM_VSCROLL reads back.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, kPictureHeight, static_cast<UINT>(scene.clientHeight), 0, 0};
  SetScrollInfo(scene.child, SB_VERT, &info, TRUE);
  UpdateWindow(scene.top);
  return true;
}

void ScrollStep(benchmark::State& state, WPARAM request) {
  if (!BuildScene()) return state.SkipWithError("could not build the window and picture");
  Scene& scene = TheScene();
  brisvo::display::HeadlessDisplay& screen = brisvo::display::Headless();
  // Each benchmark starts at the top, painted and untimed, whatever the previous one left.
  SendMessageA(scene.child, WM_VSCROLL, SB_TOP, 0);
  UpdateWindow(scene.top);
  std::int64_t pixels = 0;
  std::int64_t steps = 0;
  double first = -1;
  for (auto _ : state) {
    const std::int64_t before = screen.PresentedPixelCount();
    const auto start = std::chrono::steady_clock::now();
    SendMessageA(scene.child, WM_VSCROLL, request, 0);
    UpdateWindow(scene.top);  // paints the strip and presents the frame
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Only the first timed step is kept here.
    if (first < 0) first = took.count();
    pixels += screen.PresentedPixelCount() - before;
    ++steps;
    state.PauseTiming();
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(scene.child, SB_VERT, &info);
    // Rewinds whenever fewer than two client heights remain, so every timed step moves its full
    // amount. With 716 rows, a page-down run rewinds after reaching 7160, since 7160 + 1432 >
    // 8000.
    if (info.nPos + 2 * scene.clientHeight > kPictureHeight) {
      SendMessageA(scene.child, WM_VSCROLL, SB_TOP, 0);
      UpdateWindow(scene.top);
    }
    state.ResumeTiming();
  }
  state.counters["pixels_per_step"] = steps ? static_cast<double>(pixels) / static_cast<double>(steps) : 0;
  // Reference sizes to compare pixels_per_step with.
  state.counters["window_pixels"] = static_cast<double>(kWindowWidth) * kWindowHeight;
  state.counters["child_client_pixels"] = static_cast<double>(scene.clientWidth) * scene.clientHeight;
  // Converts seconds to microseconds; the result is -1e6 if no iteration ran.
  state.counters["first_step_us"] = first * 1e6;
}

void LineDown(benchmark::State& state) { ScrollStep(state, SB_LINEDOWN); }
void PageDown(benchmark::State& state) { ScrollStep(state, SB_PAGEDOWN); }

BENCHMARK(LineDown)->Name("ScrollWindow step: line down, 1024x768 window, headless")->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDown)->Name("ScrollWindow step: page down, 1024x768 window, headless")->Unit(benchmark::kMicrosecond);

}  // namespace
