// Where an open or save dialog starts: the folder it lists and the name it offers.
#pragma once

#include <string>
#include <string_view>

namespace brisvo::comdlg {

struct StartingPlace {
  std::string folder;  // absolute, an existing folder
  std::string name;    // the name field's first text
};

// The folder of the path in `file` when it names one that exists (a path that is itself
// a folder starts there with no name), else `initialFolder` when it is an existing
// folder, else the process's current folder. The name is `file`'s last component.
// Relative paths are seen from `initialFolder` or the current folder.
StartingPlace FindStartingPlace(std::string_view file, const char* initialFolder);

}  // namespace brisvo::comdlg
