#pragma once
// The node behind every toolkit object: it owns an engine object named after the toolkit object
// (its class name while it has none), parented as the toolkit tree is and kept across scene loads,
// and it carries what reaches that engine object: placement (engine local position (x, -y, 0)),
// size, visibility (the active flag), touchability, sorting order and painting mode.
//
// While the stage's restart flag is set every accessor and operation here is inert: reads give
// the zero value (is-disposed false, no stage, hit tests find nothing, transforms zero) and
// writes do nothing. Disposal and destruction still release the engine object, so a teardown
// leaves none behind.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/render_texture.hpp"

namespace zt::platform {

class GObject;

class DisplayObject {
 public:
  explicit DisplayObject(const GObject& owner) : owner_(owner) {}
  ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // The engine object, made in the current engine on first need (none without an engine).
  Handle<GameObject> gameObject();
  // Follows the owner's name.
  void UpdateName();

  float x() const;
  float y() const;
  void SetPosition(float x, float y);
  float width() const;
  float height() const;
  void SetSize(float width, float height);
  glm::vec2 scale() const;
  void SetScale(float x, float y);
  float rotation() const;  // degrees, clockwise on screen
  void SetRotation(float degrees);
  glm::vec2 pivot() const;  // 0..1 of the size
  void SetPivot(float x, float y);
  bool visible() const;
  void SetVisible(bool visible);
  bool touchable() const;
  void SetTouchable(bool touchable);
  int renderingOrder() const;
  void SetRenderingOrder(int order);

  // Painting mode is on while any requestor asks for it.
  void EnterPaintingMode(int requestorId, float margin = 0);
  void LeavePaintingMode(int requestorId);
  bool paintingMode() const;
  float paintingMargin() const;
  // While in painting mode the stage's update renders the object into this texture of its size
  // (headless: opaque mid grey); null before that update and once painting mode ends.
  const std::shared_ptr<RenderTexture>& paintingTexture() const { return paintingTexture_; }

  // Hierarchy: below `parent` (null: none) as its last child, or at `index`.
  void SetParent(DisplayObject* parent, int index = -1);
  DisplayObject* parent() const;
  // The stage's engine object when this object is on the stage, else an empty handle.
  Handle<GameObject> stage() const;

  // A point of this object's space in the stage's space and back.
  glm::vec2 LocalToGlobal(glm::vec2 point) const;
  glm::vec2 GlobalToLocal(glm::vec2 point) const;
  // The top-most visible, touchable object of this subtree under a stage point, or null.
  DisplayObject* HitTest(glm::vec2 stagePoint);
  const GObject* owner() const;

  // One frame: the subtree in child order.
  void Update();
  // Frames this object was updated, for per-frame checks.
  long updateCount() const;

  // Releases the engine object; later operations do nothing.
  void Dispose();
  bool isDisposed() const;

  // The stage gives the root its engine object.
  void AdoptGameObject(Handle<GameObject> object);

 private:
  void RenderPaintingTexture();
  glm::mat3 LocalMatrix() const;
  glm::mat3 GlobalMatrix() const;
  DisplayObject* HitTestUnguarded(glm::vec2 stagePoint);
  void WriteTransform();
  void WriteParent();
  Handle<GameObject> EnsureGameObject();
  void LeaveParent();
  void ReleaseChildren();
  void ReleaseGameObject();

  const GObject& owner_;
  Handle<GameObject> gameObject_;
  DisplayObject* parent_ = nullptr;
  std::vector<DisplayObject*> children_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  glm::vec2 scale_{1.0f};
  glm::vec2 pivot_{0.0f};
  float rotation_ = 0;
  bool visible_ = true;
  bool touchable_ = true;
  int renderingOrder_ = 0;
  std::set<int> paintingRequestors_;
  float paintingMargin_ = 0;
  std::shared_ptr<RenderTexture> paintingTexture_;
  long updateCount_ = 0;
  bool disposed_ = false;
};

}  // namespace zt::platform
