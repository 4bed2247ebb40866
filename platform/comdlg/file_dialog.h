// The open and save dialog as one modal run: where it starts, what it offers, and what
// the user chose. The public calls (GetOpenFileNameA, GetSaveFileNameA) fill a request
// from the caller's record and write the outcome back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "comdlg/file_dialog_layout.h"
#include "comdlg/file_filters.h"
#include "win32/comdlg.h"
#include "win32/types.h"

namespace brisvo::comdlg {

struct FileDialogRequest {
  DialogKind kind = DialogKind::Open;
  HWND owner = nullptr;
  const char* title = nullptr;  // null: "Open" or "Save As"
  std::vector<FileFilter> filters;
  std::size_t filterIndex = 0;  // 0-based, within `filters`
  std::string folder;           // absolute, an existing folder
  std::string name;             // the file name field's first text
  std::string defaultExtension;  // without the dot; empty: none
  DWORD flags = 0;              // OFN_OVERWRITEPROMPT, OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST
  std::size_t maxPath = 0;      // room for the full path, its NUL included
  std::size_t maxTitle = 0;     // room for the bare name, its NUL included; 0: not asked for
  LPOFNHOOKPROC hook = nullptr;  // an explorer-style hook, run as a child dialog
  OPENFILENAMEA* record = nullptr;  // the caller's record, handed to the hook
};

struct FileDialogOutcome {
  enum class Result { Chosen, Cancelled, Failed };
  Result result = Result::Cancelled;
  std::string path;             // Chosen: the full path
  std::size_t filterIndex = 0;  // Chosen: the filter shown, 0-based
  DWORD error = 0;              // Failed: the extended error
};

FileDialogOutcome RunFileDialog(const FileDialogRequest& request);

}  // namespace brisvo::comdlg
