// The camera mirror: which lens differences it copies, the enabled state after them, the source's
// placement when asked, the source set last, and idling without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/camera_copy.hpp"
#include "camera/lua_bindings.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"
#include "util/scene_bindings.hpp"

namespace zt::camera {
namespace {

using platform::Camera;
using platform::GameObject;
using platform::Handle;

// Checks a component that copies one camera's lens and enabled state onto the camera of its own
// object, and also the placement if its switch is on. The source sits on a separate object, so the
// tests change it, run a step and compare the two cameras. Setting a source with the switch on
// places the mirror at once; later changes arrive with the next step.
class CameraCopyTest : public testing::EngineTest {
 protected:
  CameraCopyTest() {
    mirror_ = GameObject::Create("mirror");
    own_ = mirror_->AddComponent<Camera>();
    copy_ = mirror_->AddComponent<CameraCopy>();
    source_ = GameObject::Create("source")->AddComponent<Camera>();
  }
  Handle<GameObject> mirror_;
  Handle<Camera> own_, source_;
  Handle<CameraCopy> copy_;
};

TEST_F(CameraCopyTest, LensValuesFartherApartThanTheToleranceAreCopied) {
  // The fields are reached through pairs of functions and not member pointers, because the aspect
  // has its own setter and getter outside Settings().
  struct Field {
    const char* name;
    std::function<void(Camera&, float)> set;
    std::function<float(const Camera&)> get;
  };
  const Field fields[] = {
      {"near", [](Camera& c, float v) { c.Settings().nearClipPlane = v; },
       [](const Camera& c) { return c.Settings().nearClipPlane; }},
      {"far", [](Camera& c, float v) { c.Settings().farClipPlane = v; },
       [](const Camera& c) { return c.Settings().farClipPlane; }},
      {"field of view", [](Camera& c, float v) { c.Settings().fieldOfView = v; },
       [](const Camera& c) { return c.Settings().fieldOfView; }},
      {"aspect", [](Camera& c, float v) { c.SetAspect(v); }, [](const Camera& c) { return c.Aspect(); }},
      {"size", [](Camera& c, float v) { c.Settings().orthographicSize = v; },
       [](const Camera& c) { return c.Settings().orthographicSize; }},
  };
  copy_->SetCamera(source_);
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    // The mirror's value is set to 0 first, so the source's value is itself the difference that
    // the tolerance is compared with.
    f.set(*own_, 0);
    // This and the next value are neighbouring floats on either side of 1e-10. The lower one must
    // leave the mirror at 0 and the upper one must be copied, which pins the limit as closely as a
    // float allows.
    f.set(*source_, 9.99999943962493e-11f);
    Step();
    EXPECT_EQ(f.get(*own_), 0.0f);
    f.set(*source_, 1.0000000133514320e-10f);
    Step();
    EXPECT_EQ(f.get(*own_), 1.0000000133514320e-10f);
    f.set(*source_, 42);
    Step();
    EXPECT_EQ(f.get(*own_), 42.0f);
  }
  EXPECT_EQ(mirror_->Position(), glm::vec3(0));  // placement only when asked

  // The mirror has to go on working while its own camera is disabled, or it would miss the moment
  // when the source is enabled again.
  source_->SetEnabled(false);
  Step();
  EXPECT_FALSE(own_->Enabled());
  source_->SetEnabled(true);
  Step();
  EXPECT_TRUE(own_->Enabled());
}

TEST_F(CameraCopyTest, ThePlacementFollowsTheSourceSetLast) {
  auto second = GameObject::Create("second")->AddComponent<Camera>();
  source_->Owner().GetTransform().localPosition = {1, 2, 3};
  second->Owner().GetTransform().localPosition = {-4, 5, 6};
  second->Owner().GetTransform().localRotation = platform::EulerRotation({30, 60, 0});
  copy_->SyncTransform = true;

  copy_->SetCamera(source_);
  EXPECT_EQ(mirror_->Position(), glm::vec3(1, 2, 3));  // at once
  copy_->SetCamera(second);
  EXPECT_EQ(mirror_->Position(), glm::vec3(-4, 5, 6));
  // Both sources move, but to different places, so a mirror that still followed the first one
  // would end at (7, 7, 7).
  source_->Owner().GetTransform().localPosition = {7, 7, 7};
  second->Owner().GetTransform().localPosition = {8, 9, 10};
  Step();
  EXPECT_EQ(mirror_->Position(), glm::vec3(8, 9, 10));
  const glm::quat r = mirror_->WorldRotation();
  const glm::quat expected = platform::EulerRotation({30, 60, 0});
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(r, expected)), 1.0f, 1e-6f);

  // Without a source the mirror idles: no placement, no lens.
  copy_->SetCamera({});
  second->Owner().GetTransform().localPosition = {0, 0, 0};
  second->Settings().fieldOfView = 10;
  Step();
  EXPECT_EQ(mirror_->Position(), glm::vec3(8, 9, 10));
  // The last source was changed to 10 after it had been removed; 60 shows that the lens was not
  // copied either.
  EXPECT_EQ(own_->Settings().fieldOfView, 60.0f);
  EXPECT_FALSE(copy_->Camera());
}

TEST_F(CameraCopyTest, ScriptsSetTheSourceAndTheSwitch) {
  lua::StateOwner state;
  // The classes are registered before the two handles are pushed as globals below.
  lua::RegisterEngineBindings(state);
  RegisterCameraBindings(state);
  util::RegisterSceneBindings(state);
  lua::Stack<Handle<CameraCopy>>::Push(state.L(), copy_);
  lua_setglobal(state.L(), "copy");
  lua::Stack<Handle<Camera>>::Push(state.L(), source_);
  lua_setglobal(state.L(), "source");
  source_->Owner().GetTransform().localPosition = {1, 2, 3};
  // The switch goes on before the source is assigned, so the assignment itself places the mirror.
  // No step runs in this test, and the position checked afterwards can come from nowhere else.
  lua::Run<void>(state, R"(
    assert(copy.SyncTransform == false and copy.Camera == nil)
    copy.SyncTransform = true
    copy.Camera = source
    assert(copy.Camera == source)
  )",
                 "=test");
  EXPECT_EQ(mirror_->Position(), glm::vec3(1, 2, 3));
  // Assigning nil clears the source, and a cleared source reads as nil in scripts and as an empty
  // handle in C++.
  lua::Run<void>(state, "copy.Camera = nil; assert(copy.Camera == nil)", "=test");
  EXPECT_FALSE(copy_->Camera());
}

}  // namespace
}  // namespace zt::camera
