// The one view state record of the process.
#include "view/view_state.h"

VIEW_STATE view{};
