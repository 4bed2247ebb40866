// The frame's title and the status bar's text.
#include "state/title_status.h"

namespace {

constexpr int kTitleBufferSize = 324;

}  // namespace

void SetTitleAndStatus(HWND frame, HWND statusBar, LPCSTR statusText, LPCSTR titleSuffix) {
  char title[kTitleBufferSize];
  // "Brisvo Viewer - " takes 16 bytes: the precision keeps any suffix inside the buffer.
  wsprintfA(title, "%s - %.307s", "Brisvo Viewer", titleSuffix);
  SetWindowTextA(frame, title);
  SetWindowTextA(statusBar, statusText);
}
