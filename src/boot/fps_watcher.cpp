/*
 * Builds a small canvas with one text and refreshes it from a per-frame call. The constructor
 * creates the scene objects and keeps a handle to the text; OnUIUpdate throttles the work, and
 * Watch keeps the running average between samples.
 */
#include "boot/fps_watcher.hpp"

#include "platform/device/system_info.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zt::boot {

using platform::GameObject;

FpsWatcher::FpsWatcher(float sensitivity) : Sensitivity(sensitivity) {
  auto canvasObject = GameObject::Create("__FPSCanvas__");
  canvasObject->AddComponent<platform::Canvas>()->Settings().renderMode =
      platform::RenderMode::ScreenSpaceOverlay;
  auto textObject = GameObject::Create("FPSText", canvasObject);
  auto& rect = textObject->AddComponent<platform::RectTransform>()->Settings();
  rect.pivot = {0.0f, 1.0f};
  // Anchors and pivot share the parent's top-left corner, so the zero local position below puts
  // the text's own corner there.
  rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
  rect.sizeDelta = {300.0f, 100.0f};
  textObject->GetTransform().localPosition = glm::vec3(0.0f);
  CacheText = textObject->AddComponent<platform::Text>();
  CacheText->Settings().font = platform::LoadBuiltinFont("Arial.ttf");
}

void FpsWatcher::OnUIUpdate() {
  // While time stands still before the first sample, the rate text stays empty, so this test lets
  // each frame through until one has a positive delta.
  if (platform::Time::FrameCount() % 30 != 0 && !_cacheMemoryStr.empty() && !_cacheFPSStr.empty()) return;
  _cacheMemoryStr = platform::Format("Memory: {0:F3}KB",
                                     static_cast<double>(platform::SystemInfo::HeapBytesInUse()) / 1024.0);
  // A frame without time (time scale 0) gives no sample: 1 / 0 would stay in Value for good.
  const float delta = static_cast<float>(platform::Time::DeltaTime());
  if (delta > 0.0f) _cacheFPSStr = Watch("FPS: {0:N0}", 1.0f / delta);
  if (CacheText) CacheText->Settings().text = _cacheFPSStr + "\n" + _cacheMemoryStr;
}

std::string FpsWatcher::Watch(std::string_view format, float value) {
  // Value starts at 0, so the figure climbs at first: with sensitivity 0.95 and a steady 60, it is
  // 3 after one sample and 5.85 after two.
  Value = (1.0f - Sensitivity) * value + Value * Sensitivity;
  return platform::Format(format, Value);
}

}  // namespace zt::boot
