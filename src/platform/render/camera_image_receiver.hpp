#pragma once
// A component that takes the image of the camera on its object: while that camera is enabled on
// an active object, it renders after each late update an ARGB32 image of the screen's size
// (headless: a fixed fill) and hands it to the receiver, which consumes it.
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_texture.hpp"

namespace zt::platform {

class CameraImageReceiver : public Component {
 public:
  ~CameraImageReceiver() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnRenderImage(const RenderTexture& source) = 0;

 private:
  void RenderIfDue();
  Engine::HookId hook_ = 0;
};

}  // namespace zt::platform
