/*
 * Shortens a path for display behind "...": first whole trailing components, then the end of the
 * last component, each candidate measured by `width` against `room`.
 */
#include "comdlg/fitted_path.h"

namespace brisvo::comdlg {

std::string FitPath(std::string_view path, int room, const std::function<int(std::string_view)>& width) {
  if (width(path) <= room) return std::string(path);
  constexpr std::string_view kEllipsis = "...";
  // Whole components first: ".../pictures/holiday".
  for (std::size_t slash = path.find('/', 1); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
    // The search starts at 1 to skip the root '/': "/home/u/pics" tries ".../u/pics" before
    // ".../pics".
    const std::string candidate = std::string(kEllipsis) + std::string(path.substr(slash));
    if (width(candidate) <= room) return candidate;
  }
  // Not even the last one: its end, character by character.
  const std::size_t lastSlash = path.rfind('/');
  for (std::size_t start = lastSlash == std::string_view::npos ? 1 : lastSlash + 1; start < path.size(); ++start) {
    const std::string candidate = std::string(kEllipsis) + std::string(path.substr(start));
    if (width(candidate) <= room) return candidate;
  }
  // A bare "..." when nothing else fits.
  return std::string(kEllipsis);
}

}  // namespace brisvo::comdlg
