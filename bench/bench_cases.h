// The groups of benchmark cases.
#pragma once

namespace brisvo::bench {

void AddRasterCases();
void AddDibCases();

// Opens the picture at `path` to its first paint once, prints the milliseconds it took and
// returns 0 (1 when it could not be opened): the child process of the fresh-open case.
int OpenOnce(const char* path);

}  // namespace brisvo::bench
