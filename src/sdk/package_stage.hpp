#pragma once
// The build stage that the application package carries in its file "stage".
#include <optional>
#include <string>

namespace zt::sdk {

inline constexpr const char* kStageFileName = "stage";

// The package's "stage" file decoded as UTF-8 and trimmed of white space at both ends; nullopt
// when the package has no such file.
std::optional<std::string> ReadPackagedStage();

}  // namespace zt::sdk
