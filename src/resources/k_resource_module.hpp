#pragma once
// KResourceModule: the path roots (package, document folder, bundle folder of the platform) and
// the one lookup every file access uses: does a relative path resolve to a document copy, to a
// package file, or to nothing.
//
// The roots come from the current engine's application facts and are built once, by the first
// Instance call; before that no lookup may run (std::logic_error). Platforms with a package
// layout: the Android player (the package is an APK-like zip read through the Java helper, paths
// in the "jar:" form), the iOS player, and the Windows and macOS players and editors (a package
// folder). Any other platform fails an assertion at start-up.
//
// Relative paths that would leave their root (see resource_paths.hpp) are not found; an error
// line says so.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/bytes.hpp"

namespace zt::resources {

class KResourceModule {
 public:
  enum class GetResourceFullPathType : std::int32_t { Invalid = 0, InApp = 1, InDocument = 2 };

  static constexpr std::string_view PlatformName_Android = "Android";
  static constexpr std::string_view PlatformName_iOS = "iOS";
  static constexpr std::string_view PlatformName_Windows = "Windows";
  static constexpr std::string_view PlatformName_Mac = "MacOS";
  static constexpr std::string_view BundlesDirName = "Bundles";
  static constexpr std::string_view BundlesBuildRelPath = "Product/Bundles";
  static constexpr std::string_view ProductRelPath = "Product";
  static constexpr std::string_view ToolsPath = "Tools";

  // Whether document copies override package files in lookups that do not force the document
  // probe. True until ResMgr::SetFileSearchStrategy decides.
  static inline bool UseDocFiles = true;

  // The first call stores the flag and builds the roots (in debug builds it logs them); later
  // calls return the same instance and ignore the flag.
  static KResourceModule& Instance(bool isSimulateGameUpdate);
  static bool HasInstance();

  static const std::string& ProductPath();
  static const std::string& ProductPathWithProtocol();
  static const std::string& ApplicationPath();
  static const std::string& BundlesPathRelative();
  static const std::string& DocumentPathWithProtocol();
  static void SetDocumentPathWithProtocol(std::string value);
  // The persistent data folder with "/" appended, read anew each time.
  static std::string DocumentPath();
  static std::string EditorProductFullPath();
  static std::string EditorToolsFullPath();

  // The lookup: document copy (when UseDocFiles or containDocFiles), else package file, else
  // Invalid with fullPath unset. On the Android player package paths always carry "jar:".
  static GetResourceFullPathType GetResourceFullPath(const std::string& url, bool withFileProtocol,
                                                     std::optional<std::string>& fullPath,
                                                     bool containDocFiles);
  // The paths the lookup (without protocol) would test for `url`, for callers that learn from
  // opening them whether they are there: the document copy (none when documents are not
  // probed) and the package file. False where the lookup does more than test plain files (the
  // Android player, the editor) or would log about the path (empty, leaving its root): use the
  // lookup there. When neither file is there, LogNotFound(url) says what the lookup would.
  static bool PlainFileCandidates(const std::string& url, bool containDocFiles,
                                  std::optional<std::string>& document, std::string& package);
  static void LogNotFound(const std::string& url);
  // The lookup without protocol and without forcing documents; "" when nothing is found.
  static std::string GetResourceFullPath(const std::string& filename);

  static bool TryGetDocumentResourceUrl(const std::string& url, bool withFileProtocol, std::string& newUrl);
  static bool TryGetInAppStreamingUrl(const std::string& url, bool withFileProtocol, std::string& newUrl);

  // The package-file test and read that other layers use.
  static bool IsStreamingAssetsExists(const std::string& path);
  // ResourceError "Not exist StreamingAssets path: <path>" when the package lacks the file.
  static util::Bytes LoadSyncFromStreamingAssets(const std::string& path);
  // A whole plain file. A missing file logs "ReadAllBytes file not found: <path>" and raises
  // util::FileNotFoundError; 2^31 bytes or more raise ResourceError.
  static util::Bytes ReadAllBytes(const std::string& resPath);

  static std::string GetAppDataPath();
  // "file:///" on the Windows player and editor, "file://" elsewhere.
  static std::string GetFileProtocol();
  // The platform folder name: "Android", "iOS", "Windows" or "MacOS"; in the editor from the
  // active build target. Any other platform fails an assertion.
  static std::string GetBuildPlatformName();
  static std::string BuildPlatformName() { return GetBuildPlatformName(); }
  static bool GetIsSimulateHotUpdate();

  // The editor's active build target ("Android", "iOS", "StandaloneWindows",
  // "StandaloneWindows64", "StandaloneOSX"); "Android" unless set.
  static void SetEditorBuildTarget(std::string target);

  // In the editor: whether `filePath` exists with exactly this letter case.
  static bool FileExistsWithDifferentCase(const std::string& filePath);

  // Back to the state before the first Instance call (tests).
  static void ResetForTests();

 private:
  KResourceModule() = default;
  static void InitResourcePath();
};

using GetResourceFullPathType = KResourceModule::GetResourceFullPathType;
std::string_view TypeName(GetResourceFullPathType type);  // "Invalid", "InApp", "InDocument"

}  // namespace zt::resources
