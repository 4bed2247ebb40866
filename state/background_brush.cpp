// The view class's background brush.
#include "state/background_brush.h"

#include <cstdint>

#include "state/view_state.h"

void RebuildBackgroundBrush(HWND viewWindow) {
  // A brush made for no window would be installed nowhere and never released.
  if (!viewWindow) return;
  const HBRUSH brush = CreateSolidBrush(RGB(view.backgroundRed, view.backgroundGreen, view.backgroundBlue));
  const DWORD replaced =
      SetClassLongA(viewWindow, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(brush)));
  // The class owns its brush, so the one it gives up is used by nothing else: released here
  // rather than left behind at every step of a dragged thumb (stock brushes ignore this).
  if (replaced) DeleteObject(reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(replaced)));
}
