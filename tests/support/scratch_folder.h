// Scratch folders for tests, in the system's temporary folder ($TMPDIR or its default).
#pragma once

#include <string>

namespace brisvo::test {

// Makes a new, empty folder named `prefix` and a unique ending; returns its canonical
// path, or "" (with a test failure) when it cannot be made.
std::string MakeScratchFolder(const std::string& prefix);

}  // namespace brisvo::test
