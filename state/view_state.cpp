// The one view state record of the process.
#include "state/view_state.h"

VIEW_STATE view{};
