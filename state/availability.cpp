// The six availability groups. Each row says what every group does to one command:
// leaves it, turns it on, or turns it off; the zoom group turns Actual Size and Negative
// on in the menu only. Commands without a toolbar button have only a menu half.
#include "state/availability.h"

#include <iterator>

#include "resources/commands.h"

namespace {

enum SETTING : unsigned char {
  KEEP,     // the group leaves the command as it is
  ON,       // on in the menu and on the toolbar
  OFF,      // off in both
  MENU_ON,  // on in the menu; the button is left as it is
};

constexpr int kGroupCount = 6;
static_assert(GROUP_CLIPBOARD_FILLED + 1 == kGroupCount);

struct COMMAND_AVAILABILITY {
  UINT id;
  BOOL hasButton;
  SETTING setting[kGroupCount];  // no-image, image, zoom, selection-armed, selection-made, clipboard-filled
};

constexpr COMMAND_AVAILABILITY kAvailability[] = {
    {IDM_CLOSE, TRUE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_SAVE, TRUE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_SAVE_AS, FALSE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_CUT, TRUE, {OFF, OFF, OFF, OFF, ON, OFF}},
    {IDM_COPY, TRUE, {OFF, OFF, OFF, OFF, ON, OFF}},
    {IDM_PASTE, TRUE, {OFF, OFF, OFF, OFF, OFF, ON}},
    {IDM_FILE_INFO, TRUE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_ZOOM_MORE, TRUE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_ZOOM_LESS, TRUE, {OFF, ON, KEEP, KEEP, KEEP, KEEP}},
    {IDM_ACTUAL_SIZE, TRUE, {OFF, ON, MENU_ON, KEEP, KEEP, KEEP}},
    {IDM_NEGATIVE, TRUE, {OFF, ON, MENU_ON, KEEP, KEEP, KEEP}},
    {IDM_STRETCH, TRUE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_SELECTION, TRUE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_RED, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_GREEN, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_BLUE, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_YELLOW, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_CYAN, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_MAGENTA, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_LINES, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_COLUMNS, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_BACKWARD_DIAGONAL, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_FORWARD_DIAGONAL, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_CROSS, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_DIAGONAL_CROSS, FALSE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_ROTATE_LEFT, TRUE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_ROTATE_RIGHT, TRUE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
    {IDM_FLIP, TRUE, {OFF, ON, OFF, KEEP, KEEP, KEEP}},
};

void ApplyMenuHalf(HMENU menu, AVAILABILITY_GROUP group) {
  for (const COMMAND_AVAILABILITY& command : kAvailability) {
    const SETTING setting = command.setting[group];
    if (setting == KEEP) continue;
    EnableMenuItem(menu, command.id, MF_BYCOMMAND | (setting == OFF ? MF_GRAYED : MF_ENABLED));
  }
}

void ApplyToolbarHalf(HWND toolbar, AVAILABILITY_GROUP group) {
  for (const COMMAND_AVAILABILITY& command : kAvailability) {
    const SETTING setting = command.setting[group];
    if (!command.hasButton || setting == KEEP || setting == MENU_ON) continue;
    SendMessageA(toolbar, TB_ENABLEBUTTON, command.id, setting == ON ? 1 : 0);
  }
}

}  // namespace

void ApplyGroup(HMENU menu, HWND toolbar, AVAILABILITY_GROUP group) {
  if (group < GROUP_NO_IMAGE || group > GROUP_CLIPBOARD_FILLED) return;
  ApplyMenuHalf(menu, group);
  ApplyToolbarHalf(toolbar, group);
}
