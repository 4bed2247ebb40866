// The dialog templates. Rectangles are in dialog units; static texts without an id
// carry IDC_STATIC. Texts keep their padding spaces: they line the captions and labels
// up by hand at the dialog font.
#include <iterator>

#include "resources/resource_ids.h"
#include "resources/tables.h"

namespace {

// Every dialog in kProgramDialogs names this face at kPointSize through DS_SETFONT. Dialog units
// are measured against this font, so changing it moves and resizes every control and breaks the
// hand-aligned padded texts.
constexpr LPCSTR kFont = "MS Sans Serif";
constexpr WORD kPointSize = 8;

// Captions: the title, spaces, then the program's name.
constexpr LPCSTR kBackgroundCaption =  // 38 spaces
    "Background Color                                      Brisvo Viewer";
constexpr LPCSTR kFileInformationCaption =  // 29 spaces
    "File Information                             Brisvo Viewer";
constexpr LPCSTR kKeyboardShortcutsCaption =  // 64 spaces
    "Keyboard Shortcuts                                                                Brisvo Viewer";

// Dialog styles
constexpr DWORD kSplashStyle = WS_POPUP | DS_CENTER | DS_SETFOREGROUND | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
// Pins the combined splash style to a fixed value, so adding a flag to kSplashStyle or dropping
// one fails to compile.
static_assert(kSplashStyle == 0x80000AC4u);
// Captioned dialogs get a title bar with a system menu. DS_CENTER centres them on creation, so the
// position each table entry gives hardly matters, and all of them pass 0, 0.
constexpr DWORD kCaptionedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
// Picture dialogs have a border but no title bar, leaving the bitmap and its small button as the
// only content.
constexpr DWORD kPictureStyle = WS_POPUP | WS_BORDER | DS_CENTER | DS_SETFONT;

// Control styles
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kPictureControlStyle = WS_CHILD | WS_VISIBLE | SS_BITMAP;
// Pins the picture control's style the same way as the splash style above.
static_assert(kPictureControlStyle == 0x5000000Eu);
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// The scroll bars take a tab stop, so the keyboard can move between the three colour bars.
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Every helper fills the item in the same field order: id, class name, style, a zero, x, y, width,
// height, text, and a last field that only Picture sets. Labels all share IDC_STATIC, since
// nothing looks them up.
constexpr DIALOG_ITEM_TEMPLATE Label(LPCSTR text, short x, short y, short cx, short cy) {
  return {IDC_STATIC, "STATIC", kLabelStyle, 0, x, y, cx, cy, text, 0};
}
// A label the dialog procedure fills in.
constexpr DIALOG_ITEM_TEMPLATE Value(int id, LPCSTR text, short x, short y, short cx, short cy) {
  // Like Label but with a real id, so the procedure can find the control. The given text shows
  // until the procedure replaces it.
  return {id, "STATIC", kLabelStyle, 0, x, y, cx, cy, text, 0};
}
constexpr DIALOG_ITEM_TEMPLATE Picture(int bitmapId, short x, short y, short cx, short cy) {
  // The text is empty and the bitmap's resource id goes in the last field. SS_BITMAP makes the
  // static control show that bitmap instead of text.
  return {IDC_STATIC, "STATIC", kPictureControlStyle, 0, x, y, cx, cy, "", bitmapId};
}
constexpr DIALOG_ITEM_TEMPLATE GroupBox(LPCSTR text, short x, short y, short cx, short cy) {
  // A group box is a BUTTON-class control with BS_GROUPBOX. It only frames and titles the controls
  // drawn inside its rectangle.
  return {IDC_STATIC, "BUTTON", kGroupBoxStyle, 0, x, y, cx, cy, text, 0};
}
constexpr DIALOG_ITEM_TEMPLATE HorizontalBar(int id, short x, short y, short cx, short cy) {
  return {id, "SCROLLBAR", kBarStyle, 0, x, y, cx, cy, "", 0};
}
constexpr DIALOG_ITEM_TEMPLATE Button(int id, LPCSTR text, short x, short y, short cx, short cy) {
  return {id, "BUTTON", kButtonStyle, 0, x, y, cx, cy, text, 0};
}
// BS_DEFPUSHBUTTON makes this the button that Enter presses. Only File Information, Keyboard
// Shortcuts and About use it.
constexpr DIALOG_ITEM_TEMPLATE DefaultButton(int id, LPCSTR text, short x, short y, short cx, short cy) {
  return {id, "BUTTON", kDefaultButtonStyle, 0, x, y, cx, cy, text, 0};
}

// 144: the splash, shown for three seconds while the frame is built.
const DIALOG_ITEM_TEMPLATE kSplashItems[] = {
    Picture(IDB_SPLASH, 7, 7, 357, 211),
};

// 107: Background Color. No push button is the default: Enter on a bar sends IDOK,
// which the procedure ignores.
const DIALOG_ITEM_TEMPLATE kBackgroundItems[] = {
    Label("Red", 7, 28, 16, 8),
    HorizontalBar(IDC_RED_BAR, 39, 25, 156, 10),
    Value(IDC_RED_VALUE, "", 207, 31, 12, 10),
    Label("Green", 7, 43, 19, 8),
    HorizontalBar(IDC_GREEN_BAR, 39, 41, 156, 10),
    Value(IDC_GREEN_VALUE, "", 207, 46, 12, 10),
    Label("Blue", 7, 59, 16, 8),
    HorizontalBar(IDC_BLUE_BAR, 40, 58, 156, 10),
    Value(IDC_BLUE_VALUE, "", 207, 59, 12, 10),
    Label("Min", 39, 7, 13, 8),
    Label("Max", 181, 7, 14, 9),
    Button(IDC_BACKGROUND_OK, "&OK", 91, 75, 50, 14),
};

// 130: File Information.
const DIALOG_ITEM_TEMPLATE kFileInformationItems[] = {
    DefaultButton(IDC_INFO_OK, "OK", 67, 104, 50, 14),
    Label("Name                   :", 18, 23, 63, 9),
    GroupBox("Image Properties", 7, 7, 183, 119),
    Label("Size                      :", 18, 39, 63, 9),
    Label("Width                   :", 18, 54, 60, 8),
    Label("Height                  :", 18, 70, 60, 8),
    Label("Bit Count              :", 18, 87, 60, 8),
    Value(IDC_INFO_NAME, "Static", 81, 23, 103, 8),
    Value(IDC_INFO_SIZE, "Static", 81, 38, 40, 8),
    Value(IDC_INFO_WIDTH, "Static", 81, 54, 39, 8),
    Value(IDC_INFO_HEIGHT, "Static", 81, 70, 39, 8),
    Value(IDC_INFO_BIT_COUNT, "Static", 81, 88, 35, 8),
    Label("bytes", 123, 39, 21, 8),
    Label("Pixels", 123, 54, 21, 9),
    Label("Pixels", 123, 70, 21, 10),
    Label("bits/pixel", 123, 86, 39, 10),
};

// 131: Keyboard Shortcuts. Two pages of label and key pairs, each page in alphabetical
// order. The keys are written for the reader and are not taken from the accelerators.
const DIALOG_ITEM_TEMPLATE kKeyboardShortcutsItems[] = {
    DefaultButton(IDC_SHORTCUTS_OK, "OK", 128, 199, 54, 19),
    GroupBox("Keyboard Shortcuts            Page 1", 7, 7, 140, 188),
    GroupBox("Keyboard Shortcuts              Page 2", 171, 7, 139, 188),
    Label("Actual Size", 16, 23, 74, 8),
    Label("Alt + A", 97, 23, 37, 8),
    Label("Blue ( color effect )", 16, 36, 64, 8),
    Label("Shift + B", 97, 36, 35, 8),
    Label("Copy", 16, 50, 51, 8),
    Label("Ctrl + C", 97, 50, 41, 9),
    Label("Cut", 16, 62, 39, 8),
    Label("Ctrl + X", 97, 62, 35, 9),
    Label("Cyan ( color effect )", 16, 74, 64, 8),
    Label("Shift + C", 97, 74, 36, 9),
    Label("Exit", 16, 87, 34, 8),
    Label("Ctrl + Q", 97, 88, 36, 9),
    Label("File Info", 16, 99, 54, 8),
    Label(" Ctrl + I ", 95, 100, 36, 8),
    Label("Flip", 16, 111, 46, 8),
    Label("Ctrl + F", 97, 113, 32, 8),
    Label("Green (color effect )", 16, 123, 77, 8),
    Label("Shift + G", 97, 126, 38, 8),
    Label("Help", 16, 136, 57, 8),
    Label("F1", 97, 137, 28, 8),
    Label("Keyboard Shortcuts", 16, 148, 70, 8),
    Label("Shift + K ", 97, 148, 28, 8),
    Label("Magenta ( color effect)", 16, 161, 75, 8),
    Label("Shift + M", 97, 162, 33, 8),
    Label("Negative", 15, 174, 69, 8),
    Label("Shift + N", 97, 175, 30, 8),
    Label("Next Image", 175, 21, 41, 8),
    Label("Right ->", 258, 20, 27, 8),
    Label("Open", 176, 32, 42, 9),
    Label("Ctrl + O", 258, 33, 27, 10),
    Label("Paste", 176, 44, 44, 9),
    Label("Ctrl + P", 258, 46, 26, 10),
    Label("Previous Image", 176, 56, 54, 9),
    Label("Left <-", 258, 57, 24, 10),
    Label("Red ( color effect )", 176, 68, 77, 9),
    Label("Shift + R", 258, 71, 30, 10),
    Label("Rotate Left", 176, 80, 62, 9),
    Label("Alt + L", 258, 82, 30, 10),
    Label("Rotate Right", 176, 92, 68, 9),
    Label("Alt + R", 258, 91, 28, 10),
    Label("Save", 176, 104, 43, 9),
    Label("Ctrl + S ", 258, 105, 27, 10),
    Label("Selection", 176, 116, 45, 9),
    Label("Ctrl + L", 258, 118, 32, 8),
    Label("Stretch", 176, 128, 64, 9),
    Label("Alt + S", 258, 129, 31, 8),
    Label("Yellow ( color effect )", 176, 140, 71, 9),
    Label("Shift + Y", 258, 140, 32, 9),
    Label("Zoom Less", 176, 152, 68, 9),
    Label("Numpad -", 258, 152, 33, 10),
    Label("Zoom More", 176, 164, 56, 9),
    Label("Numpad +", 258, 164, 33, 10),
};

// 142: About. The button lies over the picture's top-right corner.
const DIALOG_ITEM_TEMPLATE kAboutItems[] = {
    DefaultButton(IDC_ABOUT_OK, "OK", 289, 15, 19, 17),
    Picture(IDB_ABOUT, 6, 7, 312, 183),
};

// 133: Credits, also shown when the program ends; it comes to the foreground.
const DIALOG_ITEM_TEMPLATE kCreditsItems[] = {
    Button(IDC_CREDITS_OK, "ok", 278, 6, 25, 19),
    Picture(IDB_CREDITS, 7, 6, 307, 183),
};

}  // namespace

// Each entry gives id, style, extended style, x and y, width and height in dialog units, caption,
// font, point size, items and item count. std::size keeps each count in step with its item array.
// Credits alone adds DS_SETFOREGROUND to the picture style. The three picture dialogs and the
// splash pass an empty caption.
const DIALOG_TEMPLATE kProgramDialogs[] = {
    {IDD_BACKGROUND_COLOR, kCaptionedStyle, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 0, 0, 235, 98, kBackgroundCaption,
     kFont, kPointSize, kBackgroundItems, std::size(kBackgroundItems)},
    {IDD_FILE_INFORMATION, kCaptionedStyle, WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, 0, 0, 197, 133, kFileInformationCaption,
     kFont, kPointSize, kFileInformationItems, std::size(kFileInformationItems)},
    {IDD_KEYBOARD_SHORTCUTS, kCaptionedStyle, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 0, 0, 317, 225, kKeyboardShortcutsCaption,
     kFont, kPointSize, kKeyboardShortcutsItems, std::size(kKeyboardShortcutsItems)},
    {IDD_CREDITS, kPictureStyle | DS_SETFOREGROUND, WS_EX_CLIENTEDGE, 0, 0, 321, 196, "", kFont, kPointSize,
     kCreditsItems, std::size(kCreditsItems)},
    {IDD_ABOUT, kPictureStyle, WS_EX_CLIENTEDGE, 0, 0, 328, 198, "", kFont, kPointSize, kAboutItems,
     std::size(kAboutItems)},
    {IDD_SPLASH, kSplashStyle, WS_EX_CLIENTEDGE, 0, 0, 371, 214, "", kFont, kPointSize, kSplashItems,
     std::size(kSplashItems)},
};
// Number of entries in kProgramDialogs, taken from the array itself, so adding a dialog to the
// table needs no second edit.
const std::size_t kProgramDialogCount = std::size(kProgramDialogs);
