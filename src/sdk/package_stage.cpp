/*
 * Checks that the package has the stage file before loading it, so a missing file gives nullopt
 * and a blank one an empty text.
 */
#include "sdk/package_stage.hpp"

#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "util/text_decoding.hpp"
#include "util/white_space.hpp"

namespace zt::sdk {

std::optional<std::string> ReadPackagedStage() {
  if (!resources::KResourceModule::IsStreamingAssetsExists(kStageFileName)) return std::nullopt;
  return util::TrimWhiteSpace(util::DecodeUtf8(resources::ResMgr::LoadInAppFileBytes(kStageFileName)));
}

}  // namespace zt::sdk
