/*
 * Builds the whole viewer for the benchmarks without its message loop. The constructor makes a
 * scratch folder and writes a 24-bit BMP into it. It then registers the program's window classes,
 * shows the frame, drains the queue and opens the picture through the view's load step, timing
 * that first open. It stops at the first failure and records why in error_, which ok() tests.
 * Command and VerticalScroll send one message synchronously, then run UpdateWindow on the frame.
 */
#include "viewer/viewer_scene.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/frame_window.h"
#include "state/view_state.h"
#include "view/file_commands.h"
#include "view/view_routines.h"
#include "view/view_window.h"

namespace brisvo::bench {
namespace {

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A 24-bit BMP whose colours change along both axes, written a row at a time.
bool WritePicture(const std::string& path, int width, int height) {
  // Rows are padded to four bytes: width 6000 gives 18000 bytes, and width 5 gives 15 rounded up
  // to 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  // The 54 bytes are the 14-byte file header plus the 40-byte info header that come before the
  // rows.
  const std::uint64_t fileBytes = 54 + static_cast<std::uint64_t>(rowBytes) * static_cast<std::uint64_t>(height);
  // The file-size field holds only 32 bits.
  if (fileBytes > 0xFFFFFFFFu) return false;
  // Every field left at zero stays zero: no compression, no resolution and no palette.
  unsigned char header[54] = {'B', 'M'};
  PutLittleEndian(header + 2, static_cast<std::uint32_t>(fileBytes), 4);
  PutLittleEndian(header + 10, 54, 4);
  PutLittleEndian(header + 14, 40, 4);
  PutLittleEndian(header + 18, static_cast<std::uint32_t>(width), 4);
  // A positive height makes the file bottom-up.
  PutLittleEndian(header + 22, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(header + 26, 1, 2);
  PutLittleEndian(header + 28, 24, 2);
  PutLittleEndian(header + 34, static_cast<std::uint32_t>(fileBytes - 54), 4);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool written = ::write(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
  // Only the first width * 3 bytes are rewritten for each row, so the padding bytes stay zero.
  std::vector<unsigned char> row(rowBytes, 0);
  for (int y = 0; written && y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Within a pixel the bytes run blue, green, red, and each value wraps at 256.
      row[3 * x] = static_cast<unsigned char>(x + y);
      row[3 * x + 1] = static_cast<unsigned char>(y * 3);
      row[3 * x + 2] = static_cast<unsigned char>(x * 5);
    }
    written = ::write(fd, row.data(), rowBytes) == static_cast<ssize_t>(rowBytes);
  }
  // The file is closed even after a failed write, and both the writes and the close must succeed.
  return ::close(fd) == 0 && written;
}

}  // namespace

bool RegisterViewerClasses(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = FrameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "Brisvo Viewer";
  if (!RegisterClassA(&windowClass)) return false;
  // The view class reuses the frame's record, so it keeps its style, cursor and brush. It adds
  // four bytes of per-window storage.
  windowClass.lpfnWndProc = ViewWindowProc;
  windowClass.cbWndExtra = 4;
  windowClass.lpszClassName = "ChildWindow";
  return RegisterClassA(&windowClass) != 0;
}

ViewerScene::ViewerScene(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight) {
  std::error_code failed;
  std::string pattern = (std::filesystem::temp_directory_path(failed) / "brisvo-viewer-scene-XXXXXX").string();
  // mkdtemp replaces the trailing X's of the string in place.
  if (failed || !mkdtemp(pattern.data())) {
    error_ = "no scratch folder";
    return;
  }
  // folder_ is set only once the folder exists, so the destructor never removes a folder it did
  // not create.
  folder_ = pattern;
  picture_ = folder_ + "/picture.bmp";
  if (!WritePicture(picture_, pictureWidth, pictureHeight)) {
    error_ = "could not write " + picture_;
    return;
  }
  const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  if (!RegisterViewerClasses(instance)) {
    error_ = "could not declare the window classes";
    return;
  }
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAIN_MENU));
  // The caption and borders of WS_OVERLAPPEDWINDOW come out of the given size, so the client is
  // smaller than frameWidth x frameHeight.
  frame_ = CreateWindowExA(0, "Brisvo Viewer", "Brisvo Viewer", WS_OVERLAPPEDWINDOW, 0, 0, frameWidth, frameHeight,
                           nullptr, menu, instance, nullptr);
  view.frameWindow = frame_;
  if (!frame_) {
    error_ = "could not create the frame";
    return;
  }
  ShowWindow(frame_, SW_SHOW);
  UpdateWindow(frame_);
  // The first open is timed only after the frame's own first paint and its queued messages are
  // done.
  Settle();
  if (!Open(&firstOpenMilliseconds_)) error_ = "the view could not load " + picture_;
}

bool ViewerScene::Open(double* milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  // On failure *milliseconds is left as it was.
  if (!LoadStep(viewWindow(), picture_.c_str())) return false;
  // As the Open command ends: the repaint, then the scroll ranges for the picture.
  RepaintView(viewWindow());
  RefreshScrollRanges(viewWindow());
  Settle();
  *milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

double ViewerScene::OpenAgain() {
  double milliseconds = -1;
  // Returns -1 when the open fails.
  return Open(&milliseconds) ? milliseconds : -1;
}

// The frame stays until the process ends: destroying it shows the Credits and waits for a key.
ViewerScene::~ViewerScene() {
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

HWND ViewerScene::viewWindow() const { return view.viewWindow; }

void ViewerScene::Command(int id) const {
  SendMessageA(frame_, WM_COMMAND, static_cast<WPARAM>(id), 0);
  UpdateWindow(frame_);
}

void ViewerScene::VerticalScroll(int request) const {
  SendMessageA(viewWindow(), WM_VSCROLL, static_cast<WPARAM>(request), 0);
  UpdateWindow(frame_);
}

void ViewerScene::Settle() const {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  UpdateWindow(frame_);
}

}  // namespace brisvo::bench
