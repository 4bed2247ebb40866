// brisvo-job IN.bmp OUT.bmp left|negative: one whole job of a user, in one fresh process,
// through the real program (WinMain, frame, view, dialogs) on the headless display: open
// IN.bmp with Ctrl+O and the open dialog, turn it left (Alt+L) or invert it (Shift+N),
// save it with Ctrl+S and the save dialog as OUT.bmp, and quit. Exits 0 only when the
// program saved the file and ended with 0. Prints, on stderr, the milliseconds of each
// phase as the program's own clock of the host sees them, and on stdout the wall-clock time
// at which the save had ended (the file written and flushed to disk, the program waiting for
// input again) as "saved at NANOSECONDS", in nanoseconds since the epoch: a caller that noted
// the wall clock when it started the command has the job's time to the saved file, without
// the quitting that follows.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/headless/headless_display.h"
#include "resources/program_resources.h"
#include "shell/winmain.h"
#include "state/view_state.h"
#include "win32.h"

namespace {

using brisvo::display::kAlt;
using brisvo::display::kControl;
using brisvo::display::kShift;
using Clock = std::chrono::steady_clock;
using WallClock = std::chrono::system_clock;

std::string TextOf(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

bool Exists(const char* path) {
  struct stat info;
  return ::stat(path, &info) == 0 && info.st_size > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[3], "left") != 0 && std::strcmp(argv[3], "negative") != 0)) {
    std::fprintf(stderr, "usage: brisvo-job IN.bmp OUT.bmp left|negative\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const bool turn = std::strcmp(argv[3], "left") == 0;
  const std::string shownTitle = "Brisvo Viewer - " + in.substr(in.find_last_of('/') + 1);

  brisvo::display::HeadlessDisplay& screen = brisvo::display::Headless();
  const Clock::time_point start = Clock::now();
  Clock::time_point framed{}, opened{}, changed{}, saved{};
  WallClock::time_point savedOnWallClock{};
  int step = 0;
  // Each step runs when the program waits for input; false means "not yet".
  screen.SetIdleHandler([&]() -> bool {
    HWND active = GetActiveWindow();
    switch (step) {
      case 0:  // the frame is up
        if (!view.frameWindow || active != view.frameWindow) return true;
        framed = Clock::now();
        screen.PressKey('O', kControl);
        break;
      case 1:
        if (TextOf(active) != "Open") return true;
        screen.TypeText(in);
        screen.PressKey(VK_RETURN);
        break;
      case 2:  // the picture is shown
        if (active != view.frameWindow || TextOf(view.frameWindow) != shownTitle) return true;
        opened = Clock::now();
        if (turn) screen.PressKey('L', kAlt);
        else screen.PressKey('N', kShift);
        break;
      case 3:
        if (active != view.frameWindow) return true;
        changed = Clock::now();
        screen.PressKey('S', kControl);
        break;
      case 4:
        if (TextOf(active) != "Save As") return true;
        screen.TypeText(out);
        screen.PressKey(VK_RETURN);
        break;
      case 5:  // the save has ended (its dialog gone, no warning up)
        if (active != view.frameWindow) return true;
        saved = Clock::now();
        savedOnWallClock = WallClock::now();
        screen.PressKey('Q', kControl);
        break;
      case 6:  // the Credits, shown at exit
        if (active == view.frameWindow || !active) return true;
        screen.PressKey(VK_SPACE);
        break;
      default:
        return false;
    }
    ++step;
    return true;
  });

  char commandLine[] = "";
  const int result = WinMain(RegisterResourceModule(ProgramResources()), nullptr, commandLine, SW_SHOWNORMAL);
  const Clock::time_point end = Clock::now();
  if (step < 7 || result != 0 || !Exists(out.c_str())) {
    std::fprintf(stderr, "brisvo-job: the job did not finish (step %d, result %d)\n", step, result);
    return 1;
  }
  std::printf("saved at %lld\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::nanoseconds>(savedOnWallClock.time_since_epoch()).count()));
  std::fprintf(stderr, "frame up %.0f ms, open %.0f ms, %s %.0f ms, save %.0f ms, exit %.0f ms\n", Milliseconds(start, framed),
               Milliseconds(framed, opened),
               turn ? "rotate" : "negative", Milliseconds(opened, changed), Milliseconds(changed, saved),
               Milliseconds(saved, end));
  return 0;
}
