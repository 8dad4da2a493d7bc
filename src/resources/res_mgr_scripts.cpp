// Script sources from the script bundles, the protocol descriptor from the script archive, the
// network archive written by scripts, and the UI's string table.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "logging/log.hpp"
#include "platform/ui/strings_source.hpp"
#include "resources/bundle_config.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_paths.hpp"
#include "resources/script_archive.hpp"
#include "util/bundle_offset.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using logging::Log;

constexpr std::string_view kNetworkArchive = "Lua/clientNet.zip";

util::Bytes NotFound(const std::string& relPath) {
  // A miss on this one name is expected and stays out of the error log; it still returns empty
  // bytes like the others.
  if (relPath != "xlua.util.lua") Log::Error("Lua not found: " + relPath);
  return {};
}

// Direct-read mode: the project tree's "Product/Lua/" + relPath.
util::Bytes ReadProjectScript(const std::string& relPath) {
  if (!StaysBelowRoot(relPath)) return NotFound(relPath);
  const std::filesystem::path file =
      std::filesystem::path(KResourceModule::EditorProductFullPath()) / "Lua" / relPath;
  std::error_code error;
  // A missing file in direct-read mode returns empty bytes without a log line, whereas a path that
  // leaves the root is logged through NotFound.
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  return util::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Empty bytes stand for "not found", so a caller cannot tell a missing script from an empty one by
// the result.
util::Bytes ResMgr::GetLuaFile(std::string_view relPathView) {
  const std::string relPath(relPathView);
  if (IsReadDirect()) return ReadProjectScript(relPath);
  const std::string key = LowerPath(relPath);
  const auto& map = BundleConfig::LuaFileMap();
  auto found = map.find(key);
  if (found == map.end()) return NotFound(relPath);
  // The part of the mapped value before its first slash picks the bundle: "game/ui" gives
  // "ldt/game". A value without a slash is used whole. The asset inside is named by the MD5 of the
  // lower-case key, not by the mapped value.
  const std::string segment = found->second.substr(0, found->second.find('/'));
  // Loaded without a count: script bundles stay until DisposeAll.
  auto bundle = LoadBundleSync(GetHashBundleName("ldt/" + segment), false);
  auto source = bundle ? bundle->LoadAsset<platform::TextAsset>(util::Util::MD5Path(key)) : nullptr;
  if (!source) return NotFound(relPath);
  // The view points into the asset, so the bytes are copied out while source still holds it.
  const std::string_view bytes = source->Bytes();
  return util::Bytes(bytes.begin(), bytes.end());
}

void ResMgr::doPreloadLua(std::string_view prefix, std::string_view relPath) {
  const std::string url = "Lua/" + std::string(relPath);
  std::optional<std::string> fullPath;
  if (KResourceModule::GetResourceFullPath(url, false, fullPath, true) == GetResourceFullPathType::Invalid)
    return;
  // The archive carries the same leading offset as the bundles, which must be stripped before it
  // can be read as a zip.
  const util::Bytes zipBytes = util::BundleOffset::Strip(KResourceModule::ReadAllBytes(*fullPath));
  // When the archive yields no protocol, pbFile keeps its earlier contents.
  if (auto protocol = ReadProtocolFromScriptArchive(zipBytes, prefix, url)) pbFile = std::move(protocol);
}

void ResMgr::UpdateNet(std::string_view content) {
  // The target is settled before the content is decoded, so a missing document folder throws
  // before any work or writing is done.
  const std::string target = DocumentPathForWrite(kNetworkArchive, "UpdateNet");
  const util::Bytes bytes = util::Util::FromBase64String(content);
  util::Util::WriteFile(target, bytes, false);
}

void ResMgr::SetLanguage(std::string_view language) {
  // Cleared first so that ChangeLanguage finds no listed table and takes the one from the
  // language's asset.
  I18nList = {};
  ChangeLanguage("i18n/i18n_" + std::string(language));
}

void ResMgr::ChangeLanguage(std::string_view pathView) {
  const std::string path(pathView);
  std::string xml;
  // A listed table takes precedence over an asset of the same path. If neither exists, the
  // function returns before Set, and the strings in use are not replaced.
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
