// The rubber band of a selection drag, as the user meets it: one mouse move from the
// display's motion event to the presented frame, on a picture larger than the window,
// beside copying the band's area once; and how many bands are drawn when 10,000 moves
// arrive at once (the queue hands out one move per look, carrying the latest position).
//
// The view window is the program's own (ViewWindowProc over the view's record) on the
// headless display; presenting copies the window's damage to the virtual screen.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_case.h"
#include "display/headless/headless_display.h"
#include "gdi/objects.h"
#include "state/view_state.h"
#include "view/view_window.h"
#include "win32.h"

namespace brisvo::bench {
namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr int kPictureWidth = 4000, kPictureHeight = 3000;
// The band runs from (100, 100) to about (900, 650): most of the window.
constexpr int kBandLeft = 100, kBandTop = 100, kBandRight = 900, kBandBottom = 650;
constexpr std::uint64_t kBandBytes =
    static_cast<std::uint64_t>(kBandRight - kBandLeft) * (kBandBottom - kBandTop) * sizeof(gdi::Pixel);

int movesDrawn = 0;
LRESULT CALLBACK CountingViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && view.selectionState == 2) ++movesDrawn;
  return ViewWindowProc(window, message, wParam, lParam);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The view window alone on the headless screen, a 4000 x 3000 picture in its working copy,
// and a drag started at (100, 100).
struct DragScene {
  display::HeadlessDisplay* screen = nullptr;
  HWND window = nullptr;
  bool ready = false;

  DragScene() {
    screen = &display::ResetHeadless(kWindowWidth, kWindowHeight);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CountingViewProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "BenchView";
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "BenchView", "", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth, kWindowHeight, nullptr,
                             nullptr, nullptr, nullptr);
    if (!window) return;
    view.viewWindow = window;
    HDC windowDC = GetDC(window);
    view.workingBitmap = CreateCompatibleBitmap(windowDC, kPictureWidth, kPictureHeight);
    view.workingDC = CreateCompatibleDC(windowDC);
    ReleaseDC(window, windowDC);
    if (!view.workingBitmap || !view.workingDC) return;
    SelectObject(view.workingDC, view.workingBitmap);
    gdi::Bitmap* bitmap = gdi::FindBitmap(view.workingBitmap);
    const std::size_t pixels = static_cast<std::size_t>(kPictureWidth) * kPictureHeight;
    for (std::size_t i = 0; i < pixels; ++i) bitmap->Pixels()[i] = static_cast<gdi::Pixel>(i * 2654435761u) & 0xFFFFFF;
    view.imageWidth = view.viewWidth = kPictureWidth;
    view.imageHeight = view.viewHeight = kPictureHeight;
    Pump();
    view.selectionState = 1;
    screen->MouseDown(kBandLeft, kBandTop);
    Pump();
    ready = view.selectionState == 2;
  }
};

DragScene& Scene() {
  static DragScene scene;
  return scene;
}

double firstMoveMs = 0;

// One move: the motion event read, the band restored and drawn, the frame presented.
void MoveOnce(DragScene& scene, int step) {
  scene.screen->MouseMove(kBandRight - (step & 7), kBandBottom - (step & 3));
  Pump();
}

void BandAtOneMove(benchmark::State& state) {
  DragScene& scene = Scene();
  if (!scene.ready) return state.SkipWithError("the drag could not start");
  if (firstMoveMs == 0) {
    const auto start = std::chrono::steady_clock::now();
    MoveOnce(scene, 1);
    firstMoveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  int step = 0;
  for (auto _ : state) MoveOnce(scene, ++step);
  state.counters["first_move_ms"] = firstMoveMs;
}

// What restoring the band's area alone costs: one BitBlt of it from the working copy.
void CopyBandArea(benchmark::State& state) {
  DragScene& scene = Scene();
  if (!scene.ready) return state.SkipWithError("the drag could not start");
  HDC target = CreateCompatibleDC(view.workingDC);
  HBITMAP bitmap = CreateCompatibleBitmap(view.workingDC, kWindowWidth, kWindowHeight);
  SelectObject(target, bitmap);
  for (auto _ : state)
    BitBlt(target, kBandLeft, kBandTop, kBandRight - kBandLeft, kBandBottom - kBandTop, view.workingDC, kBandLeft,
           kBandTop, SRCCOPY);
  DeleteDC(target);
  DeleteObject(bitmap);
}

// 10,000 motion events queued before the program looks: how many bands it draws for them.
void TenThousandMovesAtOnce(benchmark::State& state) {
  DragScene& scene = Scene();
  if (!scene.ready) return state.SkipWithError("the drag could not start");
  for (auto _ : state) {
    movesDrawn = 0;
    for (int i = 0; i < 10000; ++i) scene.screen->MouseMove(200 + i % 700, 200 + i % 450);
    Pump();
    state.counters["moves_drawn"] = movesDrawn;
  }
}

bool Register() {
  // A move restores the band's area, frames the new band and presents the damage: about
  // three copies of the band's bytes.
  AddCase(BenchCase{"rubber band: one move, event to presented frame", kBandBytes, 8.0}, BandAtOneMove);
  AddCase(BenchCase{"rubber band: BitBlt of the band's area", kBandBytes, 2.0}, CopyBandArea);
  benchmark::RegisterBenchmark("rubber band: 10000 moves at once", TenThousandMovesAtOnce)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  return true;
}

const bool registered = Register();

}  // namespace
}  // namespace brisvo::bench
