#pragma once
// Where the "sqlite" library opens a database file name given by a script.
#include <string>
#include <string_view>

namespace zt::lua::builtins {

// Relative names open below the persistent data folder; absolute names, ":memory:" and ""
// (a private temporary database) are used as they stand.
std::string ResolveDatabasePath(std::string_view path);

}  // namespace zt::lua::builtins
