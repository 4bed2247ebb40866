// Menu 102: the frame window's menu bar. Texts keep their padding spaces, which line
// the key names up by hand. No item starts greyed: availability is set at run time.
#include <iterator>

#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "resources/tables.h"

namespace {

// Rows with null text and id 0 are separators. Open and Exit have no availability row, so they are
// never greyed. Close, Save and Save As are greyed by the no-image group that the frame applies at
// creation, and the image group turns them on. Exit is run by the frame itself; the other items go
// on to the view.
const MENU_TEMPLATE_ITEM kFile[] = {
    {"&Open          Ctrl + O", IDM_OPEN, MF_STRING, nullptr, 0},
    {"&Close       ", IDM_CLOSE, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Save           Ctrl + S", IDM_SAVE, MF_STRING, nullptr, 0},
    {"Save &As", IDM_SAVE_AS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Exit            Ctrl + Q", IDM_EXIT, MF_STRING, nullptr, 0},
};

// Cut and Copy turn on only in the selection-made group, and Paste only in the clipboard-filled
// group. Selection follows the image group.
const MENU_TEMPLATE_ITEM kEdit[] = {
    {"Cu&t             Ctrl + X", IDM_CUT, MF_STRING, nullptr, 0},
    {"&Copy          Ctrl + C", IDM_COPY, MF_STRING, nullptr, 0},
    {"&Paste         Ctrl + P", IDM_PASTE, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Selection   Ctrl + L", IDM_SELECTION, MF_STRING, nullptr, 0},
};

const MENU_TEMPLATE_ITEM kView[] = {
    {"&FileInfo        Shift + I", IDM_FILE_INFO, MF_STRING, nullptr, 0},
};

const MENU_TEMPLATE_ITEM kZoom[] = {
    {"&More              Numpad +", IDM_ZOOM_MORE, MF_STRING, nullptr, 0},
    {"&Less               Numpad -", IDM_ZOOM_LESS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Actual Size     Alt + A", IDM_ACTUAL_SIZE, MF_STRING, nullptr, 0},
    {"&Stretch           Alt + S", IDM_STRETCH, MF_STRING, nullptr, 0},
};

const MENU_TEMPLATE_ITEM kRotate[] = {
    {"&Left                   Alt + L", IDM_ROTATE_LEFT, MF_STRING, nullptr, 0},
    {"&Right                 Alt + R", IDM_ROTATE_RIGHT, MF_STRING, nullptr, 0},
};

// Zoom and Rotate are nested popups with id 0: they open a submenu and send no command. Choosing
// Zoom > More sends IDM_ZOOM_MORE, which the frame has no case for, so it reaches the view
// unchanged.
const MENU_TEMPLATE_ITEM kImage[] = {
    {"&Next              Rightarrow ->", IDM_NEXT, MF_STRING, nullptr, 0},
    {"&Previous        Leftarrow <-", IDM_PREVIOUS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Zoom", 0, MF_POPUP, kZoom, std::size(kZoom)},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Rotate           ", 0, MF_POPUP, kRotate, std::size(kRotate)},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Flip                      Ctrl + F", IDM_FLIP, MF_STRING, nullptr, 0},
};

const MENU_TEMPLATE_ITEM kEffects[] = {
    {"&Negative               Shift + N", IDM_NEGATIVE, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Red                       Shift + R", IDM_RED, MF_STRING, nullptr, 0},
    {"&Green                    Shift + G", IDM_GREEN, MF_STRING, nullptr, 0},
    {"&Blue                      Shift + B", IDM_BLUE, MF_STRING, nullptr, 0},
    {"&Yellow                   Shift + Y", IDM_YELLOW, MF_STRING, nullptr, 0},
    {"&Cyan                     Shift + C", IDM_CYAN, MF_STRING, nullptr, 0},
    {"&Magenta               Shift + M", IDM_MAGENTA, MF_STRING, nullptr, 0},
};

// Background has no availability row, so it stays on with no picture. The colour items of Effects
// are greyed by the no-image and zoom groups.
const MENU_TEMPLATE_ITEM kColor[] = {
    {"&Background", IDM_BACKGROUND, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Effects", 0, MF_POPUP, kEffects, std::size(kEffects)},
};

const MENU_TEMPLATE_ITEM kPattern[] = {
    {"&Lines", IDM_LINES, MF_STRING, nullptr, 0},
    {"&Columns", IDM_COLUMNS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Backward Diagonal", IDM_BACKWARD_DIAGONAL, MF_STRING, nullptr, 0},
    {"&Forward Dioganal", IDM_FORWARD_DIAGONAL, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Cross", IDM_CROSS, MF_STRING, nullptr, 0},
    {"&Diagonal Cross", IDM_DIAGONAL_CROSS, MF_STRING, nullptr, 0},
};

// The frame runs each of these commands itself. Contents opens the help document through the
// shell, and the other three open their dialogs.
const MENU_TEMPLATE_ITEM kHelp[] = {
    {"&Contents                           F1", IDM_HELP_CONTENTS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Keyboard Shortcuts          Shift +K", IDM_KEYBOARD_SHORTCUTS, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&About", IDM_ABOUT, MF_STRING, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"C&redits", IDM_CREDITS, MF_STRING, nullptr, 0},
};

// The seven top-level popups, in bar order. Each count is the element count of the child table.
const MENU_TEMPLATE_ITEM kMenuBar[] = {
    {"&File", 0, MF_POPUP, kFile, std::size(kFile)},
    {"&Edit", 0, MF_POPUP, kEdit, std::size(kEdit)},
    {"&View", 0, MF_POPUP, kView, std::size(kView)},
    {"&Image", 0, MF_POPUP, kImage, std::size(kImage)},
    {"&Color", 0, MF_POPUP, kColor, std::size(kColor)},
    {"&Pattern", 0, MF_POPUP, kPattern, std::size(kPattern)},
    {"&Help", 0, MF_POPUP, kHelp, std::size(kHelp)},
};

}  // namespace

// The one menu, found by IDR_MAIN_MENU, the number WinMain passes to LoadMenuA.
const MENU_RESOURCE kProgramMenus[] = {
    {IDR_MAIN_MENU, kMenuBar, std::size(kMenuBar)},
};
// Read by module.cpp, which sees kProgramMenus only through a declaration without a bound and so
// cannot take its size.
const std::size_t kProgramMenuCount = std::size(kProgramMenus);
