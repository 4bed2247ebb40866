// Accelerator table 103. Entries are in the table's own order (sorted by key); a key
// matches only with exactly its modifiers held. Flip is the plain F key.
#include <iterator>

#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "resources/tables.h"

namespace {

constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
constexpr BYTE kEndOfTable = 0x80;

const ACCEL kAcceleratorEntries[] = {
    {kKey | FALT, 'A', IDM_ACTUAL_SIZE},
    {kKey | FSHIFT, 'B', IDM_BLUE},
    {kKey | FCONTROL, 'C', IDM_COPY},
    {kKey | FSHIFT, 'C', IDM_CYAN},
    {kKey, 'F', IDM_FLIP},
    {kKey | FSHIFT, 'G', IDM_GREEN},
    {kKey | FSHIFT, 'H', IDM_KEY_SHIFT_H},
    {kKey | FSHIFT, 'I', IDM_FILE_INFO},
    {kKey | FSHIFT, 'K', IDM_KEYBOARD_SHORTCUTS},
    {kKey | FCONTROL, 'L', IDM_SELECTION},
    {kKey | FALT, 'L', IDM_ROTATE_LEFT},
    {kKey | FSHIFT, 'L', IDM_KEY_SHIFT_L},
    {kKey | FSHIFT, 'M', IDM_MAGENTA},
    {kKey | FSHIFT, 'N', IDM_NEGATIVE},
    {kKey | FSHIFT, 'N', IDM_NEGATIVE},  // a second, identical entry: the first always wins
    {kKey | FCONTROL, 'O', IDM_OPEN},
    {kKey | FCONTROL, 'P', IDM_PASTE},
    {kKey | FCONTROL, 'Q', IDM_EXIT},
    {kKey | FALT, 'R', IDM_ROTATE_RIGHT},
    {kKey | FSHIFT, 'R', IDM_RED},
    {kKey | FCONTROL, 'S', IDM_SAVE},
    {kKey | FALT, 'S', IDM_STRETCH},
    {kKey | FSHIFT, 'S', IDM_KEY_SHIFT_S},
    {kKey | FCONTROL, 'T', IDM_KEY_CTRL_T},
    {kKey | FSHIFT, 'T', IDM_KEY_SHIFT_T},
    {kKey, VK_ADD, IDM_ZOOM_MORE},
    {kKey, VK_F1, IDM_HELP_CONTENTS},
    {kKey, VK_LEFT, IDM_PREVIOUS},
    {kKey, VK_RIGHT, IDM_NEXT},
    {kKey, VK_SUBTRACT, IDM_ZOOM_LESS},
    {kKey | FCONTROL, 'X', IDM_CUT},
    {kKey | FSHIFT | kEndOfTable, 'Y', IDM_YELLOW},
};

}  // namespace

const ACCELERATOR_RESOURCE kProgramAccelerators[] = {
    {IDR_ACCELERATORS, kAcceleratorEntries, std::size(kAcceleratorEntries)},
};
const std::size_t kProgramAcceleratorCount = std::size(kProgramAccelerators);
