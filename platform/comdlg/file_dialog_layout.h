// The open and save dialog's template, built for each run: caption and wording differ
// between the two, the controls and their places do not.
#pragma once

#include <string>
#include <vector>

#include "win32/comdlg.h"
#include "win32/resources.h"

namespace brisvo::comdlg {

// Control ids; the buttons are IDOK ("Open" / "Save") and IDCANCEL.
inline constexpr int kFolderLabel = 1001;   // "Look in:" / "Save in:"
inline constexpr int kFolderPath = 1002;    // the current folder's path
inline constexpr int kFileNameLabel = 1003;
inline constexpr int kFileName = 1004;      // EDIT
inline constexpr int kFileTypeLabel = 1005;
inline constexpr int kFileType = 1006;      // COMBOBOX, drop-down list
inline constexpr int kFolderList = lst1;    // LISTBOX

enum class DialogKind { Open, Save };

struct FileDialogLayout {
  std::string caption;
  std::vector<DIALOG_ITEM_TEMPLATE> items;
  DIALOG_TEMPLATE dialogTemplate{};
};

// `title` overrides the caption ("Open", "Save As") when not null. The template points
// into the layout: keep the layout where it is while the dialog runs.
void BuildFileDialogLayout(FileDialogLayout& layout, DialogKind kind, const char* title);

}  // namespace brisvo::comdlg
