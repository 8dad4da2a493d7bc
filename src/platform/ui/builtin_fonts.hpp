#pragma once
// The fonts the platform knows: the engine's built-in font resources and the system's fonts by
// name. Headless there is no font data: a font is a named handle, enough for the UI toolkit to
// register it under an alias.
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

// The fonts the system offers by name; tests and the runner set them (none by default).
void SetSystemFontNames(std::vector<std::string> names);

// The font a dynamic font of that name draws with: the built-in font whose path, or whose file
// name without folder and extension, is `name` (so "ARVO-REGULAR" and "Arial" are found), else
// the system font of that name (the same handle on every call), else null.
std::shared_ptr<const BuiltinFont> FindFontByName(std::string_view name);

}  // namespace zt::platform
