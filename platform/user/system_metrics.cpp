// Screen metrics and the classic system colours.
#include <array>

#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr int kCaptionHeight = 18;
constexpr int kColourCount = 25;

// The classic grey look, by COLOR_ index.
constexpr COLORREF kSystemColours[kColourCount] = {
    RGB(192, 192, 192),  // 0 scroll bar
    RGB(0, 128, 128),    // 1 desktop
    RGB(0, 0, 128),      // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(192, 192, 192),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(0, 0, 0),        // 21 3D dark shadow
    RGB(192, 192, 192),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
};

// Made once, like the system's own: they outlive every window and a reset keeps them.
struct SystemColourBrushes {
  std::array<HBRUSH, kColourCount> brushes{};
};

HBRUSH* SystemBrushes() { return ModuleState<SystemColourBrushes>().brushes.data(); }

}  // namespace
}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return display::CurrentDisplay().ScreenSize().cx;
    case SM_CYSCREEN: return display::CurrentDisplay().ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBarSize;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CYMENU: return Metrics().barHeight;
    case SM_CXFULLSCREEN: {
      RECT work = display::CurrentDisplay().WorkArea();
      return work.right - work.left;
    }
    case SM_CYFULLSCREEN: {
      RECT work = display::CurrentDisplay().WorkArea();
      return work.bottom - work.top - kCaptionHeight;
    }
    default: return 0;
  }
}

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColourCount) return 0;
  return kSystemColours[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColourCount) return nullptr;
  HBRUSH& brush = SystemBrushes()[index];
  if (!brush || !gdi::FindBrush(brush)) {
    brush = CreateSolidBrush(kSystemColours[index]);
    // System colour brushes belong to the system: DeleteObject leaves them alone.
    if (gdi::Brush* record = gdi::FindBrush(brush)) record->stock = true;
  }
  return brush;
}
