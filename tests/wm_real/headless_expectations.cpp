// What the demo must show at each check of the headless run, beyond its pictures: two
// equally wrong pictures (a dialog that never opened on either display) must not pass.
#include "wm_real/headless_expectations.h"

#include <cstring>
#include <string>

#include "display/headless/headless_display.h"
#include "wm_real/demo.h"

namespace wm_real {
namespace {

using brisvo::display::Headless;
using brisvo::display::TopLevelInfo;

// Counts visible top-level windows on the headless display, so a dropdown or the dialog adds one
// to the frame.
int VisibleWindows() {
  int count = 0;
  for (const TopLevelInfo& info : Headless().TopLevels()) count += info.visible ? 1 : 0;
  return count;
}

// Stores the reason and returns false, so a check can fail in one return statement.
bool Fail(std::string& why, const std::string& text) {
  why = text;
  return false;
}

// The frame visible, at its exact rectangle and the only visible window.
bool FrameAlone(std::string& why) {
  if (!IsWindowVisible(demo.frame)) return Fail(why, "the frame is not shown");
  RECT bounds;
  GetWindowRect(demo.frame, &bounds);
  if (bounds.left != DEMO_FRAME_X || bounds.top != DEMO_FRAME_Y ||
      bounds.right != DEMO_FRAME_X + DEMO_FRAME_WIDTH || bounds.bottom != DEMO_FRAME_Y + DEMO_FRAME_HEIGHT)
    return Fail(why, "the frame is not at its fixed place");
  // Catches a dropdown or dialog left open.
  if (VisibleWindows() != 1) return Fail(why, "another window is shown beside the frame");
  return true;
}

bool BarShows(int position, std::string& why) {
  // A null demo.dialog means the dialog is not open.
  if (!demo.dialog || !IsWindowVisible(demo.dialog)) return Fail(why, "the dialog is not open");
  if (VisibleWindows() != 2) return Fail(why, "the dialog is not the only window over the frame");
  // Starts empty so the message shows an empty label if nothing is read.
  char text[32] = "";
  GetDlgItemTextA(demo.dialog, IDC_DEMO_POSITION, text, sizeof text);
  char wanted[32];
  wsprintfA(wanted, "Position: %d", position);
  // demo.barPosition, the label text and the control's own position must all agree.
  if (demo.barPosition != position || std::strcmp(text, wanted) != 0 ||
      GetScrollPos(GetDlgItem(demo.dialog, IDC_DEMO_BAR), SB_CTL) != position)
    return Fail(why, "the bar should be at " + std::to_string(position) + ", the label says \"" + text + "\"");
  return true;
}

}  // namespace

bool AtStart(std::string& why) {
  if (!FrameAlone(why)) return false;
  // Both the stored offsets and the bars' positions must be at the start.
  if (demo.scrollX != DEMO_START_X || demo.scrollY != DEMO_START_Y) return Fail(why, "the view is not scrolled");
  if (GetScrollPos(demo.view, SB_HORZ) != DEMO_START_X || GetScrollPos(demo.view, SB_VERT) != DEMO_START_Y)
    return Fail(why, "the view's bars do not show its position");
  return true;
}

bool ViewScrolled(std::string& why) {
  if (!FrameAlone(why)) return false;
  // One click on each arrow moves one DEMO_LINE.
  if (demo.scrollX != DEMO_START_X + DEMO_LINE || demo.scrollY != DEMO_START_Y + DEMO_LINE)
    return Fail(why, "the arrows did not scroll the view by a line each way");
  return true;
}

bool MenuOpen(std::string& why) {
  // Only the count: the frame plus one dropdown.
  if (VisibleWindows() != 2) return Fail(why, "no dropdown is shown");
  return true;
}

bool ViewMenuOpen(std::string& why) {
  if (!MenuOpen(why)) return false;
  // Popup 1 of the menu bar is View.
  HMENU view = GetSubMenu(GetMenu(demo.frame), 1);
  if (!(GetMenuState(view, IDM_DEMO_ZOOM_IN, MF_BYCOMMAND) & MF_GRAYED)) return Fail(why, "Zoom in is not greyed");
  return true;
}

bool DialogOpen(std::string& why) {
  if (!BarShows(0, why)) return false;
  // The focus must be on the bar itself.
  if (GetFocus() != GetDlgItem(demo.dialog, IDC_DEMO_BAR)) return Fail(why, "the bar does not have the focus");
  return true;
}

// Three Right keys from 0 give 3; one right-arrow click then gives 4.
bool BarMovedByKeys(std::string& why) { return BarShows(3, why); }
bool BarMovedByClick(std::string& why) { return BarShows(4, why); }

bool DialogClosed(std::string& why) {
  if (demo.dialog) return Fail(why, "the dialog is still open");
  // closedAt must hold 4, the bar position left when the dialog closed.
  if (demo.closedAt != 4) return Fail(why, "the frame was not told where the bar was left");
  return FrameAlone(why);
}

}  // namespace wm_real
