#pragma once
// The allowed graph: the layers (lowest first) and, for each folder that targets are built from,
// the folders of the targets it links.
#include <istream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zt::layercheck {

// A folder of the tree (relative to the project) with the targets built from it.
struct Unit {
  std::string folder;
  std::vector<std::string> targets;
  std::set<std::string> links;  // folders of the linked targets, without its own
};

class Graph {
 public:
  // Lines "layer <index> <folder>", "target <name> <folder>" and "link <name> <linked name>";
  // links to names that are no target of the tree (outside libraries) are left out. Throws
  // std::runtime_error naming the line of a malformed entry.
  static Graph Parse(std::istream& in);

  // The unit whose folder holds the file (the deepest one), or null.
  const Unit* UnitOf(std::string_view file) const;
  const Unit* Find(const std::string& folder) const;
  // The index of the layer that holds the folder (the deepest layer folder above it), or -1.
  int LayerOf(std::string_view folder) const;
  // Whether `to` is reached from `from` through links.
  bool Reaches(const std::string& from, const std::string& to) const;
  const std::map<std::string, Unit>& Units() const { return units_; }

 private:
  std::map<std::string, Unit> units_;                // by folder
  std::vector<std::pair<std::string, int>> layers_;  // folder, index
};

// Whether `path` is `folder` or lies below it.
bool IsWithin(std::string_view path, std::string_view folder);

}  // namespace zt::layercheck
