// Zoom More, Stretch and one scroll step through the program's own frame and view on the
// headless 1024 x 768 screen, as the user meets them: from the command (or WM_VSCROLL) to
// the end of the repaint, the frame presented. Each is timed warm over the iterations and,
// once, as the first call in the process (first_ms / first_step_us); the scroll step also
// reports the pixels it sent to the screen.
#include <chrono>
#include <memory>

#include "bench_case.h"
#include "bench_picture.h"
#include "display/headless/headless_display.h"
#include "resources/commands.h"
#include "state/view_state.h"
#include "viewer/viewer_scene.h"

namespace brisvo::bench {
namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Built on first use; the cases before these leave the view's record to this scene.
ViewerScene& Scene() {
  static std::unique_ptr<ViewerScene> scene;
  if (!scene) {
    display::ResetHeadless(kScreenWidth, kScreenHeight);
    view = VIEW_STATE{};
    scene = std::make_unique<ViewerScene>(kScreenWidth, kScreenHeight, kWidth, kHeight);
  }
  return *scene;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `command` timed, then Actual Size untimed so that every call starts from the picture's own size.
void CommandCase(benchmark::State& state, int command, double& firstMs) {
  ViewerScene& scene = Scene();
  if (!scene.ok()) return state.SkipWithError(scene.error().c_str());
  if (firstMs == 0) {
    const auto start = std::chrono::steady_clock::now();
    scene.Command(command);
    firstMs = MillisecondsSince(start);
    scene.Command(IDM_ACTUAL_SIZE);
  }
  for (auto _ : state) {
    scene.Command(command);
    state.PauseTiming();
    scene.Command(IDM_ACTUAL_SIZE);
    state.ResumeTiming();
  }
  state.counters["first_ms"] = firstMs;
}

double firstZoomMoreMs = 0, firstStretchMs = 0;
void ZoomMore(benchmark::State& state) { CommandCase(state, IDM_ZOOM_MORE, firstZoomMoreMs); }
void Stretch(benchmark::State& state) { CommandCase(state, IDM_STRETCH, firstStretchMs); }

// One line down of the vertical bar, from WM_VSCROLL to the presented frame; back to the
// top, untimed, before the picture's end.
double firstStepUs = 0;
void ScrollStep(benchmark::State& state) {
  ViewerScene& scene = Scene();
  if (!scene.ok()) return state.SkipWithError(scene.error().c_str());
  const display::HeadlessDisplay& screen = display::Headless();
  if (firstStepUs == 0) {
    scene.VerticalScroll(SB_TOP);
    const auto start = std::chrono::steady_clock::now();
    scene.VerticalScroll(SB_LINEDOWN);
    firstStepUs = MillisecondsSince(start) * 1e3;
  }
  RECT client;
  GetClientRect(scene.viewWindow(), &client);
  std::int64_t pixels = 0, steps = 0;
  for (auto _ : state) {
    const std::int64_t before = screen.PresentedPixelCount();
    scene.VerticalScroll(SB_LINEDOWN);
    pixels += screen.PresentedPixelCount() - before;
    ++steps;
    if (view.verticalPos + 2 * client.bottom > view.viewHeight) {
      state.PauseTiming();
      scene.VerticalScroll(SB_TOP);
      state.ResumeTiming();
    }
  }
  state.counters["first_step_us"] = firstStepUs;
  state.counters["pixels_per_step"] = steps ? static_cast<double>(pixels) / static_cast<double>(steps) : 0;
  state.counters["view_client_pixels"] = static_cast<double>(client.right) * client.bottom;
  state.counters["window_pixels"] = static_cast<double>(kScreenWidth) * kScreenHeight;
}

bool Register() {
  // Zoom More scales into a new working copy (as StretchBlt 50 larger) and repaints the view.
  AddCase(BenchCase{"view: Zoom More, command to frame", PictureBytes(kWidth + 50, kHeight + 50), 3.5}, ZoomMore);
  // Stretch reads the whole working copy once to shrink it to the screen's size.
  AddCase(BenchCase{"view: Stretch, command to frame", PictureBytes(kWidth, kHeight), 3.5}, Stretch);
  // A step moves the view's pixels on screen, paints a one-line strip and presents what
  // changed: counted, like a repaint, by the window's bytes.
  AddCase(BenchCase{"view: scroll step, WM_VSCROLL to frame", PictureBytes(kScreenWidth, kScreenHeight), 2.0},
          ScrollStep);
  return true;
}

const bool registered = Register();

}  // namespace
}  // namespace brisvo::bench
