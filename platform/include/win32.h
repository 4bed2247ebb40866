// The platform's API: the one header the program includes.
#pragma once

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "win32/resources.h"
#include "win32/comdlg.h"
#include "win32/comctl.h"
#include "win32/shellexec.h"
