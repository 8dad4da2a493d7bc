#pragma once
// The quoted includes of a source file, with their line numbers.
#include <istream>
#include <string>
#include <vector>

namespace zt::layercheck {

struct QuotedInclude {
  int line = 0;
  std::string path;
};

std::vector<QuotedInclude> ReadQuotedIncludes(std::istream& in);

}  // namespace zt::layercheck
