/*
 * Finds and reads resource files under the application's data folder, and installs such files into
 * a package. A lookup first validates the path, then tries the bare name and the known extensions;
 * loading text adds a trace entry and the read. Installing writes to the same folder name that
 * lookups use, so both sides must keep sharing that constant.
 */
#include "platform/ui/builtin_resources.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/core/call_trace.hpp"
#include "platform/engine/application.hpp"

namespace zt::platform {
namespace {

void CheckPath(std::string_view path) {
  // Throws on every call, so the checks below can rely on the earlier ones: path.front() is
  // reached only for a path that is not empty.
  const auto bad = [&](const char* why) {
    throw std::invalid_argument("built-in resource \"" + std::string(path) + "\": " + why);
  };
  if (path.empty()) bad("empty path");
  // The colon test refuses drive prefixes such as "C:", which a leading slash test would miss.
  if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    bad("not a relative \"/\"-separated path");
  std::size_t start = 0;
  // The bound includes the size so that a trailing slash is caught: for "a/" start becomes 2, the
  // last part is empty and the path is refused.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") bad("empty, \".\" or \"..\" part");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

}  // namespace

std::filesystem::path BuiltinResources::Folder() {
  return std::filesystem::path(Application::DataPath()) / kFolderName;
}

std::optional<std::filesystem::path> BuiltinResources::Find(std::string_view path) {
  CheckPath(path);
  const std::filesystem::path base = Folder() / std::filesystem::path(std::string(path));
  std::error_code ec;
  // The error_code overload makes a missing or unreachable file a plain "no", so the search goes
  // on instead of throwing.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (std::string_view extension : kExtensions) {
    std::filesystem::path candidate = base;
    // Appends to the whole name rather than replacing an extension: "a.b" is tried as "a.b.txt".
    candidate += std::string(extension);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> BuiltinResources::LoadText(std::string_view path) {
  Trace().Record("ui", "Resources.Load", path);
  std::optional<std::filesystem::path> file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open built-in resource " + file->string());
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read built-in resource " + file->string());
  return text;
}

void BuiltinResources::Install(const std::filesystem::path& sourceFolder,
                               const std::filesystem::path& packageFolder) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(sourceFolder))
    throw std::runtime_error("built-in resources: " + sourceFolder.string() + " is not a folder");
  const fs::path target = packageFolder / kFolderName;
  for (const auto& entry : fs::recursive_directory_iterator(sourceFolder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path destination = target / fs::relative(entry.path(), sourceFolder);
    // The temporary name lies beside the destination, so the rename stays within one folder and a
    // half-written file never bears the final name.
    fs::path temporary = destination;
    temporary += ".part";
    std::error_code ec;
    fs::create_directories(destination.parent_path(), ec);
    // Each step runs only while ec is clear, so the first failure is the one reported below. An
    // old ".part" file is overwritten.
    if (!ec) fs::copy_file(entry.path(), temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temporary, destination, ec);
    if (ec) {
      // Cleanup has its own error code, which keeps ec intact for the message. Files installed
      // before the failure stay in place.
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw std::runtime_error("built-in resources: cannot write " + destination.string() + ": " +
                               ec.message());
    }
  }
}

}  // namespace zt::platform
