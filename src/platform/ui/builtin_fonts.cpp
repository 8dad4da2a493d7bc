/*
 * Hands out shared font handles from two process-wide lists, each created on first use. The
 * built-in list is filled once from a fixed set of paths and then stays as it is, while the system
 * list is replaced as a whole by its setter. Loading looks at built-in paths alone; finding by
 * name looks through both lists.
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

namespace {

using FontList = std::vector<std::shared_ptr<const BuiltinFont>>;

// One immutable handle per path for the whole process, like the engine's resident resources.
const FontList& BuiltinFonts() {
  static const FontList fonts = [] {
    FontList out;
    for (const auto& p : BuiltinFontPaths())
      out.push_back(std::make_shared<const BuiltinFont>(BuiltinFont{p}));
    return out;
  }();
  return fonts;
}

FontList& SystemFonts() {
  static FontList fonts;
  return fonts;
}

std::string_view FileStem(std::string_view path) {
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // "Arial.ttf" becomes "Arial". A dot in first place is kept, so a name like ".ttf" does not
  // shrink to nothing.
  if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return path;
}

}  // namespace

std::shared_ptr<const BuiltinFont> LoadBuiltinFont(std::string_view path) {
  Trace().Record("ui", "Resources.Load", path);
  const auto& fonts = BuiltinFonts();
  // The whole path must match, so "Arial.ttf" loads and "Arial" does not. Misses are traced too.
  auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f->path == path; });
  return it == fonts.end() ? nullptr : *it;
}

void SetSystemFontNames(std::vector<std::string> names) {
  FontList& fonts = SystemFonts();
  // Handles given out earlier stay alive with their holders, but looking up the same name again
  // gives a new handle.
  fonts.clear();
  for (auto& name : names) fonts.push_back(std::make_shared<const BuiltinFont>(BuiltinFont{std::move(name)}));
}

std::shared_ptr<const BuiltinFont> FindFontByName(std::string_view name) {
  // Built-in fonts come first, so they win over a system font of the same name.
  for (const auto& f : BuiltinFonts())
    if (f->path == name || FileStem(f->path) == name) return f;
  for (const auto& f : SystemFonts())
    if (f->path == name) return f;
  return nullptr;
}

}  // namespace zt::platform
