// A folder path shortened to fit a line: leading folders give way to "...".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brisvo::comdlg {

// `path` as it is when `width(path)` <= `room`; else "..." and as many of its last
// components as fit, else the end of the last component after "...".
std::string FitPath(std::string_view path, int room, const std::function<int(std::string_view)>& width);

}  // namespace brisvo::comdlg
