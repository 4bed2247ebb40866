// GetOpenFileNameA, GetSaveFileNameA and CommDlgExtendedError: the caller's record in,
// the dialog run, the chosen path and the filter shown written back.
#include <algorithm>
#include <cstring>

#include "comdlg/chosen_path.h"
#include "comdlg/file_dialog.h"
#include "comdlg/starting_place.h"
#include "win32.h"

namespace brisvo::comdlg {
namespace {

// Set by Acceptable and Run, read by CommDlgExtendedError; each Run clears it first, so a cancel
// leaves 0.
DWORD lastError = 0;

// Turns the record's 1-based filter index into a 0-based one: with 3 filters, index 2 gives 1,
// while 0 or 5 gives 0.
std::size_t FirstFilter(DWORD filterIndex, std::size_t count) {
  // 0 (no custom filter) and 1 both name the first pair; an index past the list too.
  if (filterIndex < 1 || filterIndex > count) return 0;
  return filterIndex - 1;
}

bool Acceptable(const OPENFILENAMEA* record) {
  if (!record) {
    lastError = CDERR_INITIALIZATION;
    return false;
  }
  // Only the two known record sizes are accepted.
  if (record->lStructSize != OPENFILENAME_SIZE_VERSION_400A && record->lStructSize != sizeof(OPENFILENAMEA)) {
    lastError = CDERR_STRUCTSIZE;
    return false;
  }
  if (!record->lpstrFile || record->nMaxFile == 0) {
    lastError = CDERR_INITIALIZATION;
    return false;
  }
  return true;
}

FileDialogRequest RequestFrom(const OPENFILENAMEA& record, DialogKind kind) {
  FileDialogRequest request;
  request.kind = kind;
  request.owner = record.hwndOwner;
  request.title = record.lpstrTitle;
  request.filters = ParseFilterList(record.lpstrFilter);
  request.filterIndex = FirstFilter(record.nFilterIndex, request.filters.size());
  // The buffer need not hold a NUL within its length: read no further than that.
  const std::string_view file(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile));
  StartingPlace start = FindStartingPlace(file, record.lpstrInitialDir);
  request.folder = std::move(start.folder);
  request.name = std::move(start.name);
  if (record.lpstrDefExt) {
    std::string_view extension = record.lpstrDefExt;
    while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    request.defaultExtension = std::string(extension);
  }
  request.flags = record.Flags;
  request.maxPath = record.nMaxFile;
  // With no title buffer, maxTitle is 0.
  request.maxTitle = record.lpstrFileTitle ? record.nMaxFileTitle : 0;
  return request;
}

// The record's offset fields are WORDs, so a larger offset is held at 0xFFFF.
WORD Offset(std::size_t offset) { return static_cast<WORD>(std::min<std::size_t>(offset, 0xFFFF)); }

void WriteChoice(OPENFILENAMEA& record, const FileDialogRequest& request, const FileDialogOutcome& outcome) {
  const std::string& path = outcome.path;
  std::memcpy(record.lpstrFile, path.c_str(), path.size() + 1);
  const PathParts parts = SplitPath(path);
  if (record.lpstrFileTitle && record.nMaxFileTitle > 0) {
    const std::string_view title = std::string_view(path).substr(parts.nameOffset);
    std::memcpy(record.lpstrFileTitle, title.data(), title.size());
    record.lpstrFileTitle[title.size()] = '\0';
  }
  record.nFileOffset = Offset(parts.nameOffset);
  record.nFileExtension = Offset(parts.extensionOffset);
  // The index shown goes back 1-based, and is left untouched when the record gave no filters.
  if (!request.filters.empty()) record.nFilterIndex = static_cast<DWORD>(outcome.filterIndex + 1);
}

BOOL Run(LPOPENFILENAMEA record, DialogKind kind) {
  lastError = 0;
  if (!Acceptable(record)) return FALSE;
  FileDialogRequest request = RequestFrom(*record, kind);
  // The hook and the record are passed on only when OFN_ENABLEHOOK and OFN_EXPLORER are both set
  // and a hook is given.
  if ((record->Flags & OFN_ENABLEHOOK) && (record->Flags & OFN_EXPLORER) && record->lpfnHook) {
    request.hook = record->lpfnHook;
    request.record = record;
  }
  const FileDialogOutcome outcome = RunFileDialog(request);
  switch (outcome.result) {
    case FileDialogOutcome::Result::Chosen:
      WriteChoice(*record, request, outcome);
      return TRUE;
    case FileDialogOutcome::Result::Failed:
      lastError = outcome.error;
      return FALSE;
    case FileDialogOutcome::Result::Cancelled:
      break;
  }
  // A cancel returns FALSE with lastError still 0, which is how a caller tells it from a failure.
  return FALSE;
}

}  // namespace
}  // namespace brisvo::comdlg

BOOL GetOpenFileNameA(LPOPENFILENAMEA record) { return brisvo::comdlg::Run(record, brisvo::comdlg::DialogKind::Open); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA record) { return brisvo::comdlg::Run(record, brisvo::comdlg::DialogKind::Save); }

DWORD CommDlgExtendedError() { return brisvo::comdlg::lastError; }
