/*
 * Serves a fixed set of font paths as shared handles, built on the first load and then reused. The
 * path list is the single source: a path added there gets its handle without further changes.
 */
#include "platform/ui/builtin_fonts.hpp"

#include <algorithm>

#include "platform/core/call_trace.hpp"

namespace zt::platform {

const std::vector<std::string>& BuiltinFontPaths() {
  static const std::vector<std::string> paths = {
      "fonts/ARVO-REGULAR",
      "fonts/ITCEDSCR",
      "fonts/MyanmarText-Regular",
      "Arial.ttf",
  };
  return paths;
}

std::shared_ptr<const BuiltinFont> LoadBuiltinFont(std::string_view path) {
  // One immutable handle per path for the whole process, like the engine's resident resources.
  static const std::vector<std::shared_ptr<const BuiltinFont>> fonts = [] {
    std::vector<std::shared_ptr<const BuiltinFont>> out;
    for (const auto& p : BuiltinFontPaths())
      out.push_back(std::make_shared<const BuiltinFont>(BuiltinFont{p}));
    return out;
  }();
  Trace().Record("ui", "Resources.Load", path);
  // The match is exact, including case and extension: "Arial.ttf" is found, "Arial" gives null.
  auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f->path == path; });
  return it == fonts.end() ? nullptr : *it;
}

}  // namespace zt::platform
