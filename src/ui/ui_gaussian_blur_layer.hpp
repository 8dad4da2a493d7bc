#pragma once
// A one-shot blur backdrop: armed, the camera on its object renders one frame, which the layer
// blurs by halving and doubling through its shader and shows on its own mesh renderer; then the
// camera goes off, so the picture stays frozen behind a dialog. Enabling the layer arms it again.
#include <memory>
#include <string>

#include "platform/engine/object.hpp"
#include "platform/render/camera_image_receiver.hpp"
#include "platform/render/material_property_block.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/scene/camera.hpp"

namespace zt::ui {

class UIGaussianBlurLayer final : public platform::CameraImageReceiver {
 public:
  std::string TypeName() const override { return "UIGaussianBlurLayer"; }

  void Start() override;
  void OnEnable() override;

  // Scene settings.
  std::shared_ptr<const platform::Shader> m_shr;  // pass 0 halves, pass 1 doubles
  platform::Handle<platform::Camera> m_camera;
  int m_iter = 3;

  // The shown result after a run; null while armed.
  const std::shared_ptr<platform::RenderTexture>& Result() const { return m_rt; }

 protected:
  void OnRenderImage(const platform::RenderTexture& source) override;

 private:
  void Draw(const platform::RenderTexture& from, const std::shared_ptr<platform::RenderTexture>& to,
            int pass);
  void ReleaseResult();
  void SetCameraEnabled(bool on);

  std::shared_ptr<platform::RenderTexture> m_rt;
  std::shared_ptr<platform::RenderTexture> currentDestination;
  std::shared_ptr<platform::Material> m_mat;
  platform::Handle<platform::MeshRenderer> m_MeshRenderer;
  platform::MaterialPropertyBlock prop;
  platform::RenderTextureFormat fomat = platform::RenderTextureFormat::ARGB32;
};

}  // namespace zt::ui
