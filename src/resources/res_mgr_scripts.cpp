// Script sources from the script bundles, the protocol descriptor from the script archive, the
// network archive written by scripts, and the UI's string table.
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "logging/log.hpp"
#include "platform/core/zip_entry.hpp"
#include "platform/ui/strings_source.hpp"
#include "resources/bundle_config.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_paths.hpp"
#include "util/bundle_offset.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using logging::Log;

constexpr std::string_view kProtocolEntry = "Lua/gen/net/protocol.pb";
constexpr std::string_view kNetworkArchive = "Lua/clientNet.zip";

util::Bytes NotFound(const std::string& relPath) {
  if (relPath != "xlua.util.lua") Log::Error("Lua not found: " + relPath);
  return {};
}

// Direct-read mode: the project tree's "Product/Lua/" + relPath.
util::Bytes ReadProjectScript(const std::string& relPath) {
  if (!StaysBelowRoot(relPath)) return NotFound(relPath);
  const std::filesystem::path file =
      std::filesystem::path(KResourceModule::EditorProductFullPath()) / "Lua" / relPath;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  return util::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryPtr = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

ArchivePtr OpenArchive(const util::Bytes& bytes, const std::string& name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ResourceError("doPreloadLua: " + name + " is not a zip archive (" + reason + ")");
  }
  zip_error_fini(&error);
  return ArchivePtr(archive, &zip_discard);
}

// The entry's whole data, kept only when `keep` is set, so entries that are only checked need no
// memory of their size. Each is bounded by the archive's size and the inflate limit.
util::Bytes ReadEntry(zip_t* archive, zip_uint64_t index, std::uint64_t archiveBytes, bool keep,
                      const std::string& entryName) {
  util::Bytes data;
  try {
    platform::ReadZipEntry(archive, index, {archiveBytes, util::Util::UnzipLimit()},
                           [&](std::span<const std::uint8_t> piece) {
                             if (keep) data.insert(data.end(), piece.begin(), piece.end());
                           });
  } catch (const platform::ZipEntryError& e) {
    throw ResourceError("doPreloadLua: " + entryName + ": " + e.what());
  }
  return data;
}

}  // namespace

util::Bytes ResMgr::GetLuaFile(std::string_view relPathView) {
  const std::string relPath(relPathView);
  if (IsReadDirect()) return ReadProjectScript(relPath);
  const std::string key = LowerPath(relPath);
  const auto& map = BundleConfig::LuaFileMap();
  auto found = map.find(key);
  if (found == map.end()) return NotFound(relPath);
  const std::string segment = found->second.substr(0, found->second.find('/'));
  // Loaded without a count: script bundles stay until DisposeAll.
  auto bundle = LoadBundleSync(GetHashBundleName("ldt/" + segment), false);
  auto source = bundle ? bundle->LoadAsset<platform::TextAsset>(util::Util::MD5Path(key)) : nullptr;
  if (!source) return NotFound(relPath);
  const std::string_view bytes = source->Bytes();
  return util::Bytes(bytes.begin(), bytes.end());
}

void ResMgr::doPreloadLua(std::string_view prefix, std::string_view relPath) {
  const std::string url = "Lua/" + std::string(relPath);
  std::optional<std::string> fullPath;
  if (KResourceModule::GetResourceFullPath(url, false, fullPath, true) == GetResourceFullPathType::Invalid)
    return;
  const util::Bytes zipBytes = util::BundleOffset::Strip(KResourceModule::ReadAllBytes(*fullPath));
  ArchivePtr archive = OpenArchive(zipBytes, url);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      throw ResourceError("doPreloadLua: entry " + std::to_string(i) + " of " + url + " cannot be read");
    std::string name = stat.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    name = std::string(prefix) + name;
    const bool protocol = name == kProtocolEntry;
    util::Bytes data = ReadEntry(archive.get(), index, zipBytes.size(), protocol, name + " of " + url);
    if (protocol) pbFile = std::move(data);
  }
}

void ResMgr::UpdateNet(std::string_view content) {
  const std::string target = DocumentPathForWrite(kNetworkArchive, "UpdateNet");
  const util::Bytes bytes = util::Util::FromBase64String(content);
  util::Util::WriteFile(target, bytes, false);
}

void ResMgr::SetLanguage(std::string_view language) {
  I18nList = {};
  ChangeLanguage("i18n/i18n_" + std::string(language));
}

void ResMgr::ChangeLanguage(std::string_view pathView) {
  const std::string path(pathView);
  std::string xml;
  if (auto listed = I18nList.find(path); listed != I18nList.end()) {
    xml = listed->second;
  } else if (auto text = GetAsset<platform::TextAsset>(path, "")) {
    xml = text->Text();
  } else {
    Log::Error("ChangeLanguage: there is no string table " + path + "; the current strings stay");
    return;
  }
  platform::StringsSource::Set(platform::StringTable::Parse(xml));
}

}  // namespace zt::resources
