// The demo's own resource module: its menu and its dialog template.
#include <iterator>

#include "wm_real/demo.h"

namespace {

// The separator has no text and id 0.
const MENU_TEMPLATE_ITEM kFileItems[] = {
    {"&Open dialog...", IDM_DEMO_OPEN_DIALOG, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"E&xit", IDM_DEMO_EXIT, 0, nullptr, 0},
};

// Zoom in starts greyed; ViewMenuOpen checks it.
const MENU_TEMPLATE_ITEM kViewItems[] = {
    {"&Zoom in", IDM_DEMO_ZOOM_IN, MF_GRAYED, nullptr, 0},
    {"&Refresh", IDM_DEMO_REFRESH, 0, nullptr, 0},
};

// The order matters: View is popup 1, the index ViewMenuOpen passes to GetSubMenu.
const MENU_TEMPLATE_ITEM kBar[] = {
    {"&File", 0, MF_POPUP, kFileItems, std::size(kFileItems)},
    {"&View", 0, MF_POPUP, kViewItems, std::size(kViewItems)},
};

const MENU_RESOURCE kMenus[] = {{IDR_DEMO_MENU, kBar, std::size(kBar)}};

// Placed from the frame's client origin (no DS_CENTER): the same spot on every screen.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Positions are in dialog units. The label's "Position: 0" and the bar's tab stop match what
// DialogOpen expects.
const DIALOG_ITEM_TEMPLATE kDialogItems[] = {
    {IDC_STATIC, "STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 7, 166, 8,
     "Move the bar with the keys or the arrows.", 0},
    {IDC_DEMO_BAR, "SCROLLBAR", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 0, 7, 21, 166, 11, "", 0},
    {IDC_DEMO_POSITION, "STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 40, 80, 8, "Position: 0", 0},
    {IDOK, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 123, 58, 50, 14, "&Close", 0},
};

const DIALOG_TEMPLATE kDialogs[] = {
    {IDD_DEMO_DIALOG, kDialogStyle, 0, 60, 40, 180, 80, "Demo Dialog", "MS Sans Serif", 8, kDialogItems,
     std::size(kDialogItems)},
};

// Only menus and dialogs are supplied; every other table is null with count 0.
const RESOURCE_MODULE kModule{kMenus, std::size(kMenus), nullptr, 0, kDialogs, std::size(kDialogs),
                              nullptr, 0,      nullptr,         0, nullptr, 0};

}  // namespace

// Points at static data, so the module lives as long as the program.
const RESOURCE_MODULE* DemoResources() { return &kModule; }
