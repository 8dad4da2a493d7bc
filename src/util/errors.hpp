#pragma once
// Errors the utility library raises to its callers (and, through the bindings, to scripts).
#include <stdexcept>
#include <string>

namespace zt::util {

struct UtilError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file or folder that the caller named does not exist.
struct FileNotFoundError : UtilError {
  using UtilError::UtilError;
};
struct DirectoryNotFoundError : UtilError {
  using UtilError::UtilError;
};

// Data that is not in the format the operation reads (gzip, Base64).
struct DataFormatError : UtilError {
  using UtilError::UtilError;
};

// Decompressed output larger than the allowed limit.
struct OutputLimitError : UtilError {
  using UtilError::UtilError;
};

// An index, length or count given by a caller lies outside what it refers to.
struct RangeError : UtilError {
  using UtilError::UtilError;
};

// A file-system operation that failed (permission, disk full, ...).
struct FileSystemError : UtilError {
  using UtilError::UtilError;
};

}  // namespace zt::util
