#pragma once
// One material copy of the shared resources, with its own once-per-frame guard.
#include <memory>

#include "gpuskinning/gpu_skin_execute_once_per_frame.hpp"
#include "platform/assets/material.hpp"

namespace zt::gpuskinning {

struct GpuSkinMaterial {
  std::shared_ptr<platform::Material> material;
  GpuSkinExecuteOncePerFrame executeOncePerFrame;

  // Destroys the material if present and clears the field.
  void Destroy() {
    if (material) material->Destroy();
    material.reset();
  }
};

}  // namespace zt::gpuskinning
