#pragma once

namespace zt::logging {

// Ordered; scripts may store any integer (a value above Error silences even errors).
enum class LogLevel : int { All = 0, Trace = 1, Debug = 2, Info = 3, Warning = 4, Error = 5 };

}  // namespace zt::logging
