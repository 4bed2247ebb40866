// The resource tables, each defined in its own file and gathered by module.cpp.
#pragma once

#include <cstddef>

#include "win32/resources.h"

extern const MENU_RESOURCE kProgramMenus[];
extern const std::size_t kProgramMenuCount;

extern const ACCELERATOR_RESOURCE kProgramAccelerators[];
extern const std::size_t kProgramAcceleratorCount;

extern const STRING_RESOURCE kProgramStrings[];
extern const std::size_t kProgramStringCount;

extern const DIALOG_TEMPLATE kProgramDialogs[];
extern const std::size_t kProgramDialogCount;
