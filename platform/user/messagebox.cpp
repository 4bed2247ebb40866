// MessageBoxA: a modal dialog laid out at run time from the text, the icon and the
// button set. The first button is the default; its letters (&Yes, &No) are mnemonics.
#include <algorithm>
#include <string>
#include <vector>

#include "display/display.h"
#include "gdi/text_layout.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr UINT kButtonSetMask = 0xFu;
constexpr UINT kIconMask = 0xF0u;
constexpr UINT kNoPrefix = 0x80u;  // SS_NOPREFIX: the text is shown as written

struct ButtonSpec {
  int id;
  const char* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & kButtonSetMask) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case 2:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};  // abort, retry, ignore
    case 3:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};  // yes, no, cancel
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case 5:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};  // retry, cancel
    default:
      return {{IDOK, "OK"}};
  }
}

// What Esc and the close box answer: Cancel when there is one, OK for a lone OK,
// nothing for a box that asks Yes or No.
int CancelAnswer(UINT type) {
  const std::vector<ButtonSpec> buttons = ButtonsOf(type);
  for (const ButtonSpec& button : buttons)
    if (button.id == IDCANCEL) return IDCANCEL;
  if (buttons.size() == 1) return buttons.front().id;
  return 0;
}

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongA(box, GWL_USERDATA, static_cast<LONG>(lParam));
      return TRUE;  // the first button, the default, takes the focus
    case WM_COMMAND: {
      const UINT type = static_cast<UINT>(GetWindowLongA(box, GWL_USERDATA));
      int id = LOWORD(wParam);
      if (id == IDCANCEL) id = CancelAnswer(type);
      for (const ButtonSpec& button : ButtonsOf(type)) {
        if (button.id == id) {
          EndDialog(box, id);
          return TRUE;
        }
      }
      return TRUE;
    }
    case WM_CLOSE: {
      const int answer = CancelAnswer(static_cast<UINT>(GetWindowLongA(box, GWL_USERDATA)));
      if (answer) EndDialog(box, answer);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Pixels to dialog units, rounded up so the units give back at least the pixels.
short UnitsX(int pixels, gdi::BaseUnits base) { return static_cast<short>((pixels * 4 + base.x - 1) / base.x); }
short UnitsY(int pixels, gdi::BaseUnits base) { return static_cast<short>((pixels * 8 + base.y - 1) / base.y); }

SIZE MeasureText(const std::string& text, int maxWidth) {
  if (text.empty()) return SIZE{0, 0};
  const HDC dc = CreateCompatibleDC(nullptr);
  RECT rect{0, 0, maxWidth, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
  DeleteDC(dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

struct MessageBoxLayout {
  std::string caption;
  std::string text;
  std::vector<DIALOG_ITEM_TEMPLATE> items;
  DIALOG_TEMPLATE dialogTemplate{};
};

void LayOut(MessageBoxLayout& layout, UINT type) {
  const gdi::BaseUnits base = gdi::DialogBaseUnits();
  const int margin = gdi::DialogXToPixels(8, base);
  const int gap = gdi::DialogXToPixels(4, base);
  const int buttonWidth = gdi::DialogXToPixels(50, base);
  const int buttonHeight = gdi::DialogYToPixels(14, base);
  const RECT work = display::CurrentDisplay().WorkArea();
  const int maxTextWidth = std::max(120, static_cast<int>((work.right - work.left) * 5 / 8));

  const UINT icon = (type & kIconMask) >> 4;
  const bool hasIcon = icon >= 1 && icon <= 4;
  const int iconSize = hasIcon ? 32 : 0;
  // A word wider than the line, or more lines than the screen holds, are cut off
  // rather than making a box larger than the screen.
  const int maxTextHeight = std::max(13, static_cast<int>((work.bottom - work.top) * 3 / 4));
  SIZE text = MeasureText(layout.text, maxTextWidth);
  text.cx = std::min<LONG>(text.cx, maxTextWidth);
  text.cy = std::min<LONG>(text.cy, maxTextHeight);
  const std::vector<ButtonSpec> buttons = ButtonsOf(type);
  const int buttonsWidth =
      static_cast<int>(buttons.size()) * buttonWidth + (static_cast<int>(buttons.size()) - 1) * gap;

  const int textLeft = margin + (hasIcon ? iconSize + margin : 0);
  const int contentHeight = std::max<int>(iconSize, text.cy);
  const int textTop = margin + (contentHeight - text.cy) / 2;
  const int clientWidth = std::max<int>(textLeft + text.cx + margin, buttonsWidth + 2 * margin);
  const int buttonsTop = margin + contentHeight + margin;
  const int clientHeight = buttonsTop + buttonHeight + margin;

  auto item = [&](int id, const char* className, DWORD style, int x, int y, int width, int height, const char* label) {
    layout.items.push_back(DIALOG_ITEM_TEMPLATE{id, className, style | WS_CHILD | WS_VISIBLE, 0, UnitsX(x, base),
                                                UnitsY(y, base), UnitsX(width, base), UnitsY(height, base), label, 0});
  };
  int x = (clientWidth - buttonsWidth) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const DWORD style = (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    item(buttons[i].id, "BUTTON", style, x, buttonsTop, buttonWidth, buttonHeight, buttons[i].text);
    x += buttonWidth + gap;
  }
  if (hasIcon)
    item(IDC_STATIC, kMessageBoxIconClass, icon, margin, margin + (contentHeight - iconSize) / 2, iconSize, iconSize,
         "");
  if (!layout.text.empty())
    item(IDC_STATIC, "STATIC", SS_LEFT | kNoPrefix, textLeft, textTop, text.cx, text.cy, layout.text.c_str());

  DIALOG_TEMPLATE& dialog = layout.dialogTemplate;
  dialog.id = 0;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_SETFOREGROUND;
  dialog.exStyle = WS_EX_DLGMODALFRAME;
  dialog.x = dialog.y = 0;
  dialog.cx = UnitsX(clientWidth, base);
  dialog.cy = UnitsY(clientHeight, base);
  dialog.caption = layout.caption.c_str();
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  dialog.items = layout.items.data();
  dialog.count = layout.items.size();
}

}  // namespace
}  // namespace brisvo::user

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace brisvo::user;
  if (owner && !IsWindow(owner)) owner = nullptr;
  MessageBoxLayout layout;
  layout.caption = caption ? caption : "Error";
  layout.text = text ? text : "";
  LayOut(layout, type);
  const INT_PTR result =
      RunModalDialog(DialogCreation{nullptr, &layout.dialogTemplate, owner, MessageBoxProc, static_cast<LPARAM>(type)});
  return result > 0 ? static_cast<int>(result) : 0;
}
