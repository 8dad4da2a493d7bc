/*
 * Turns the text form of the graph into units keyed by folder and answers queries on them. Parse
 * gathers links while reading and joins them to targets only after the last line, so a link may
 * precede the targets it names. Links between targets become links between folders, which Reaches
 * follows. UnitOf and LayerOf both rely on IsWithin and prefer the longest matching folder.
 */
#include "layercheck/graph.hpp"

#include <deque>
#include <sstream>
#include <stdexcept>

namespace zt::layercheck {

bool IsWithin(std::string_view path, std::string_view folder) {
  if (!path.starts_with(folder)) return false;
  // The slash keeps "src/network" out of "src/net"; testing the size first keeps the index in
  // range.
  return path.size() == folder.size() || path[folder.size()] == '/';
}

Graph Graph::Parse(std::istream& in) {
  Graph graph;
  std::map<std::string, std::string> folderOfTarget;
  std::vector<std::pair<std::string, std::string>> links;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string kind, first, second, rest;
    fields >> kind >> first >> second;
    bool complete = !second.empty() && !(fields >> rest);
    // Must precede the throw, since blank lines and comments need not have exactly three fields.
    if (kind.empty() || kind.starts_with('#')) continue;
    if (!complete) throw std::runtime_error("layer graph line " + std::to_string(number) + ": " + line);
    if (kind == "layer") {
      int index = 0;
      try {
        index = std::stoi(first);
      } catch (const std::exception&) {
        throw std::runtime_error("layer graph line " + std::to_string(number) + ": no layer index");
      }
      graph.layers_.emplace_back(second, index);
    } else if (kind == "target") {
      folderOfTarget[first] = second;
      Unit& unit = graph.units_[second];
      unit.folder = second;
      unit.targets.push_back(first);
    } else if (kind == "link") {
      links.emplace_back(first, second);
    } else {
      throw std::runtime_error("layer graph line " + std::to_string(number) + ": unknown entry " + kind);
    }
  }
  for (const auto& [from, to] : links) {
    auto source = folderOfTarget.find(from);
    auto target = folderOfTarget.find(to);
    if (source == folderOfTarget.end() || target == folderOfTarget.end()) continue;
    // Targets sharing a folder add nothing, so a unit never links to itself; the set absorbs
    // repeated links.
    if (source->second != target->second) graph.units_[source->second].links.insert(target->second);
  }
  return graph;
}

const Unit* Graph::UnitOf(std::string_view file) const {
  const Unit* best = nullptr;
  for (const auto& [folder, unit] : units_) {
    if (IsWithin(file, folder) && (!best || folder.size() > best->folder.size())) best = &unit;
  }
  return best;
}

const Unit* Graph::Find(const std::string& folder) const {
  auto it = units_.find(folder);
  return it == units_.end() ? nullptr : &it->second;
}

int Graph::LayerOf(std::string_view folder) const {
  int index = -1;
  std::size_t depth = 0;
  for (const auto& [layerFolder, layer] : layers_) {
    // With "src" at 0 and "src/ui" at 2, "src/ui/x" gives 2 in either order; for equal folders the
    // later entry wins.
    if (IsWithin(folder, layerFolder) && layerFolder.size() >= depth) {
      index = layer;
      depth = layerFolder.size();
    }
  }
  return index;
}

// Searches breadth first; `seen` makes it end on cycles. The start itself is not tested, so equal
// arguments give true only when links lead back to it.
bool Graph::Reaches(const std::string& from, const std::string& to) const {
  std::set<std::string> seen{from};
  std::deque<std::string> open{from};
  while (!open.empty()) {
    const Unit* unit = Find(open.front());
    open.pop_front();
    if (!unit) continue;
    for (const auto& next : unit->links) {
      if (next == to) return true;
      if (seen.insert(next).second) open.push_back(next);
    }
  }
  return false;
}

}  // namespace zt::layercheck
