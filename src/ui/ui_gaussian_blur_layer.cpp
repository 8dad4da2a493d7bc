/*
 * Blurs one image through a chain of temporary render textures, each drawn from the one before by
 * Draw. OnEnable gives back the last result and turns the camera on; OnRenderImage builds the next
 * result, hands it to the mesh renderer and turns the camera off. Between runs m_rt holds the
 * texture on show.
 */
#include "ui/ui_gaussian_blur_layer.hpp"

#include <stdexcept>

#include "platform/assets/shader_properties.hpp"
#include "platform/render/temporary_render_texture.hpp"

namespace zt::ui {

using platform::RenderTexture;

void UIGaussianBlurLayer::Start() {
  m_MeshRenderer = Owner().GetComponent<platform::MeshRenderer>();
  if (m_MeshRenderer) m_MeshRenderer->SetEnabled(false);
  SetCameraEnabled(true);
}

void UIGaussianBlurLayer::OnEnable() {
  CameraImageReceiver::OnEnable();
  // Hidden before the release, so the renderer does not draw a texture already given back. It is
  // still unset if Start has not run.
  if (m_MeshRenderer) m_MeshRenderer->SetEnabled(false);
  ReleaseResult();
  SetCameraEnabled(true);
}

// After a run m_rt and currentDestination are one texture, and after the doublings
// currentDestination may name a halving texture already given back: only m_rt is released.
void UIGaussianBlurLayer::ReleaseResult() {
  if (m_rt) platform::ReleaseTemporaryRenderTexture(m_rt);
  m_rt.reset();
  currentDestination.reset();
}

void UIGaussianBlurLayer::SetCameraEnabled(bool on) {
  if (m_camera) m_camera->SetEnabled(on);
}

void UIGaussianBlurLayer::Draw(const RenderTexture& from, const std::shared_ptr<RenderTexture>& to,
                               int pass) {
  if (!m_mat) {
    if (!m_shr) throw std::logic_error("UIGaussianBlurLayer: no blur shader set");
    m_mat = platform::MakeMaterial(*m_shr);
    m_mat->SetHideFlags(platform::HideFlags::DontSave);
  }
  platform::Blit(from, *to, *m_mat, pass);
}

void UIGaussianBlurLayer::OnRenderImage(const RenderTexture& source) {
  if (!m_MeshRenderer) return;
  int w = source.Width() / 2;
  int h = source.Height() / 2;
  fomat = source.Descriptor().colorFormat;
  m_rt = platform::GetTemporaryRenderTexture(w, h, 0, fomat);
  Draw(source, m_rt, 0);
  // Starts at 1 for the draw above. With m_iter 3, 1920x1080 goes to 960x540, 480x270 and 240x135,
  // then three doublings lead back to 1920x1080. Odd sizes round down: a width of 1366 ends as
  // 1360.
  int halvings = 1;
  for (int i = 1; i < m_iter; ++i) {
    if (h <= 1 && w <= 1) break;
    w /= 2;
    h /= 2;
    currentDestination = platform::GetTemporaryRenderTexture(w, h, 0, fomat);
    Draw(*m_rt, currentDestination, 0);
    // Given back only after the draw that reads it, as the pool may hand it out again.
    platform::ReleaseTemporaryRenderTexture(m_rt);
    m_rt = currentDestination;
    ++halvings;
  }
  for (int i = 0; i < halvings; ++i) {
    w *= 2;
    h *= 2;
    auto doubled = platform::GetTemporaryRenderTexture(w, h, 0, fomat);
    Draw(*m_rt, doubled, 1);
    platform::ReleaseTemporaryRenderTexture(m_rt);
    m_rt = doubled;
  }
  prop = platform::MaterialPropertyBlock();
  prop.SetRenderTexture(platform::PropertyToID("_MainTex"), m_rt);
  m_MeshRenderer->SetPropertyBlock(prop);
  m_MeshRenderer->SetEnabled(true);
  SetCameraEnabled(false);
}

}  // namespace zt::ui
