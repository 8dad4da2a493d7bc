/*
 * Checks a project's quoted includes and target links against a layer graph and prints every
 * dependency that breaks it. RunCheck parses the graph, then joins the results of CheckLinks,
 * which walks the links the units declare, and CheckIncludes, which maps source files and the
 * files they include to units. Both hand pairs of units to Fault, which decides and words the
 * complaint. The graph must be complete before either check runs, as they only read it.
 */
#include "layercheck/check.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "layercheck/quoted_includes.hpp"

namespace zt::layercheck {
namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& file) {
  auto extension = file.extension();
  return extension == ".cpp" || extension == ".hpp" || extension == ".h" || extension == ".cc";
}

std::string Relative(const fs::path& file, const fs::path& project) {
  return file.lexically_relative(project).generic_string();
}

std::optional<std::string> Resolve(const fs::path& project, const fs::path& includer,
                                   const std::string& include, const std::vector<std::string>& roots) {
  // Tried in order, with the first existing file winning: beside the includer, then under each
  // root as listed.
  std::vector<fs::path> candidates{includer.parent_path() / include};
  for (const auto& root : roots) candidates.push_back(project / root / include);
  for (const auto& candidate : candidates) {
    std::error_code error;
    // With an error code, a path that can't be examined counts as no match instead of throwing.
    // Normalising turns src/a/../b/x.hpp into src/b/x.hpp, so the file is looked up under its real
    // folder.
    if (fs::is_regular_file(candidate, error)) return Relative(candidate.lexically_normal(), project);
  }
  return std::nullopt;
}

std::string Layer(const Graph& graph, const std::string& folder) {
  return "layer " + std::to_string(graph.LayerOf(folder));
}

// What is wrong with `from` depending on `to`, or empty.
std::string Fault(const Graph& graph, const Unit& from, const Unit& to, bool needsLink) {
  int fromLayer = graph.LayerOf(from.folder);
  int toLayer = graph.LayerOf(to.folder);
  // A negative layer means the graph doesn't place the folder. This comes first because the
  // comparison below would take -1 for a very low layer.
  if (fromLayer < 0) return from.folder + " lies in no layer";
  if (toLayer < 0) return to.folder + " lies in no layer";
  if (toLayer > fromLayer) {
    return "points up, from " + from.folder + " (" + Layer(graph, from.folder) + ") to " + to.folder + " (" +
           Layer(graph, to.folder) + ")";
  }
  // Catches what layer numbers can't: two folders of the same layer pass the test above, but may
  // not depend on each other in a circle.
  if (graph.Reaches(to.folder, from.folder)) return "points up: " + to.folder + " depends on " + from.folder;
  // Only a direct link counts; reaching the folder through another link is not enough.
  if (needsLink && !from.links.contains(to.folder)) {
    return "reaches " + to.folder + ", which " + from.targets.front() + " does not link";
  }
  return {};
}

}  // namespace

std::vector<Violation> CheckIncludes(const Graph& graph, const fs::path& projectFolder,
                                     const std::vector<std::string>& roots) {
  // The walk below starts from this path, so every file found shares its prefix and Relative
  // yields names without leading dots.
  const fs::path project = fs::weakly_canonical(projectFolder);
  std::vector<fs::path> files;
  for (const auto& root : roots) {
    if (!fs::is_directory(project / root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(project / root)) {
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
  }
  // Directory iteration has no defined order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<Violation> found;
  for (const auto& file : files) {
    std::string name = Relative(file, project);
    const Unit* from = graph.UnitOf(name);
    if (!from) {
      found.push_back({name, 0, "belongs to no target"});
      continue;
    }
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + name);
    for (const auto& include : ReadQuotedIncludes(in)) {
      auto resolved = Resolve(project, file, include.path, roots);
      // An include found neither beside the file nor under a root, such as a library header, is
      // not judged.
      if (!resolved) continue;
      const Unit* to = graph.UnitOf(*resolved);
      // Includes within one unit are always allowed. A null target can't match here, since from is
      // set, and so goes on to be reported as built by no target.
      if (to == from) continue;
      std::string fault =
          to ? Fault(graph, *from, *to, true) : "reaches " + *resolved + ", which no target builds";
      if (!fault.empty()) found.push_back({name, include.line, "\"" + include.path + "\" " + fault});
    }
  }
  return found;
}

std::vector<Violation> CheckLinks(const Graph& graph) {
  std::vector<Violation> found;
  for (const auto& [folder, unit] : graph.Units()) {
    for (const auto& linked : unit.links) {
      const Unit* to = graph.Find(linked);
      // No link is demanded, since the link itself is what is being judged; only direction and
      // layers count.
      std::string fault = Fault(graph, unit, *to, false);
      if (!fault.empty())
        found.push_back({folder + "/CMakeLists.txt", 0, "links " + linked + ", which " + fault});
    }
  }
  return found;
}

// Returns 0 if nothing was found, 1 if there are violations and 2 if the graph could not be read
// or parsed.
int RunCheck(const fs::path& graphFile, const fs::path& project, const std::vector<std::string>& roots,
             std::ostream& out) {
  Graph graph;
  try {
    std::ifstream in(graphFile);
    if (!in) throw std::runtime_error("cannot read the layer graph " + graphFile.string());
    graph = Graph::Parse(in);
  } catch (const std::exception& error) {
    out << error.what() << "\n";
    return 2;
  }
  auto found = CheckLinks(graph);
  auto includes = CheckIncludes(graph, project, roots);
  found.insert(found.end(), includes.begin(), includes.end());
  for (const auto& violation : found) {
    out << violation.file;
    if (violation.line > 0) out << ":" << violation.line;
    out << ": " << violation.what << "\n";
  }
  return found.empty() ? 0 : 1;
}

}  // namespace zt::layercheck
