// InitCommonControls: the toolbar, tooltip and status bar classes.
#include "comctl/comctl_classes.h"
#include "win32/comctl.h"

namespace brisvo::comctl {

void RegisterCommonControlClasses() {
  RegisterToolbarClass();
  RegisterTooltipClass();
  RegisterStatusBarClass();
}

}  // namespace brisvo::comctl

void InitCommonControls() { brisvo::comctl::RegisterCommonControlClasses(); }
