/*
 * Makes unique scratch folders under the system's temporary folder with mkdtemp, reporting
 * failures as gtest failures and returning "".
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace brisvo::test {

std::string MakeScratchFolder(const std::string& prefix) {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) {
    ADD_FAILURE() << "no temporary folder: " << error.message();
    return {};
  }
  // mkdtemp rewrites the six trailing X's in place, so the pattern must be a writable string
  // passed through data().
  std::string pattern = (temporary / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
    return {};
  }
  // canonical gives an absolute path with no symbolic links and no dot parts.
  return std::filesystem::canonical(pattern).string();
}

}  // namespace brisvo::test
