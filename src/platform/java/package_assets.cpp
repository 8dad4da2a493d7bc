/*
 * Answers the static Java calls that read a package's asset files, from a zip or from a plain
 * folder. Each call is matched by name and signature, its path is checked, and the open package
 * then supplies the bytes or a yes/no. Both kinds of package take paths relative to the assets
 * root, so callers see no difference. Bad package locations surface as std::runtime_error when the
 * package is opened, while missing files and failed reads reach the caller as JavaException.
 */
#include "platform/java/package_assets.hpp"

#include <zip.h>

#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/core/zip_entry.hpp"

namespace zt::platform {
namespace {

// Put before each zip lookup, so "version.txt" is searched as "assets/version.txt". A folder
// package adds nothing, because its root already is the assets folder.
constexpr std::string_view kAssetsPrefix = "assets/";

// Java arrays are indexed by int.
constexpr std::uint64_t kMaxJavaArray = std::numeric_limits<std::int32_t>::max();

class ZipPackage : public PackageFiles {
 public:
  explicit ZipPackage(std::filesystem::path zip) : zip_(std::move(zip)) {
    // Checked once here so a wrong package fails at start-up; each read opens the zip again, so a
    // package rebuilt in place is read as it is now.
    Archive archive(zip_);
  }

  // Throws rather than returning false when the zip itself can no longer be opened.
  bool Exists(const std::string& path) const override {
    Archive archive(zip_);
    return archive.Locate(path).has_value();
  }

  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const override {
    Archive archive(zip_);
    auto entry = archive.Locate(path);
    if (!entry) return std::nullopt;
    // Tests the size recorded in the zip before any content is read: 2147483647 bytes pass,
    // 2147483648 raise the Java error.
    if (entry->size > kMaxJavaArray)
      throw JavaException("java.lang.OutOfMemoryError", std::string(kPackageAssetsClass), "getAssetBytes",
                          path + " is too large for a Java array");
    try {
      return ReadWholeZipEntry<std::vector<std::uint8_t>>(archive.handle, entry->index,
                                                          {archive.bytes, kMaxJavaArray});
    } catch (const ZipEntryError& e) {
      throw Failure(path, e.what());
    }
  }

 private:
  struct Entry {
    zip_uint64_t index;
    zip_uint64_t size;
  };

  struct Archive {
    zip_t* handle = nullptr;
    std::uint64_t bytes = 0;
    explicit Archive(const std::filesystem::path& zip) {
      int error = 0;
      std::error_code sizeError;
      // Taken before opening because Read hands the archive's size on disk to the entry reader; a
      // missing zip already fails here.
      bytes = std::filesystem::file_size(zip, sizeError);
      if (sizeError)
        throw std::runtime_error("cannot open package zip " + zip.string() + ": " + sizeError.message());
      handle = zip_open(zip.c_str(), ZIP_RDONLY, &error);
      if (!handle) {
        // zip_open reports only a number, and its text belongs to this error object, so the
        // message is copied before zip_error_fini releases it.
        zip_error_t detail;
        zip_error_init_with_code(&detail, error);
        std::string message = "cannot open package zip " + zip.string() + ": " + zip_error_strerror(&detail);
        zip_error_fini(&detail);
        throw std::runtime_error(message);
      }
    }
    // Closes without writing anything back. The handle is never null here, since a constructor
    // that throws runs no destructor.
    ~Archive() { zip_discard(handle); }
    // A copy would discard the same handle a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Case-sensitive, as the device's package is; directory entries are not files.
    std::optional<Entry> Locate(const std::string& path) const {
      std::string name = std::string(kAssetsPrefix) + path;
      zip_int64_t index = zip_name_locate(handle, name.c_str(), 0);
      if (index < 0 || name.back() == '/') return std::nullopt;
      zip_stat_t stat;
      zip_stat_init(&stat);
      // Without the valid flag the size field means nothing, so such an entry counts as absent.
      if (zip_stat_index(handle, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
          !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
      return Entry{static_cast<zip_uint64_t>(index), stat.size};
    }
  };

  static JavaException Failure(const std::string& path, const std::string& why) {
    return JavaException("java.io.IOException", std::string(kPackageAssetsClass), "getAssetBytes",
                         path + ": " + why);
  }

  std::filesystem::path zip_;
};

class FolderPackage : public PackageFiles {
 public:
  explicit FolderPackage(std::filesystem::path root) : root_(std::move(root)) {
    if (!std::filesystem::is_directory(root_))
      throw std::runtime_error("package folder does not exist: " + root_.string());
  }

  bool Exists(const std::string& path) const override {
    std::error_code error;
    // The error_code form turns a missing or unreachable path into false instead of an exception;
    // directories also give false.
    return std::filesystem::is_regular_file(root_ / path, error);
  }

  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const override {
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(root_ / path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened has failbit without eofbit, so it raises IOException
    // instead of passing as an empty file.
    if (in.bad() || (!in.eof() && in.fail()))
      throw JavaException("java.io.IOException", std::string(kPackageAssetsClass), "getAssetBytes",
                          path + ": read failed");
    if (bytes.size() > kMaxJavaArray)
      throw JavaException("java.lang.OutOfMemoryError", std::string(kPackageAssetsClass), "getAssetBytes",
                          path + " is too large for a Java array");
    return bytes;
  }

 private:
  std::filesystem::path root_;
};

// The path argument of a helper call; a null text is a NullPointerException as in Java.
const std::string& PathArgument(const JavaCall& call) {
  // Relies on Answer having matched a signature with exactly one String argument. The returned
  // reference points into the call and lives only as long as it does.
  const auto& text = std::get<std::optional<std::string>>(call.args.at(0));
  if (!text)
    throw JavaException("java.lang.NullPointerException", call.class_name, call.member, "path is null");
  return *text;
}

}  // namespace

// Must hold before a path reaches PackageFiles: joining an absolute path to the folder root would
// replace the root, and a NUL would cut the name short in the zip lookup. Only whole ".." segments
// are refused: "a/../b" splits into "a", ".." and fails, while "a..b/c" passes.
bool IsPackagePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<PackageFiles> OpenPackageZip(const std::filesystem::path& zip) {
  return std::make_unique<ZipPackage>(zip);
}

std::unique_ptr<PackageFiles> OpenPackageFolder(const std::filesystem::path& assetsRoot) {
  return std::make_unique<FolderPackage>(assetsRoot);
}

std::unique_ptr<PackageFiles> OpenPackage(const std::filesystem::path& package) {
  // A path that does not exist is no directory either, so it goes to the zip branch and fails
  // there.
  if (std::filesystem::is_directory(package)) return OpenPackageFolder(package);
  return OpenPackageZip(package);
}

std::optional<JavaValue> PackageAssetsClass::Answer(const JavaCall& call) {
  static const std::string kPathArgument = "(Ljava/lang/String;)";
  if (call.kind != JavaCallKind::Static || !call.signature.starts_with(kPathArgument)) return std::nullopt;
  // What follows the argument list is the result type: "(Ljava/lang/String;)Z" leaves "Z".
  std::string_view result = std::string_view(call.signature).substr(kPathArgument.size());

  if (call.member == "isAssetExists" && result == "Z") {
    const std::string& path = PathArgument(call);
    // A refused path is simply reported as not existing; the read methods below raise
    // FileNotFoundException for it.
    return IsPackagePath(path) && files_->Exists(path);
  }
  bool bytes = call.member == "getAssetBytes" && result == "[B";
  bool text = call.member == "getAssetString" && result == "Ljava/lang/String;";
  if (!bytes && !text) return std::nullopt;

  const std::string& path = PathArgument(call);
  std::optional<std::vector<std::uint8_t>> content;
  if (IsPackagePath(path)) content = files_->Read(path);
  if (!content) throw JavaException("java.io.FileNotFoundException", call.class_name, call.member, path);
  if (bytes) return std::move(*content);
  // The bytes become text unchanged, with no decoding or line-ending conversion.
  return std::optional<std::string>(std::string(content->begin(), content->end()));
}

void InstallPackageAssets(const std::filesystem::path& package) {
  // The package is opened before Register runs, so if opening throws, an earlier handler stays
  // installed.
  Java().Register(std::string(kPackageAssetsClass),
                  std::make_shared<PackageAssetsClass>(OpenPackage(package)));
}

void RemovePackageAssets() {
  Java().Unregister(kPackageAssetsClass);
}

}  // namespace zt::platform
