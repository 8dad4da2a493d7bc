#pragma once
// ResourcePath: one file relative to the content root, with its document copy and its package
// copy: where they are, whether they exist, and what they hold as text, as gunzipped text or as
// an MD5. Every property is computed anew on each read. Null (nullopt) means "no such file".
//
// A relative path that would leave its root (see resource_paths.hpp) finds nothing: each
// existence-tested property, content and MD5 is null and logs the layer's error line. The two
// unsafe paths are still built, since they test nothing.
#include <optional>
#include <string>

namespace zt::resources {

class ResourcePath {
 public:
  using OptionalText = std::optional<std::string>;

  explicit ResourcePath(std::string relativePath) : relativePath_(std::move(relativePath)) {}

  const std::string& RelativePath() const { return relativePath_; }

  // DocumentPath + RelativePath.
  std::string UnsafePathInDocument() const;
  // ProductPathWithProtocol + RelativePath on the Android player, ProductPath + RelativePath
  // elsewhere.
  std::string UnsafePathInApp() const;

  OptionalText PathInDocument() const;
  // On the Android player RelativePath itself (the Java helper takes paths below the assets
  // root) when the helper has the file. Elsewhere ProductPath + RelativePath when it exists;
  // every read logs "PathInApp: " + that path, found or not.
  OptionalText PathInApp() const;
  // The document copy when documents override the package and it exists, else PathInApp: an
  // absolute path or, on the Android player, a package-relative one.
  OptionalText CurrentPath() const;

  OptionalText DocumentContent() const;
  OptionalText InAppContent() const;
  // Raise the decompressor's error for a copy that is not gzip.
  OptionalText DocumentUnzipContent() const;
  OptionalText InAppUnzipContent() const;
  // 32 lower-case hexadecimal digits.
  OptionalText DocumentMD5() const;

  // Text (a byte-order mark selects the encoding, else UTF-8), gunzipped text and MD5 of a
  // plain file; null for a null path.
  static OptionalText GetFileContent(const OptionalText& path);
  static OptionalText GetUnzipFileContent(const OptionalText& path);
  static OptionalText GetFileMD5(const OptionalText& path);

 private:
  // False, with the error line, for a path that leaves its root.
  bool usable() const;
  OptionalText documentPath() const;
  OptionalText appPath() const;

  std::string relativePath_;
};

}  // namespace zt::resources
