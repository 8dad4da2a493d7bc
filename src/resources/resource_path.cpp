/*
 * Resolves one relative path to its document copy or its package copy and reads either as text,
 * unzipped text or MD5. The public getters first call usable(), then the unchecked documentPath()
 * or appPath(), and hand the optional result to the static readers, which pass null through. On
 * the Android player the package copy is reached through the Java helper by its relative path, so
 * the content getters branch there instead of opening a file.
 */
#include "resources/resource_path.hpp"

#include <filesystem>
#include <system_error>

#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "resources/k_frame_android_plugin.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/resource_paths.hpp"
#include "util/file_ops.hpp"
#include "util/text_decoding.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

bool IsAndroidPlayer() {
  return platform::Application::Platform() == platform::RuntimePlatform::Android;
}

// Folders do not count, and a file system error reads as "not a file" rather than throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string ResourcePath::UnsafePathInDocument() const {
  return JoinPath(KResourceModule::DocumentPath(), relativePath_);
}

std::string ResourcePath::UnsafePathInApp() const {
  return JoinPath(
      IsAndroidPlayer() ? KResourceModule::ProductPathWithProtocol() : KResourceModule::ProductPath(),
      relativePath_);
}

// The private path helpers do not repeat this check, so a new public getter has to call it before
// using them.
bool ResourcePath::usable() const {
  if (StaysBelowRoot(relativePath_)) return true;
  LogOutsideRoot(relativePath_);
  return false;
}

ResourcePath::OptionalText ResourcePath::documentPath() const {
  std::string path = UnsafePathInDocument();
  if (!IsFile(path)) return std::nullopt;
  return path;
}

// The result has two meanings: a path relative to the assets root on the Android player, a file
// path elsewhere. Code that opens it must branch on the platform, as InAppContent does.
ResourcePath::OptionalText ResourcePath::appPath() const {
  if (IsAndroidPlayer()) {
    if (!KFrameAndroidPlugin::IsAssetExists(relativePath_)) return std::nullopt;
    return relativePath_;
  }
  std::string path = JoinPath(KResourceModule::ProductPath(), relativePath_);
  logging::Log::Info("PathInApp: " + path);
  if (!IsFile(path)) return std::nullopt;
  return path;
}

ResourcePath::OptionalText ResourcePath::PathInDocument() const {
  if (!usable()) return std::nullopt;
  return documentPath();
}

ResourcePath::OptionalText ResourcePath::PathInApp() const {
  if (!usable()) return std::nullopt;
  return appPath();
}

ResourcePath::OptionalText ResourcePath::CurrentPath() const {
  if (!usable()) return std::nullopt;
  // With the flag off, an existing document copy is ignored. With it on, a file that has no
  // document copy still resolves to the package.
  if (KResourceModule::UseDocFiles) {
    if (OptionalText document = documentPath()) return document;
  }
  return appPath();
}

ResourcePath::OptionalText ResourcePath::DocumentContent() const {
  if (!usable()) return std::nullopt;
  return GetFileContent(documentPath());
}

ResourcePath::OptionalText ResourcePath::InAppContent() const {
  if (!usable()) return std::nullopt;
  const OptionalText path = appPath();
  // A null path takes this branch on Android too, and GetFileContent turns it into null, so the
  // helper below is asked only for a file it has reported as existing.
  if (!path || !IsAndroidPlayer()) return GetFileContent(path);
  return util::DecodeTextWithByteOrderMark(KFrameAndroidPlugin::GetAssetBytes(*path));
}

ResourcePath::OptionalText ResourcePath::DocumentUnzipContent() const {
  if (!usable()) return std::nullopt;
  return GetUnzipFileContent(documentPath());
}

ResourcePath::OptionalText ResourcePath::InAppUnzipContent() const {
  if (!usable()) return std::nullopt;
  const OptionalText path = appPath();
  // Same split as in InAppContent: only a found Android asset goes through the helper, whose bytes
  // are unzipped in memory.
  if (!path || !IsAndroidPlayer()) return GetUnzipFileContent(path);
  return util::Util::Unzip(KFrameAndroidPlugin::GetAssetBytes(*path));
}

ResourcePath::OptionalText ResourcePath::DocumentMD5() const {
  if (!usable()) return std::nullopt;
  return GetFileMD5(documentPath());
}

// Null means there was no path; an empty file is a matter for the reader and is not turned into
// null here.
ResourcePath::OptionalText ResourcePath::GetFileContent(const OptionalText& path) {
  if (!path) return std::nullopt;
  return util::ReadFileText(*path);
}

ResourcePath::OptionalText ResourcePath::GetUnzipFileContent(const OptionalText& path) {
  if (!path) return std::nullopt;
  return util::Util::Unzip(KResourceModule::ReadAllBytes(*path));
}

ResourcePath::OptionalText ResourcePath::GetFileMD5(const OptionalText& path) {
  if (!path) return std::nullopt;
  return util::Util::md5file(*path);
}

}  // namespace zt::resources
