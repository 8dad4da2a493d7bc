#include "platform/engine/game_object.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

void KTool::ResetLocalTransform(platform::GameObject& t) {
  t.GetTransform() = platform::Transform{};
}

void KTool::ResetTransform(platform::GameObject& transform, bool selfRotation, bool selfScale) {
  auto& local = transform.GetTransform();
  local.localPosition = glm::vec3(0.0f);
  if (!selfRotation) local.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (!selfScale) local.localScale = glm::vec3(1.0f);
}

void KTool::CopyTransformToTarget(const platform::GameObject& sourceTrans,
                                  platform::GameObject& targetTrans) {
  const auto& source = sourceTrans.GetTransform();
  auto& target = targetTrans.GetTransform();
  target.localPosition = source.localPosition;
  target.localRotation = source.localRotation;
  target.localScale = source.localScale;
}

void KTool::SetLayer(platform::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (const auto& child : go.Children()) SetLayer(*child, layer);
}

}  // namespace zt::util
