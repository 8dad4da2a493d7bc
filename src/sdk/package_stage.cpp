/*
 * Reads the stage file from the application package. A missing file gives nullopt, while an
 * existing but blank one gives an empty string, and InitSdk::Init treats the two differently.
 */
#include "sdk/package_stage.hpp"

#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/sdk_text.hpp"
#include "util/text_decoding.hpp"

namespace zt::sdk {

std::optional<std::string> ReadPackagedStage() {
  if (!resources::KResourceModule::IsStreamingAssetsExists(kStageFileName)) return std::nullopt;
  return TrimWhiteSpace(util::DecodeUtf8(resources::ResMgr::LoadInAppFileBytes(kStageFileName)));
}

}  // namespace zt::sdk
