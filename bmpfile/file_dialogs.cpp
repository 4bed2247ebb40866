/*
 * One OPENFILENAMEA record serves both file dialogs for the whole process. InitFileDialogs fills
 * its fixed fields and must run before either chooser. Each chooser then sets the owner, the
 * caller's two buffers and the flags before running the dialog. Only the open dialog gets the
 * preview hook, which is installed for that call and removed afterwards.
 */
#include "bmpfile/file_dialogs.h"

#include "bmpfile/open_preview.h"

namespace {

// Two pairs of display text and pattern, each string NUL-terminated, and one more NUL.
const char kFilters[] = "Bitmap Files (*.BMP)\0*.bmp\0All Files (*.*)\0*.*\0";

OPENFILENAMEA fileDialog;

BOOL Choose(HWND owner, LPSTR pathBuffer, LPSTR titleBuffer, DWORD flags, BOOL(*run)(LPOPENFILENAMEA)) {
  fileDialog.hwndOwner = owner;
  fileDialog.lpstrFile = pathBuffer;
  fileDialog.lpstrFileTitle = titleBuffer;
  fileDialog.Flags = flags;
  return run(&fileDialog);
}

}  // namespace

void InitFileDialogs(HWND owner) {
  // This is the older record size, without the fields added after it.
  fileDialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  fileDialog.hwndOwner = owner;
  fileDialog.hInstance = nullptr;
  fileDialog.lpstrFilter = kFilters;
  fileDialog.lpstrCustomFilter = nullptr;
  fileDialog.nMaxCustFilter = 0;
  // Zero with no custom filter selects the first pair, the bitmap files.
  fileDialog.nFilterIndex = 0;
  fileDialog.lpstrFile = nullptr;
  fileDialog.nMaxFile = MAX_PATH_CHARS;
  fileDialog.lpstrFileTitle = nullptr;
  fileDialog.nMaxFileTitle = MAX_PATH_CHARS;
  fileDialog.lpstrInitialDir = nullptr;
  fileDialog.lpstrTitle = nullptr;
  fileDialog.Flags = 0;
  fileDialog.nFileOffset = 0;
  fileDialog.nFileExtension = 0;
  fileDialog.lpstrDefExt = "bmp";
  fileDialog.lCustData = 0;
  fileDialog.lpfnHook = nullptr;
  fileDialog.lpTemplateName = nullptr;
}

BOOL ChooseOpenFile(HWND owner, LPSTR pathBuffer, LPSTR titleBuffer) {
  fileDialog.lpfnHook = OpenPreviewHook;
  const BOOL chosen = Choose(owner, pathBuffer, titleBuffer, OFN_EXPLORER | OFN_ENABLEHOOK, GetOpenFileNameA);
  fileDialog.lpfnHook = nullptr;
  return chosen;
}

BOOL ChooseSaveFile(HWND owner, LPSTR pathBuffer, LPSTR titleBuffer) {
  // Flags are set afresh on each call, so the open dialog's hook flag never reaches this one.
  return Choose(owner, pathBuffer, titleBuffer, OFN_OVERWRITEPROMPT, GetSaveFileNameA);
}

const OPENFILENAMEA& FileDialogRecord() { return fileDialog; }
