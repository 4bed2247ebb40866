// The program's resource module: menu, accelerators, tooltip strings, dialog templates,
// pictures and icon. Register it once (RegisterResourceModule) and load through the
// instance handle it returns.
#pragma once

#include "win32/resources.h"

const RESOURCE_MODULE* ProgramResources();
