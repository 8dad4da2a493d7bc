#include "resources/bundle_config.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/res_mgr.hpp"
#include "util/file_ops.hpp"
#include "util/json_reading.hpp"

namespace zt::resources {
namespace {

std::string RulesText() {
  if (platform::Application::IsEditor())
    return util::ReadFileText(std::filesystem::path(BundleEditor::confPath));
  auto confs = ResMgr::GetConfBundle();
  if (!confs) throw ResourceError("the packing rules cannot be read: the \"confs\" bundle did not load");
  auto rules = confs->LoadAsset<platform::TextAsset>("bundle");
  if (!rules)
    throw ResourceError("the packing rules cannot be read: the \"confs\" bundle has no \"bundle\" asset");
  return std::string(rules->Text());
}

}  // namespace

const std::vector<BundleRuleItem>& BundleEditor::GetConf() {
  // Assigned only once reading and parsing have succeeded, so an exception leaves the cache empty
  // and the next call tries again.
  if (!result) result = ParseBundleRules(RulesText());
  return *result;
}

const std::vector<BundleSetting>& BundleConfig::Packs() {
  // In the editor each call replaces the vector's contents, so do not hold elements of an earlier
  // result across calls.
  if (!cachedPacks || platform::Application::IsEditor())
    cachedPacks = RawBundleSettings(BundleEditor::GetConf());
  return *cachedPacks;
}

const std::map<std::string, std::string>& BundleConfig::LuaFileMap() {
  if (LuaFileMapCache) return *LuaFileMapCache;
  auto confs = ResMgr::GetConfBundle();
  if (!confs) throw ResourceError("the script map cannot be read: the \"confs\" bundle did not load");
  auto asset = confs->LoadAsset<platform::TextAsset>("filetobundle");
  if (!asset)
    throw ResourceError("the script map cannot be read: the \"confs\" bundle has no \"filetobundle\" asset");
  const auto json = util::ParseJson(asset->Text());
  if (!json.is_object()) throw ResourceError("the script map \"filetobundle\" is not a JSON object");
  std::map<std::string, std::string> map;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) throw ResourceError("the script map entry " + key + " is not a text");
    map.emplace(key, value.get<std::string>());
  }
  LuaFileMapCache = std::move(map);
  return *LuaFileMapCache;
}

void BundleConfig::Reset() {
  cachedPacks.reset();
  LuaFileMapCache.reset();
  // Packs is rebuilt from this, so clearing cachedPacks alone would bring the old rules back.
  BundleEditor::result.reset();
}

}  // namespace zt::resources
