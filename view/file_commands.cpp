// Open, Close, Save, Next and Previous: the view's file commands.
#include "bmpfile/file_dialogs.h"
#include "bmpfile/packed_dib.h"
#include "state/view_state.h"
#include "view/file_commands.h"
#include "view/no_image_state.h"
#include "view/view_routines.h"
#include "view/wait_cursor.h"

namespace {

const char kCaption[] = "Brisvo Viewer";

// The list is the only record of what was opened; the count follows it.
void AppendToFileList(const char* path) {
  view.fileList.emplace_back(path);
  view.fileCount = static_cast<LONG>(view.fileList.size());
  view.fileIndex = view.fileCount;
}

}  // namespace

void OpenCommand(HWND viewWindow) {
  SavePrompt(viewWindow);
  if (!ChooseOpenFile(view.frameWindow, view.openPath, view.fileTitle)) return;

  // Always at the end, even after Previous: Next and Previous keep walking in opening order.
  AppendToFileList(view.openPath);
  if (!LoadStep(viewWindow, view.openPath)) MessageBoxA(viewWindow, "Cannot load DIB file", kCaption, MB_ICONWARNING);

  RepaintView(viewWindow);
  RefreshScrollRanges(viewWindow);
}

void CloseCommand(HWND viewWindow) {
  SavePrompt(viewWindow);
  EnterNoImageState(viewWindow);
}

void SaveCommand(HWND viewWindow) {
  if (!ChooseSaveFile(view.frameWindow, view.savePath, view.fileTitle)) return;

  HDC windowDC = GetDC(viewWindow);
  ShowWaitCursor();
  BITMAPINFOHEADER* infoHeader = MakeInfoHeader(view.saveBitmap);
  const int written = WriteBmpFile(view.savePath, infoHeader, view.saveBitmap, windowDC);
  if (infoHeader) LocalFree(infoHeader);
  ShowArrowCursor();
  ReleaseDC(viewWindow, windowDC);

  if (!written) MessageBoxA(viewWindow, "Cannot save DIB File", kCaption, MB_ICONWARNING);
}

void NextCommand(HWND viewWindow) {
  if (view.fileIndex >= static_cast<LONG>(view.fileList.size())) return;

  // The index moves on whether or not the file still loads; a failure shows no message.
  const std::string& path = view.fileList[static_cast<std::size_t>(view.fileIndex)];
  view.fileIndex += 1;
  LoadStep(viewWindow, path.c_str());
  RefreshScrollRanges(viewWindow);
}

void PreviousCommand(HWND viewWindow) {
  if (view.fileIndex - 1 <= 0) return;

  view.fileIndex -= 1;
  const std::string& path = view.fileList[static_cast<std::size_t>(view.fileIndex - 1)];
  LoadStep(viewWindow, path.c_str());
  RefreshScrollRanges(viewWindow);
}
