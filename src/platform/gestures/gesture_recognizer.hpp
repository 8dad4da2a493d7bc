#pragma once
// The touch-gesture recogniser: a scene component, one live per process, that turns the engine's
// touches into gestures at the end of each input phase and reports them on class-level events
// (which outlive every recogniser). In a frame, touch start, down (every frame a finger rests) and
// up come before the gestures they end in, so Current() reads the frame's gesture. A frame can
// hold several gestures (a second finger landing, fingers lifting off a pinch); FrameGestures()
// gives readers that act once per frame every one of them.
//
// One finger: a lift within the drag tolerance is a tap (a second tap soon after and near the first
// is a double tap instead of a simple tap); resting for the long-tap time starts a long tap;
// moving beyond the tolerance drags. Two fingers: a two-finger touch start, a drag with finger
// count 2, pinch steps once the distance changed by the minimum pinch distance (the signed Pinch,
// then PinchIn or PinchOut with the magnitude); as the first finger lifts, the pinch end with
// finger count 1, then the drag end and the two-finger drag end. Swipes, cancels and UI touches
// come only through Inject.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/gestures/gesture.hpp"
#include "platform/gestures/gesture_event.hpp"
#include "platform/scene/camera.hpp"

namespace zt::platform {

enum class GesturePriority { Tap, Slips };

struct PickingCamera {
  Handle<Camera> camera;
  bool isGui = false;
};

struct GestureSettings {
  bool enabled = true;
  bool enable2Fingers = true;
  bool enablePinch = true;
  bool enableTwist = true;
  bool enableSwipe2Fingers = true;
  float longTapTime = 1.0f;
  float minPinchLength = 5.0f;
  float dragTolerance = 15.0f;  // pixels a finger may move and still tap
  float doubleTapTime = 0.3f;
  GesturePriority priority = GesturePriority::Slips;
  bool autoSelect = false;
  int pickableLayers3D = -1;
  bool enable2DPicking = false;
  int pickableLayers2D = -1;
  std::vector<PickingCamera> cameras;
};

class GestureRecognizer final : public Component {
 public:
  GestureRecognizer() = default;
  ~GestureRecognizer() override;
  std::string TypeName() const override { return "GestureRecognizer"; }

  void Awake() override;
  void OnDestroy() override;

  GestureSettings& Settings() { return settings_; }
  const GestureSettings& Settings() const { return settings_; }
  void AddCamera(Handle<Camera> camera, bool isGui);
  void RemoveCamera(const Handle<Camera>& camera);

  // Reported at the next input phase, as recognised ones are.
  void Inject(Gesture gesture) { injected_.push_back(std::move(gesture)); }

  static GestureEvent& On(GestureKind kind);
  // The last gesture reported in this frame; none in a frame without one. Creates nothing.
  static std::optional<Gesture> Current();
  // Every gesture reported in this frame, in order; empty in a frame without one. Creates nothing.
  static std::vector<Gesture> FrameGestures();
  // The live recogniser, or an empty handle. Creates nothing.
  static Handle<GestureRecognizer> Live();

 private:
  enum class Mode { None, Pending, LongTap, Drag, TwoFingers, WaitAllUp };
  void Recognize();
  void OneFinger(const Touch& touch);
  void TwoFingers(const Touch& a, const Touch& b);
  void EndTwoFingers(glm::vec2 position);
  void Report(GestureKind kind, int fingers, glm::vec2 position, glm::vec2 delta = glm::vec2(0.0f),
              float deltaPinch = 0.0f);
  void Publish(Gesture gesture);
  // With auto-select: the nearest box on the 3D mask under the finger, else, with 2D picking on,
  // a 2D box on the 2D mask holding the finger's world point.
  Handle<GameObject> Pick(glm::vec2 position) const;
  Handle<GameObject> Pick2D(const std::vector<Handle<Camera>>& cameras, glm::vec2 position) const;
  double Now() const;

  GestureSettings settings_;
  std::vector<Gesture> injected_;
  Engine::HookId hook_ = 0;
  Mode mode_ = Mode::None;
  glm::vec2 start_{0.0f};
  glm::vec2 last_{0.0f};
  double startTime_ = 0;
  double lastReport_ = 0;
  double lastTapTime_ = -1;
  glm::vec2 lastTapPosition_{0.0f};
  // Two fingers.
  float startDistance_ = 0;
  float lastDistance_ = 0;
  bool pinching_ = false;
  bool dragging2_ = false;

  static inline std::array<GestureEvent, kGestureKindCount> events_;
  static inline std::vector<Gesture> frame_;
  static inline std::int64_t currentFrame_ = -1;
  static inline Handle<GestureRecognizer> live_;
};

}  // namespace zt::platform
