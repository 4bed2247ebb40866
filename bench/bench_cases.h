// The groups of benchmark cases.
#pragma once

namespace brisvo::bench {

void AddRasterCases();
void AddDibCases();

}  // namespace brisvo::bench
