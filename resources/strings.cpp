// The string table: the toolbar's tooltips, numbered like the buttons' commands. They
// carry no mnemonics. Flip's reads Ctrl+F although its key is plain F.
#include <iterator>

#include "resources/commands.h"
#include "resources/tables.h"

const STRING_RESOURCE kProgramStrings[] = {
    {IDM_OPEN, "Open ( Ctrl+O)"},
    {IDM_CLOSE, "Close"},
    {IDM_SAVE, "Save (Ctrl+S)"},
    {IDM_CUT, "Cut (Ctrl+X)"},
    {IDM_COPY, "Copy (Ctrl+C)"},
    {IDM_PASTE, "Paste (Ctrl + P)"},
    {IDM_FILE_INFO, "File Information (Shift+I)"},
    {IDM_ZOOM_MORE, "Zoom More"},
    {IDM_ZOOM_LESS, "Zoom Less"},
    {IDM_ACTUAL_SIZE, "Actual Size (Alt+A)"},
    {IDM_BACKGROUND, "Background"},
    {IDM_NEGATIVE, "Negative (Shift+N)"},
    {IDM_STRETCH, "Stretch (Alt+S)"},
    {IDM_SELECTION, "Selection (Ctrl+L)"},
    {IDM_ROTATE_LEFT, "Rotate Left (Alt+L)"},
    {IDM_ROTATE_RIGHT, "Rotate Right (Alt+R)"},
    {IDM_FLIP, "Flip (Ctrl+F)"},
};
const std::size_t kProgramStringCount = std::size(kProgramStrings);
