#include "resources/k_resource_module.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "logging/debuger.hpp"
#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/k_frame_android_plugin.hpp"
#include "resources/resource_paths.hpp"
#include "util/errors.hpp"

namespace zt::resources {
namespace {

using logging::Log;
using platform::Application;
using platform::RuntimePlatform;
namespace fs = std::filesystem;

// InitResourcePath replaces this value whole, so a field that can be set before the first Instance
// call must be carried over there by hand, as editorBuildTarget is.
struct Roots {
  bool built = false;
  bool simulate = false;
  std::string productPath;
  std::string productPathWithProtocol;
  std::string applicationPath;
  std::string bundlesPathRelative;
  std::string documentPathWithProtocol;
  std::string editorBuildTarget = "Android";
};

Roots& State() {
  static Roots roots;
  return roots;
}

const Roots& Built() {
  const Roots& roots = State();
  if (!roots.built)
    throw std::logic_error("KResourceModule: the path roots are used before Instance() built them");
  return roots;
}

bool IsAndroidPlayer() {
  return Application::Platform() == RuntimePlatform::Android;
}

bool IsDesktop(RuntimePlatform p) {
  return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::OSXEditor ||
         p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor;
}

std::string Slashes(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

// The streaming folder combined with a relative path (which has passed StaysBelowRoot).
std::string InStreamingFolder(const std::string& path) {
  return Slashes((fs::path(Application::StreamingAssetsPath()) / path).string());
}

// A plain stat: probed once per bundle load, where building a std::filesystem::path shows.
bool IsRegularFile(const std::string& path) {
  // Any stat failure counts as "no file", and a folder does too; a link is followed to its target.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Uri.EscapeUriString: everything but unreserved and reserved characters is percent-encoded.
std::string EscapeUri(std::string_view text) {
  // '%' is not in the list, so text that is already escaped gets escaped again: "%20" becomes
  // "%2520".
  constexpr std::string_view kKept = "-_.~!*'();:@&=+$,/?#[]";
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // isalnum depends on the locale and may accept bytes from 0x80 up; the second test makes sure
    // the bytes of a UTF-8 sequence are encoded.
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (kKept.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: 0xC3 gives 12 and 3, so "é" (C3 A9 in UTF-8) becomes "%C3%A9".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Whether a lookup looks at the document copies at all; the full lookup and the plain-file
// candidates must agree on it.
bool SearchesDocuments(bool containDocFiles) {
  // The flag can only widen the search: passing false does not switch documents off while
  // UseDocFiles is true.
  return (KResourceModule::UseDocFiles || containDocFiles) && !Application::PersistentDataPath().empty();
}

// The two probes without the checks' log lines.
bool ProbeDocument(const std::string& url, bool withFileProtocol, std::string& newUrl) {
  // Written before any test, so the caller gets the would-be path even when the answer is false.
  newUrl =
      (withFileProtocol ? KResourceModule::DocumentPathWithProtocol() : KResourceModule::DocumentPath()) +
      url;
  // Without a persistent data folder there are no document copies (and "/" is no root).
  if (Application::PersistentDataPath().empty()) return false;
  return StaysBelowRoot(url) && IsRegularFile(KResourceModule::DocumentPath() + url);
}

bool ProbePackage(const std::string& url, bool withFileProtocol, std::string& newUrl) {
  const Roots& roots = Built();
  newUrl = JoinPath(withFileProtocol ? roots.productPathWithProtocol : roots.productPath, url);
  if (!StaysBelowRoot(url)) return false;
  // The helper takes paths relative to the assets root, so it gets the bare url and not newUrl.
  if (IsAndroidPlayer()) return KFrameAndroidPlugin::IsAssetExists(url);
  // stat needs a plain path; with a protocol in newUrl the path has to be joined a second time.
  const std::string file = withFileProtocol ? JoinPath(roots.productPath, url) : newUrl;
  if (!IsRegularFile(file)) return false;
  // A file system that ignores case passes the test above for a misspelt name. The mismatch is
  // only logged, saying that Windows can read the file but phones cannot; the probe still answers
  // true.
  if (Application::IsEditor() && !KResourceModule::FileExistsWithDifferentCase(file))
    Log::Error("[大小写敏感]发现一个资源 {0}，大小写出现问题，在Windows可以读取，手机不行，请改表修改！",
               url);
  return true;
}

}  // namespace

std::string_view TypeName(GetResourceFullPathType type) {
  switch (type) {
    case GetResourceFullPathType::InApp:
      return "InApp";
    case GetResourceFullPathType::InDocument:
      return "InDocument";
    case GetResourceFullPathType::Invalid:
      break;
  }
  return "Invalid";
}

// If InitResourcePath throws, built stays false and the next call tries again with its own flag.
KResourceModule& KResourceModule::Instance(bool isSimulateGameUpdate) {
  static KResourceModule instance;
  Roots& roots = State();
  if (!roots.built) {
    InitResourcePath();
    // Stored after InitResourcePath, whose assignment to State() would reset it to false. The
    // reference stays valid because the object is assigned to, not moved elsewhere.
    roots.simulate = isSimulateGameUpdate;
    roots.built = true;
    if (Application::IsDebugBuild()) {
      Log::Info("ResourceManager ApplicationPath: {0}", roots.applicationPath);
      Log::Info("ResourceManager ProductPathWithProtocol: {0}", roots.productPathWithProtocol);
      Log::Info("ResourceManager ProductPathWithoutProtocol: {0}", roots.productPath);
      Log::Info("ResourceManager DocumentResourcesPath: {0}", roots.documentPathWithProtocol);
      Log::Info(std::string(80, '='));
    }
  }
  return instance;
}

bool KResourceModule::HasInstance() {
  return State().built;
}

void KResourceModule::InitResourcePath() {
  Roots built;
  built.editorBuildTarget = State().editorBuildTarget;
  const RuntimePlatform platform = Application::Platform();
  const std::string protocol = GetFileProtocol();
  const std::string dataPath = Application::DataPath();
  if (platform == RuntimePlatform::Android) {
    built.applicationPath = "jar:" + protocol + dataPath + "!/assets";
    built.productPathWithProtocol = built.applicationPath + "/";
    built.productPath = dataPath + "!/assets/";
  } else if (platform == RuntimePlatform::IPhonePlayer) {
    built.applicationPath = EscapeUri(protocol + Application::StreamingAssetsPath());
    built.productPathWithProtocol = built.applicationPath + "/";
    built.productPath = Application::StreamingAssetsPath() + "/";
  } else if (IsDesktop(platform)) {
    // Here applicationPath is built from the data folder, whereas the two mobile branches point it
    // at the package's asset root; the product paths use the streaming folder.
    const std::string streaming = Slashes(Application::StreamingAssetsPath());
    built.applicationPath = protocol + dataPath;
    built.productPathWithProtocol = protocol + streaming + "/";
    built.productPath = streaming + "/";
  } else {
    logging::Debuger::Assert(false, "KResourceModule: the platform " +
                                        std::string(platform::PlatformName(platform)) +
                                        " has no package layout (Android, iOS, Windows or macOS)");
  }
  // The platform name is checked before anything is kept, so a failed start leaves no half roots.
  built.bundlesPathRelative = std::string(BundlesDirName) + "/" + GetBuildPlatformName() + "/";
  // A snapshot of the folder at this moment, unlike DocumentPath(), which asks for it on each
  // call.
  built.documentPathWithProtocol = protocol + DocumentPath();
  // Until this line State() is untouched, and GetBuildPlatformName above relied on that when it
  // read the editor target. The stored value still has built == false; Instance sets it.
  State() = std::move(built);
}

const std::string& KResourceModule::ProductPath() {
  return Built().productPath;
}
const std::string& KResourceModule::ProductPathWithProtocol() {
  return Built().productPathWithProtocol;
}
const std::string& KResourceModule::ApplicationPath() {
  return Built().applicationPath;
}
const std::string& KResourceModule::BundlesPathRelative() {
  return Built().bundlesPathRelative;
}
const std::string& KResourceModule::DocumentPathWithProtocol() {
  return Built().documentPathWithProtocol;
}
void KResourceModule::SetDocumentPathWithProtocol(std::string value) {
  // Called for its exception: a value set before the roots exist would be overwritten by
  // InitResourcePath. ProbeDocument puts the new prefix into the urls it returns but keeps testing
  // files under DocumentPath().
  Built();
  State().documentPathWithProtocol = std::move(value);
}

std::string KResourceModule::DocumentPath() {
  return Application::PersistentDataPath() + "/";
}

std::string KResourceModule::EditorProductFullPath() {
  return (fs::current_path() / ProductRelPath).string();
}

std::string KResourceModule::EditorToolsFullPath() {
  return (fs::current_path() / ToolsPath).string();
}

GetResourceFullPathType KResourceModule::GetResourceFullPath(const std::string& url, bool withFileProtocol,
                                                             std::optional<std::string>& fullPath,
                                                             bool containDocFiles) {
  // Throws before anything is logged or probed.
  Built();
  // These branches only log. Control goes on to the probes, which refuse a path that leaves its
  // root, so such a url also gets the not-found line.
  if (url.empty())
    Log::Error("尝试获取一个空的资源路径！");
  else if (!StaysBelowRoot(url))
    LogOutsideRoot(url);

  std::string docUrl;
  bool inDocument = SearchesDocuments(containDocFiles) && ProbeDocument(url, withFileProtocol, docUrl);
  std::string appUrl;
  // Probed even when a document copy was found, so the editor's letter-case check runs for
  // overridden files too. On the Android player the protocol form is forced.
  bool inApp = ProbePackage(url, withFileProtocol || IsAndroidPlayer(), appUrl);

  // The document copy wins when both exist.
  if (inDocument) {
    fullPath = std::move(docUrl);
    if (Application::IsEditor()) Log::Warning("[Use PersistentDataPath] {0}", *fullPath);
    return GetResourceFullPathType::InDocument;
  }
  if (inApp) {
    fullPath = std::move(appUrl);
    return GetResourceFullPathType::InApp;
  }
  LogNotFound(url);
  fullPath.reset();
  return GetResourceFullPathType::Invalid;
}

bool KResourceModule::PlainFileCandidates(const std::string& url, bool containDocFiles,
                                          std::optional<std::string>& document, std::string& package) {
  const Roots& roots = Built();
  if (Application::IsEditor() || IsAndroidPlayer() || url.empty() || !StaysBelowRoot(url)) return false;
  package = JoinPath(roots.productPath, url);
  if (package.starts_with("jar:")) return false;
  // Clears what the caller passed in, so an old path cannot pass for a candidate when documents
  // are not searched.
  document.reset();
  if (SearchesDocuments(containDocFiles)) document = DocumentPath() + url;
  return true;
}

void KResourceModule::LogNotFound(const std::string& url) {
  Log::Warning("[Not Found] StreamingAssetsPath Url Resource: {0}", url);
}

// The dereference is valid because the lookup sets fullPath for both results other than Invalid.
// Document copies are still found here while UseDocFiles is true.
std::string KResourceModule::GetResourceFullPath(const std::string& filename) {
  std::optional<std::string> fullPath;
  if (GetResourceFullPath(filename, false, fullPath, false) == GetResourceFullPathType::Invalid) return "";
  return *fullPath;
}

// Probes the document folder whatever UseDocFiles says. Without a protocol the probe would not
// touch the roots, so the Built call keeps the rule that they must exist first.
bool KResourceModule::TryGetDocumentResourceUrl(const std::string& url, bool withFileProtocol,
                                                std::string& newUrl) {
  Built();
  if (!url.empty() && !StaysBelowRoot(url)) LogOutsideRoot(url);
  return ProbeDocument(url, withFileProtocol, newUrl);
}

// The protocol flag is passed on as it is, even on the Android player: with false the url there
// starts with the data path and has no "jar:", unlike the one from GetResourceFullPath.
bool KResourceModule::TryGetInAppStreamingUrl(const std::string& url, bool withFileProtocol,
                                              std::string& newUrl) {
  if (!url.empty() && !StaysBelowRoot(url)) LogOutsideRoot(url);
  return ProbePackage(url, withFileProtocol, newUrl);
}

bool KResourceModule::IsStreamingAssetsExists(const std::string& path) {
  if (!StaysBelowRoot(path)) {
    if (!path.empty()) LogOutsideRoot(path);
    return false;
  }
  if (IsAndroidPlayer()) return KFrameAndroidPlugin::IsAssetExists(path);
  return IsRegularFile(InStreamingFolder(path));
}

util::Bytes KResourceModule::LoadSyncFromStreamingAssets(const std::string& path) {
  // Tested first so that a missing file raises ResourceError on both branches; ReadAllBytes alone
  // would log and raise FileNotFoundError.
  if (!IsStreamingAssetsExists(path)) throw ResourceError("Not exist StreamingAssets path: " + path);
  if (IsAndroidPlayer()) return KFrameAndroidPlugin::GetAssetBytes(path);
  return ReadAllBytes(InStreamingFolder(path));
}

util::Bytes KResourceModule::ReadAllBytes(const std::string& resPath) {
  if (!IsRegularFile(resPath)) {
    Log::Error("ReadAllBytes file not found: {0}", resPath);
    throw util::FileNotFoundError("Could not find file '" + resPath + "'");
  }
  // Opened at the end so that tellg gives the size; a failed tellg gives -1.
  std::ifstream in(resPath, std::ios::binary | std::ios::ate);
  if (!in) throw util::FileSystemError("cannot open " + resPath);
  const std::streamoff size = in.tellg();
  if (size < 0) throw util::FileSystemError("cannot read " + resPath);
  // Checked before the buffer is allocated. 2147483647 bytes still pass, one more does not.
  if (size > std::numeric_limits<std::int32_t>::max())
    throw ResourceError("ReadAllBytes: " + resPath + " is 2 GB or larger");
  util::Bytes bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  // An empty file skips the read and yields an empty buffer. A file that shrank since tellg makes
  // the read fail, so no partly filled buffer is returned.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw util::FileSystemError("cannot read " + resPath);
  return bytes;
}

std::string KResourceModule::GetAppDataPath() {
  return Application::PersistentDataPath();
}

std::string KResourceModule::GetFileProtocol() {
  const RuntimePlatform p = Application::Platform();
  return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor ? "file:///" : "file://";
}

std::string KResourceModule::GetBuildPlatformName() {
  const RuntimePlatform p = Application::Platform();
  // Tested before the platform, so a Windows editor that builds for Android uses the "Android"
  // folder.
  if (Application::IsEditor()) {
    // Read through State(), not Built(), because InitResourcePath calls this before the roots are
    // marked as built.
    const std::string& target = State().editorBuildTarget;
    if (target == "StandaloneOSX") return std::string(PlatformName_Mac);
    if (target == "Android") return std::string(PlatformName_Android);
    if (target == "iOS") return std::string(PlatformName_iOS);
    if (target == "StandaloneWindows" || target == "StandaloneWindows64")
      return std::string(PlatformName_Windows);
    logging::Debuger::Assert(false,
                             "KResourceModule: the build target " + target + " has no platform folder");
    return std::string(PlatformName_Windows);
  }
  switch (p) {
    case RuntimePlatform::OSXPlayer:
      return std::string(PlatformName_Mac);
    case RuntimePlatform::WindowsPlayer:
      return std::string(PlatformName_Windows);
    case RuntimePlatform::IPhonePlayer:
      return std::string(PlatformName_iOS);
    case RuntimePlatform::Android:
      return std::string(PlatformName_Android);
    default:
      break;
  }
  logging::Debuger::Assert(false, "KResourceModule: the platform " + std::string(platform::PlatformName(p)) +
                                      " has no platform folder (Android, iOS, Windows or macOS)");
  return std::string(PlatformName_Windows);
}

bool KResourceModule::GetIsSimulateHotUpdate() {
  return State().simulate;
}

// After Instance this changes GetBuildPlatformName but not BundlesPathRelative, which was computed
// when the roots were built.
void KResourceModule::SetEditorBuildTarget(std::string target) {
  State().editorBuildTarget = std::move(target);
}

// True means the letter case matches, despite the name. If the disk holds "Icon.png" and
// "icon.png" is asked for, the lower-case names agree, the full paths differ, and the answer is
// false. Only the file name is checked: the folder part of each entry is copied from filePath.
bool KResourceModule::FileExistsWithDifferentCase(const std::string& filePath) {
  if (!IsRegularFile(filePath)) return false;
  const fs::path path(filePath);
  const std::string directory = path.parent_path().string();
  const std::string fileTitle = path.filename().string();
  auto lower = [](std::string s) {
    // The cast matters: tolower is undefined for negative char values, such as UTF-8 bytes where
    // char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop and ends at the log
  // line below.
  for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
    if (lower(entry.path().filename().string()) != lower(fileTitle)) continue;
    return Slashes(entry.path().string()) == Slashes(filePath);
  }
  Log::Error("FileExistsWithDifferentCase files is null, filePath {0}, directory: {1}, fileTitle: {2}",
             filePath, directory, fileTitle);
  return false;
}

// UseDocFiles and the helper class handle live outside Roots, so they are reset separately.
void KResourceModule::ResetForTests() {
  State() = Roots{};
  UseDocFiles = true;
  KFrameAndroidPlugin::ResetForTests();
}

}  // namespace zt::resources
