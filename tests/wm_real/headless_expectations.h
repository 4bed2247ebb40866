// What the demo must show at each check of the headless run, beyond its pictures. Each
// returns false with the reason in `why` when the program is not where the step expects.
#pragma once

#include <string>

namespace wm_real {

bool AtStart(std::string& why);         // the frame alone at its place, the view scrolled
bool ViewScrolled(std::string& why);    // the view a line further each way
bool MenuOpen(std::string& why);        // a dropdown over the frame
bool ViewMenuOpen(std::string& why);    // ... with Zoom in greyed
bool DialogOpen(std::string& why);      // the dialog, its bar at 0 with the focus
bool BarMovedByKeys(std::string& why);  // the bar at 3, the label saying so
bool BarMovedByClick(std::string& why); // the bar at 4
bool DialogClosed(std::string& why);    // the frame alone again, told where the bar was left

}  // namespace wm_real
