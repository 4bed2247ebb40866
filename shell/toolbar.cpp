// The toolbar: 17 picture buttons in seven clusters, the runs of separators making the
// wider gaps between clusters.
#include "shell/toolbar.h"

#include <iterator>

#include "resources/commands.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT kToolbarId = 117;
// The number of 20-pixel images in the IDB_TOOLBAR strip. The buttons below use indexes 0 to 21.
constexpr int kImageCount = 24;
constexpr int kImageSize = 20;

// A separator's zero image field gives it the default gap width.
constexpr TBBUTTON Separator() { return {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {0, 0}, 0, 0}; }
// The command is what the button sends to the frame. It is also the key that ApplyToolbarHalf and
// the tooltip use. For example, Button(0, IDM_OPEN) shows image 0, sends IDM_OPEN and gets its tip
// from string IDM_OPEN.
constexpr TBBUTTON Button(int image, int command) {
  return {image, command, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0};
}

const TBBUTTON kToolbarButtons[] = {
    Separator(),
    Button(0, IDM_OPEN),
    Button(1, IDM_SAVE),
    Button(13, IDM_CLOSE),
    Separator(),
    Button(2, IDM_CUT),
    Button(3, IDM_COPY),
    Button(4, IDM_PASTE),
    Button(17, IDM_SELECTION),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Button(5, IDM_ZOOM_MORE),
    Button(6, IDM_ZOOM_LESS),
    Separator(),
    Button(20, IDM_ROTATE_LEFT),
    Button(21, IDM_FLIP),
    Button(19, IDM_ROTATE_RIGHT),
    Separator(),
    Separator(),
    Button(14, IDM_STRETCH),
    Button(16, IDM_ACTUAL_SIZE),
    Separator(),
    Separator(),
    Separator(),
    Button(18, IDM_BACKGROUND),
    Button(9, IDM_NEGATIVE),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Separator(),
    Button(8, IDM_FILE_INFO),
};
// 17 buttons plus 20 separators; adding or removing an entry means changing this count.
static_assert(std::size(kToolbarButtons) == 37);

// Shared by every tooltip: the text shown is the last one loaded. The longest tip has
// 26 characters.
char tooltipText[64];

}  // namespace

HWND CreateFrameToolbar(HWND frame) {
  // The frame's instance is the handle of the registered resource module, so IDB_TOOLBAR is looked
  // up there.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(GetWindowLongA(frame, GWL_HINSTANCE)));
  return CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, kImageCount, instance,
                         IDB_TOOLBAR, kToolbarButtons, static_cast<int>(std::size(kToolbarButtons)), kImageSize,
                         kImageSize, kImageSize, kImageSize, sizeof(TBBUTTON));
}

LRESULT TooltipTextHandler(HWND frame, NMHDR* notification) {
  if (notification->code != TTN_NEEDTEXTA) return 0;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notification);
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(GetWindowLongA(frame, GWL_HINSTANCE)));
  LoadStringA(instance, static_cast<UINT>(notification->idFrom), tooltipText, sizeof tooltipText);
  // The tooltip reads the text after this handler returns, so it points at the shared buffer
  // rather than at a local one.
  info->lpszText = tooltipText;
  return 0;
}
