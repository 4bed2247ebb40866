// The view state record the dialogs read and write. The program's own lives in the view
// library; this suite defines it here so that it runs without the view window's code.
#include "view/view_state.h"

VIEW_STATE view;
