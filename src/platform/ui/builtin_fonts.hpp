#pragma once
// The engine's built-in font resources. Headless there is no font data: a built-in font is a named
// handle, enough for the UI toolkit to register it under an alias.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

struct BuiltinFont {
  std::string path;  // the resource path it was loaded by, e.g. "fonts/ARVO-REGULAR"
};

// The built-in font at `path` (the same handle on every call), or null when the application
// carries no font of that path.
std::shared_ptr<const BuiltinFont> LoadBuiltinFont(std::string_view path);

// Every built-in font path, in a fixed order.
const std::vector<std::string>& BuiltinFontPaths();

}  // namespace zt::platform
