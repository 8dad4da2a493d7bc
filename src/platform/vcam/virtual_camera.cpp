/*
 * Sets only the position and leaves rotation alone; without a stage or a target that resolves, the
 * camera stays put.
 */
#include "platform/vcam/virtual_camera.hpp"

#include "platform/scene/world_transform.hpp"

namespace zt::platform {

void VirtualCamera::ApplyFollow() {
  if (!follow_) return;
  if (GameObject* target = follow_->target.Get())
    SetWorldPosition(Owner(), WorldPosition(*target) + follow_->offset);
}

}  // namespace zt::platform
