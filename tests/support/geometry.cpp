/*
 * Thin helpers over Win32 calls and the user layer's window records, which tests use to find
 * windows, controls and menu items in screen coordinates and to read their texts and classes.
 * Helpers that look up a record return null, zero or an empty list when the handle has none.
 */
#include "support/geometry.h"

#include "user/menu.h"
#include "user/window.h"

namespace brisvo::test {

std::string TextOf(HWND window) {
  char text[1024] = "";
  // GetWindowTextA copies at most sizeof text - 1 characters, so texts over 1023 characters come
  // back cut.
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

HWND OwnerOf(HWND window) {
  const user::Window* record = user::FindWindowRecord(window);
  return record ? record->owner : nullptr;
}

display::TopLevelId DisplayIdOf(HWND topLevel) {
  const user::Window* record = user::FindWindowRecord(topLevel);
  // A child window has no top record, so it gives 0 just like an unknown handle.
  return record && record->top ? record->top->displayId : 0;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

POINT CentreOf(HWND window) { return Centre(ScreenRect(window)); }

RECT RectInParent(HWND child) {
  const RECT r = ScreenRect(child);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(GetParent(child), &topLeft);
  ScreenToClient(GetParent(child), &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

POINT ClientPointOnScreen(HWND window, POINT clientPoint) {
  ClientToScreen(window, &clientPoint);
  return clientPoint;
}

POINT MenuBarItemCentre(HWND window, int index) { return Centre(user::MenuBarItemScreenRect(window, index)); }

POINT MenuPopupItemCentre(int depth, int index) { return Centre(user::MenuPopupItemScreenRect(depth, index)); }

std::vector<HWND> ChildrenOf(HWND window) {
  const user::Window* record = user::FindWindowRecord(window);
  // The children list is returned by value, so creating or destroying children later does not
  // change what the caller holds.
  return record ? record->children : std::vector<HWND>{};
}

std::vector<std::string> ChildTexts(HWND window) {
  std::vector<std::string> texts;
  for (HWND child : ChildrenOf(window)) texts.push_back(TextOf(child));
  return texts;
}

HWND ShownWindowTitled(const std::string& title) {
  for (HWND window : user::TopLevelWindows())
    if (IsWindowVisible(window) && TextOf(window) == title) return window;
  return nullptr;
}

HWND ShownDialogWith(int controlId) {
  for (HWND window : user::TopLevelWindows())
    if (IsWindowVisible(window) && GetDlgItem(window, controlId)) return window;
  return nullptr;
}

std::string MessageTextOf(HWND box) {
  for (HWND child : ChildrenOf(box))
    if (ClassOf(child) == "STATIC" && !TextOf(child).empty()) return TextOf(child);
  return {};
}

}  // namespace brisvo::test
