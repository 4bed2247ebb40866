// The question that guards unsaved edits before Open, Close and the end of the program.
#include "resources/commands.h"
#include "state/view_state.h"
#include "view/file_commands.h"

void SavePrompt(HWND viewWindow) {
  if (view.modified) {
    const int answer =
        MessageBoxA(viewWindow, "Save changes to current file ?", "Save ?", MB_ICONQUESTION | MB_YESNO);
    if (answer == IDYES) {
      view.saveBitmap = view.workingBitmap;
      SendMessageA(viewWindow, WM_COMMAND, IDM_SAVE, 0);
    }
  }
  // Asked once: whatever the answer, and whether or not the save went through.
  view.modified = 0;
}
