#include "resources/bundle_config.hpp"

#include <filesystem>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/application.hpp"
#include "resources/errors.hpp"
#include "resources/res_mgr.hpp"
#include "util/file_ops.hpp"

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
  return rules->Text();
}

}  // namespace

const std::vector<BundleRuleItem>& BundleEditor::GetConf() {
  if (!result) result = ParseBundleRules(RulesText());
  return *result;
}

const std::vector<BundleSetting>& BundleConfig::Packs() {
  if (!cachedPacks || platform::Application::IsEditor())
    cachedPacks = RawBundleSettings(BundleEditor::GetConf());
  return *cachedPacks;
}

void BundleConfig::Reset() {
  cachedPacks.reset();
  LuaFileMapCache.reset();
  BundleEditor::result.reset();
}

}  // namespace zt::resources
