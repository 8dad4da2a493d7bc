/*
 * Keeps the document folder's version files in step with the package and clears downloaded content
 * when the package has changed. CheckDelOldRes compares the package's version text with the one
 * kept in "transfered_version.txt" and, if they differ, runs CleanHotUpdateRes. That deletes first
 * and calls SetTransferVersion last, so a purge that breaks off during the deletions leaves the
 * old text in place and is repeated at the next check.
 */
#include "update/versions/version_files.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "logging/log.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/init_sdk.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/versions/file_version.hpp"
#include "update/versions/file_version_list.hpp"
#include "update/versions/pre_release_downloader.hpp"
#include "update/versions/tree_removal.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"
#include "util/gzip.hpp"
#include "util/text_decoding.hpp"
#include "util/white_space.hpp"

namespace zt::update {
namespace {

namespace fs = std::filesystem;
using resources::KResourceModule;
using resources::ResMgr;

fs::path DocumentFile(std::string_view relPath) {
  return fs::path(KResourceModule::DocumentPath() + std::string(relPath));
}

util::ByteView TextBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string PackageVersionText() {
  return util::DecodeTextWithByteOrderMark(ResMgr::LoadInAppFileBytes(Version::VersionFileName));
}

constexpr std::string_view kPurge = "CleanHotUpdateRes";

// Sub-folders except "dynamicres" first, then the loose files (the version list among them).
void EmptyBundlesFolder(const fs::path& folder) {
  std::error_code ec;
  // A missing folder, or a link in its place, is left alone without an error.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  std::vector<fs::path> folders, files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    // A link is removed itself, never what it points at.
    if (fs::is_directory(it->symlink_status()))
      folders.push_back(path);
    else
      files.push_back(path);
  }
  if (ec) RaiseRemovalError(kPurge, folder, "list", ec);
  // The exemption holds for a real folder of that name directly in this one; a link or a file
  // called "dynamicres" is among `files` and is deleted.
  for (const auto& path : folders)
    if (path.filename() != VersionFiles::DynamicResDir) RemoveTree(path, kPurge);
  for (const auto& path : files) {
    fs::remove(path, ec);
    if (ec) RaiseRemovalError(kPurge, path, "delete", ec);
  }
}

void ReportDecompressionStep(LossReason reason, const char* loginStep) {
  LossTrack::Add(reason, std::string("1"));
  const std::string none;
  sdk::InitSdk::AFLoginEvent(std::string(loginStep), none, none, none, none, none);
}

}  // namespace

// Throws ResourceError when no file is found and InvalidVersionError when its text is malformed,
// so the result is never null.
std::shared_ptr<Version> Version::GetLocalVersion() {
  auto bytes = ResMgr::LoadFileBytes(VersionFileName, false);
  if (!bytes)
    throw resources::ResourceError("version.txt is neither in the document folder nor in the package");
  return std::make_shared<Version>(util::DecodeTextWithByteOrderMark(*bytes));
}

std::shared_ptr<Version> Version::GetInAppVersion() {
  return std::make_shared<Version>(PackageVersionText());
}

// Ends in a slash, so callers append a file name directly.
std::string VersionFiles::BundlesFolderOfPlatform() {
  return std::string(KResourceModule::BundlesDirName) + "/" + KResourceModule::GetBuildPlatformName() + "/";
}

void VersionFiles::SetLocalVersion(const std::string& content) {
  util::WriteWholeFile(DocumentFile(Version::VersionFileName), TextBytes(content));
}

void VersionFiles::SetLocalVersionList(const std::string& content) {
  util::WriteWholeFile(DocumentFile(BundlesFolderOfPlatform() + std::string(Version::VersionListFileName)),
                       util::GzipCompress(TextBytes(content)));
}

void VersionFiles::CleanHotUpdateRes() {
  EmptyBundlesFolder(DocumentFile(BundlesFolderOfPlatform()));
  RemoveTreeIfPresent(DocumentFile(PreHotUpdateDir), kPurge);
  PreReleaseDownloader::ClearCacheDir();
  SetTransferVersion();
}

void VersionFiles::CleanHotUpdateStatus() {
  SetTransferVersion();
  util::DeleteFileIfExists(
      DocumentFile(BundlesFolderOfPlatform() + std::string(Version::VersionListFileName)));
}

void VersionFiles::DropLocalVersionListEntry(std::string_view name) {
  const fs::path list = DocumentFile(BundlesFolderOfPlatform() + std::string(Version::VersionListFileName));
  std::error_code ec;
  if (!fs::is_regular_file(list, ec)) return;
  const std::string text =
      DecompressVersionList(util::ReadFileBytes(list), VersionListSettings::maxListBytes);
  std::string kept;
  bool dropped = false;
  for (std::size_t start = 0; start < text.size();) {
    // The end lies just past the newline, or at the end of the text for a last line without one:
    // in "a=1\nb=2" the lines are 0 to 4 and 4 to 7. The loop does not run on an empty text, so
    // size() - 1 cannot wrap.
    const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    const std::string_view line(text.data() + start, end - start);
    // The whole name before the first "=" must match, and every line carrying it is dropped. Kept
    // lines retain their newline, so the rest of the list stays byte for byte the same.
    if (line.substr(0, line.find('=')) == name) {
      dropped = true;
    } else {
      kept += line;
    }
    start = end;
  }
  // Without a match the file is not rewritten.
  if (dropped) SetLocalVersionList(kept);
}

void VersionFiles::SetTransferVersion() {
  // Read once before either write, so a package file that cannot be read leaves both document
  // files untouched.
  std::string text = PackageVersionText();
  util::WriteWholeFile(DocumentFile(Version::TransferedVersionFileName),
                       TextBytes(util::TrimWhiteSpace(text)));
  SetLocalVersion(text);
}

UpgradeCheck VersionFiles::CheckDelOldRes() {
  UpgradeCheck check;
  check.localVersion = Version::GetLocalVersion();
  const std::string packageText = util::TrimWhiteSpace(PackageVersionText());
  check.inAppVersion = std::make_shared<Version>(packageText);

  const fs::path transfered = DocumentFile(Version::TransferedVersionFileName);
  std::error_code ec;
  // No record of an earlier alignment: the files are aligned and nothing is purged.
  if (!fs::is_regular_file(transfered, ec)) {
    SetTransferVersion();
    return check;
  }
  const std::string aligned = util::ReadFileText(transfered);
  logging::Log::Info("CheckDelOldRes inAppVersion: {0}, installedVersion: {1}", packageText, aligned);
  if (util::TrimWhiteSpace(aligned) == packageText) return check;

  // The application package changed (upwards or downwards) since the last alignment.
  ReportDecompressionStep(LossReason::resource_decompression1_begin, "30_resource_decompression_begin");
  CleanHotUpdateRes();
  // Read again because the purge has replaced "version.txt" with the package's text.
  check.localVersion = Version::GetLocalVersion();
  ReportDecompressionStep(LossReason::resource_decompression1_end, "40_resource_decompression1_end");
  // Set only once the purge and the reading after it have gone through; an exception on the way
  // leaves the function without a result.
  check.purged = true;
  return check;
}

}  // namespace zt::update
