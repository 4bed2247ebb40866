// brisvo-scroll-step [STEPS]: one scroll step of the vertical bar through the program's own
// frame and view, a 1024 x 768 frame showing a 6000 x 8000 picture, on whatever display the
// executable is linked with (the headless one, or SDL under an X server). For line-down and
// page-down steps it prints the first step in the process and the best and median warm ones,
// wall and CPU time, and the pixels each step sent to the screen.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/display.h"
#include "state/view_state.h"
#include "viewer/viewer_scene.h"

namespace {

constexpr int kFrameWidth = 1024, kFrameHeight = 768;
constexpr int kPictureWidth = 6000, kPictureHeight = 8000;

double CpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double WallMicroseconds() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Step {
  double wall, cpu;
  std::int64_t pixels;
};

Step TimedStep(const brisvo::bench::ViewerScene& scene, int request) {
  const brisvo::display::Display& screen = brisvo::display::CurrentDisplay();
  const std::int64_t before = screen.PresentedPixelCount();
  const double wall = WallMicroseconds(), cpu = CpuMicroseconds();
  scene.VerticalScroll(request);
  return Step{WallMicroseconds() - wall, CpuMicroseconds() - cpu, screen.PresentedPixelCount() - before};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Report(const char* name, const Step& first, const std::vector<Step>& warm) {
  std::vector<double> wall, cpu;
  std::int64_t pixels = 0, most = 0;
  for (const Step& s : warm) {
    wall.push_back(s.wall);
    cpu.push_back(s.cpu);
    pixels += s.pixels;
    most = std::max(most, s.pixels);
  }
  std::printf("%-10s %9.0f %9.0f   %9.0f %9.0f   %9.0f %9.0f   %9.0f %9lld %9lld\n", name, first.wall, first.cpu,
              *std::min_element(wall.begin(), wall.end()), *std::min_element(cpu.begin(), cpu.end()), Median(wall),
              Median(cpu), static_cast<double>(pixels) / static_cast<double>(warm.size()),
              static_cast<long long>(most), static_cast<long long>(first.pixels));
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::atoi(argv[1]) : 200;
  if (steps < 1) {
    std::fprintf(stderr, "usage: brisvo-scroll-step [STEPS]\n");
    return 2;
  }
  brisvo::bench::ViewerScene scene(kFrameWidth, kFrameHeight, kPictureWidth, kPictureHeight);
  if (!scene.ok()) {
    std::fprintf(stderr, "brisvo-scroll-step: %s\n", scene.error().c_str());
    return 1;
  }
  // The open, as a user meets it in a fresh process, beside one on the memory it released.
  std::printf("open to first paint, 24-bit %dx%d: first in this process %.1f ms, again %.1f ms\n", kPictureWidth,
              kPictureHeight, scene.firstOpenMilliseconds(), scene.OpenAgain());
  RECT client;
  GetClientRect(scene.viewWindow(), &client);
  std::printf("scroll step, %dx%d frame, view client %ldx%ld, picture %dx%d; times in microseconds\n", kFrameWidth,
              kFrameHeight, static_cast<long>(client.right), static_cast<long>(client.bottom), kPictureWidth,
              kPictureHeight);
  std::printf("%-10s %9s %9s   %9s %9s   %9s %9s   %9s %9s %9s\n", "step", "1st wall", "1st cpu", "best wall",
              "best cpu", "med wall", "med cpu", "pix/step", "max pix", "1st pix");
  const int requests[] = {SB_LINEDOWN, SB_PAGEDOWN};
  const char* names[] = {"line down", "page down"};
  for (int r = 0; r < 2; ++r) {
    scene.VerticalScroll(SB_TOP);
    scene.Settle();
    const Step first = TimedStep(scene, requests[r]);
    std::vector<Step> warm;
    for (int i = 0; i < steps; ++i) {
      if (view.verticalPos + 2 * client.bottom > view.viewHeight) scene.VerticalScroll(SB_TOP);
      warm.push_back(TimedStep(scene, requests[r]));
    }
    Report(names[r], first, warm);
  }
  return 0;
}
