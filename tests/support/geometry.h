// Where things are on the headless screen: windows, controls and menu items, in screen
// coordinates, and the texts and classes that tell windows apart.
#pragma once

#include <string>
#include <vector>

#include "display/display.h"
#include "win32.h"

namespace brisvo::test {

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
HWND OwnerOf(HWND window);

// The display's id of a top-level window (0 for a child or no window).
display::TopLevelId DisplayIdOf(HWND topLevel);

RECT ScreenRect(HWND window);
POINT Centre(const RECT& r);
POINT CentreOf(HWND window);
// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
// A point of a window's client area on the screen.
POINT ClientPointOnScreen(HWND window, POINT clientPoint);

// The middle of bar item `index` of a window's menu, and of item `index` of the open
// dropdown `depth` (0: the one under the bar).
POINT MenuBarItemCentre(HWND window, int index);
POINT MenuPopupItemCentre(int depth, int index);

// The children of a window, in creation order, and their texts.
std::vector<HWND> ChildrenOf(HWND window);
std::vector<std::string> ChildTexts(HWND window);

// The shown top-level window with this title, or that holds a control with this id.
HWND ShownWindowTitled(const std::string& title);
HWND ShownDialogWith(int controlId);

// A message box's text: its one STATIC child with text.
std::string MessageTextOf(HWND box);

}  // namespace brisvo::test
