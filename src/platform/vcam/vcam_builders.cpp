/*
 * Registers a builder that makes a virtual camera and reads the template's fields over its
 * defaults. Priority goes through a local copy and its setter, while the lens fields are read
 * straight into the camera's own lens.
 */
#include "platform/vcam/vcam_builders.hpp"

#include "platform/vcam/virtual_camera.hpp"

namespace zt::platform {

void AddVcamComponentBuilders(ComponentBuilders& builders) {
  builders.Add("VirtualCamera", [](const ComponentFields& fields) {
    auto camera = std::make_unique<VirtualCamera>();
    int priority = camera->Priority();
    fields.Read("priority", priority);
    camera->SetPriority(priority);
    auto& lens = camera->GetLens();
    fields.Read("orthographicSize", lens.orthographicSize);
    fields.Read("fieldOfView", lens.fieldOfView);
    fields.Read("nearClipPlane", lens.nearClipPlane);
    fields.Read("farClipPlane", lens.farClipPlane);
    return camera;
  });
}

}  // namespace zt::platform
