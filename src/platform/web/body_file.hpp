#pragma once
// The file a streamed reply body goes to: opened (created or truncated) at the first write, so a
// request that fails before its body leaves no file behind; errors name the system's reason.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zt::platform {

class BodyFile {
 public:
  explicit BodyFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~BodyFile();
  BodyFile(const BodyFile&) = delete;
  BodyFile& operator=(const BodyFile&) = delete;

  // False with error() set when the file cannot be opened or written.
  bool Write(const char* data, std::size_t bytes);
  // Ends the file; one never written is created empty. False with error() set on failure.
  bool Close();
  // Ends the file without creating one that was never written.
  void Drop();

  const std::string& error() const { return error_; }

 private:
  bool Open();
  bool Fail(const char* what);

  std::filesystem::path path_;
  std::FILE* out_ = nullptr;
  std::string error_;
};

}  // namespace zt::platform
