// The groups of benchmark cases.
#pragma once

namespace brisvo::bench {

void AddRasterCases();
void AddDibCases();

// Opens the picture at `path` to its first paint once, prints the milliseconds it took and
// returns 0 (1 when it could not be opened): the child process of the fresh-open case.
int OpenOnce(const char* path);

// The 30000 x 20000 picture through the whole view, in a process of its own; prints its own
// table, or a line saying why it was skipped (large_picture_bench.cpp).
int RunLargePicture();

}  // namespace brisvo::bench
