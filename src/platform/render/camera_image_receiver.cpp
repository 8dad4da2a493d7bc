#include "platform/render/camera_image_receiver.hpp"

#include "platform/engine/screen.hpp"
#include "platform/scene/camera.hpp"

namespace zt::platform {

CameraImageReceiver::~CameraImageReceiver() = default;

void CameraImageReceiver::OnEnable() {
  if (hook_ == 0) hook_ = Engine::Current().AddFrameHook(FramePhase::LateUpdate, [this] { RenderIfDue(); });
}

void CameraImageReceiver::OnDisable() {
  if (hook_ != 0)
    if (auto* engine = Engine::CurrentOrNull()) engine->RemoveFrameHook(hook_);
  hook_ = 0;
}

void CameraImageReceiver::RenderIfDue() {
  auto camera = Owner().GetComponent<Camera>();
  if (!camera || !camera->IsActiveAndEnabled()) return;
  RenderTextureDescriptor descriptor;
  descriptor.width = Screen::Width();
  descriptor.height = Screen::Height();
  const RenderTexture image(descriptor);
  OnRenderImage(image);
}

}  // namespace zt::platform
