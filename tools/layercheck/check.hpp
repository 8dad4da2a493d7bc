#pragma once
// Checks the tree against the allowed graph: each quoted include must stay in the including
// file's folder target or reach a folder that it links and that lies in its layer or below and
// does not depend back on it; the links themselves obey the same rule.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "layercheck/graph.hpp"

namespace zt::layercheck {

struct Violation {
  std::string file;  // relative to the project
  int line = 0;      // 0 for a link of a CMake target
  std::string what;
};

// Reads every source file below the roots (folders relative to the project). An include is
// resolved as the compiler would: beside the including file, then below each root in turn;
// one that resolves to no file of the tree (a generated or outside header) is not checked.
std::vector<Violation> CheckIncludes(const Graph& graph, const std::filesystem::path& project,
                                     const std::vector<std::string>& roots);
std::vector<Violation> CheckLinks(const Graph& graph);

// The program: checks the tree against the graph file, prints each violation as
// "file:line: what" and returns 1 if there was any (2 if the graph cannot be read).
int RunCheck(const std::filesystem::path& graphFile, const std::filesystem::path& project,
             const std::vector<std::string>& roots, std::ostream& out);

}  // namespace zt::layercheck
