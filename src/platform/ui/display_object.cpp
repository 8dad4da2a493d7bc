/*
 * Holds the display state of a UI element, links elements into a tree, and mirrors placement,
 * visibility and parentage onto an engine object created on demand. The fields are the authority:
 * setters store the value first and copy it to the engine object if one exists, and creation
 * copies the stored state across. Coordinate mapping and hit testing use the fields alone, so they
 * work without an engine object. While the stage reports a restart, accessors give neutral values
 * and setters do nothing, but disposal still runs.
 */
#include "platform/ui/display_object.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/g_object.hpp"
#include "platform/ui/stage.hpp"

namespace zt::platform {
namespace {

// The guard every accessor and operation starts with.
bool Inert() {
  return Stage::IsRestart();
}

// GLM matrices are indexed by column, so the offset goes into the third column and takes effect on
// points whose last component is 1.
glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

}  // namespace

// Parent and children link by raw pointers, so both directions must be cut before this object
// goes. Each step does nothing when there is nothing left to release, which lets this follow
// Dispose.
DisplayObject::~DisplayObject() {
  LeaveParent();
  ReleaseChildren();
  ReleaseGameObject();
}

Handle<GameObject> DisplayObject::gameObject() {
  if (Inert()) return {};
  return EnsureGameObject();
}

// Creates the engine object at the first call made while an engine exists; before that the handle
// stays empty and a later call tries again. The handle is assigned before the Write calls because
// they read it. WriteParent asks the parent for its object in turn, so creating a leaf also
// creates its missing ancestors.
Handle<GameObject> DisplayObject::EnsureGameObject() {
  if (disposed_) return {};
  if (gameObject_.Empty() && Engine::CurrentOrNull()) {
    gameObject_ = GameObject::Create(owner_.name().empty() ? owner_.TypeName() : owner_.name());
    gameObject_->OwnerScene().KeepAcrossLoadsUnrecorded(gameObject_);
    WriteTransform();
    gameObject_->SetActive(visible_);
    WriteParent();
  }
  return gameObject_;
}

void DisplayObject::AdoptGameObject(Handle<GameObject> object) {
  ReleaseGameObject();
  gameObject_ = std::move(object);
  // Must be cleared before the children are rewritten: EnsureGameObject gives a disposed parent's
  // children an empty handle, which would leave them at the root.
  disposed_ = false;
  WriteTransform();
  // Children made before the stage move below it.
  for (DisplayObject* child : children_) child->WriteParent();
}

void DisplayObject::UpdateName() {
  if (Inert()) return;
  if (GameObject* o = gameObject_.Get())
    o->SetName(owner_.name().empty() ? owner_.TypeName() : owner_.name());
}

float DisplayObject::x() const {
  return Inert() ? 0 : x_;
}
float DisplayObject::y() const {
  return Inert() ? 0 : y_;
}
void DisplayObject::SetPosition(float x, float y) {
  if (Inert()) return;
  x_ = x;
  y_ = y;
  WriteTransform();
}

float DisplayObject::width() const {
  return Inert() ? 0 : width_;
}
float DisplayObject::height() const {
  return Inert() ? 0 : height_;
}
void DisplayObject::SetSize(float width, float height) {
  if (Inert()) return;
  width_ = width;
  height_ = height;
}

glm::vec2 DisplayObject::scale() const {
  return Inert() ? glm::vec2(0.0f) : scale_;
}
void DisplayObject::SetScale(float x, float y) {
  if (Inert()) return;
  scale_ = {x, y};
  WriteTransform();
}

float DisplayObject::rotation() const {
  return Inert() ? 0 : rotation_;
}
void DisplayObject::SetRotation(float degrees) {
  if (Inert()) return;
  rotation_ = degrees;
  WriteTransform();
}

glm::vec2 DisplayObject::pivot() const {
  return Inert() ? glm::vec2(0.0f) : pivot_;
}
void DisplayObject::SetPivot(float x, float y) {
  if (Inert()) return;
  pivot_ = {x, y};
}

bool DisplayObject::visible() const {
  return !Inert() && visible_;
}
void DisplayObject::SetVisible(bool visible) {
  if (Inert()) return;
  visible_ = visible;
  if (GameObject* o = gameObject_.Get()) o->SetActive(visible);
}

bool DisplayObject::touchable() const {
  return !Inert() && touchable_;
}
void DisplayObject::SetTouchable(bool touchable) {
  if (Inert()) return;
  touchable_ = touchable;
}

int DisplayObject::renderingOrder() const {
  return Inert() ? 0 : renderingOrder_;
}
void DisplayObject::SetRenderingOrder(int order) {
  if (Inert()) return;
  renderingOrder_ = order;
}

void DisplayObject::EnterPaintingMode(int requestorId, float margin) {
  if (Inert()) return;
  paintingRequestors_.insert(requestorId);
  paintingMargin_ = margin;
}
void DisplayObject::LeavePaintingMode(int requestorId) {
  if (Inert()) return;
  paintingRequestors_.erase(requestorId);
  // The texture lasts until the final requestor leaves. Entering twice with one id still takes a
  // single leave.
  if (paintingRequestors_.empty()) paintingTexture_.reset();
}
bool DisplayObject::paintingMode() const {
  return !Inert() && !paintingRequestors_.empty();
}
float DisplayObject::paintingMargin() const {
  return Inert() ? 0 : paintingMargin_;
}

void DisplayObject::SetParent(DisplayObject* parent, int index) {
  if (Inert() || disposed_) return;
  // Leaving comes first, so the index counts the siblings without this object. Moving A to index 2
  // in [A, B, C] leaves [B, C] and then gives [B, C, A]. A negative or too large index appends.
  LeaveParent();
  parent_ = parent;
  if (!parent_) {
    WriteParent();
    return;
  }
  auto& siblings = parent_->children_;
  const auto at =
      index < 0 || index > static_cast<int>(siblings.size()) ? static_cast<int>(siblings.size()) : index;
  siblings.insert(siblings.begin() + at, this);
  WriteParent();
}

DisplayObject* DisplayObject::parent() const {
  return Inert() ? nullptr : parent_;
}

Handle<GameObject> DisplayObject::stage() const {
  if (Inert()) return {};
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // A tree counts as on stage only when its topmost owner has the type name "GRoot"; a detached
  // branch gets an empty handle.
  return top->owner_.TypeName() == "GRoot" ? Stage::gameObject() : Handle<GameObject>{};
}

glm::mat3 DisplayObject::LocalMatrix() const {
  const glm::vec2 anchor = pivot_ * glm::vec2(width_, height_);
  const float r = glm::radians(rotation_);
  glm::mat3 rotate(1.0f);
  rotate[0] = {std::cos(r), std::sin(r), 0};
  rotate[1] = {-std::sin(r), std::cos(r), 0};
  glm::mat3 scale(1.0f);
  scale[0][0] = scale_.x;
  scale[1][1] = scale_.y;
  // Read from right to left: move the anchor to the origin, scale, rotate, then move to the final
  // place. With size 100x40, pivot (0.5, 0.5), position (10, 10) and scale 2, the anchor (50, 20)
  // lands on (60, 30) at any rotation, while the corner (0, 0) lands on (-40, -10) when unrotated.
  return Translation(glm::vec2(x_, y_) + anchor) * rotate * scale * Translation(-anchor);
}

glm::mat3 DisplayObject::GlobalMatrix() const {
  glm::mat3 m = LocalMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

glm::vec2 DisplayObject::LocalToGlobal(glm::vec2 point) const {
  if (Inert()) return glm::vec2(0.0f);
  return glm::vec2(GlobalMatrix() * glm::vec3(point, 1.0f));
}

glm::vec2 DisplayObject::GlobalToLocal(glm::vec2 point) const {
  if (Inert()) return glm::vec2(0.0f);
  const glm::mat3 m = GlobalMatrix();
  // A zero scale has no inverse: no point maps back.
  if (std::abs(glm::determinant(m)) < 1e-12f) return glm::vec2(0.0f);
  return glm::vec2(glm::inverse(m) * glm::vec3(point, 1.0f));
}

DisplayObject* DisplayObject::HitTest(glm::vec2 stagePoint) {
  if (Inert()) return nullptr;
  return HitTestUnguarded(stagePoint);
}

DisplayObject* DisplayObject::HitTestUnguarded(glm::vec2 stagePoint) {
  // An invisible or untouchable element takes its whole subtree out of the test.
  if (disposed_ || !visible_ || !touchable_) return nullptr;
  // Later siblings are asked first, and children before their parent. The parent's bounds are not
  // checked beforehand, so a child reaching outside them can still be hit.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (DisplayObject* hit = (*it)->HitTestUnguarded(stagePoint)) return hit;
  const glm::vec2 local = GlobalToLocal(stagePoint);
  // The far edges are excluded: at width 100, x = 99.9 is inside and x = 100 is not, so neighbours
  // sharing an edge do not both claim it.
  const bool inside = local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
  return inside ? this : nullptr;
}

const GObject* DisplayObject::owner() const {
  return Inert() ? nullptr : &owner_;
}

void DisplayObject::Update() {
  if (Inert() || disposed_) return;
  ++updateCount_;
  if (!paintingRequestors_.empty()) RenderPaintingTexture();
  // A child's update may change the children: walk a copy.
  const std::vector<DisplayObject*> children = children_;
  for (DisplayObject* child : children) child->Update();
}

void DisplayObject::RenderPaintingTexture() {
  auto side = [](float v) {
    // Rounds up, so 100.2 gives 101; sizes up to 1 and non-finite ones give 1. The cap keeps the
    // conversion to int within range.
    return std::isfinite(v) && v > 1 ? static_cast<int>(std::ceil(std::min(v, 1e6f))) : 1;
  };
  RenderTextureDescriptor descriptor;
  descriptor.width = side(width_);
  descriptor.height = side(height_);
  if (!paintingTexture_ || paintingTexture_->Width() != descriptor.width ||
      paintingTexture_->Height() != descriptor.height) {
    try {
      paintingTexture_ = std::make_shared<RenderTexture>(descriptor);
    } catch (const std::invalid_argument& e) {  // past the render texture limit
      // Drops the texture of the former size too. With none left, the next update tries again.
      paintingTexture_.reset();
      Console().LogError(std::string("painting mode: ") + e.what());
      return;
    }
  }
  auto& pixels = paintingTexture_->Pixels();
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 128;
    pixels[i + 3] = 255;
  }
}

long DisplayObject::updateCount() const {
  return Inert() ? 0 : updateCount_;
}

void DisplayObject::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  LeaveParent();
  // Children must be detached before the engine object is destroyed, or their engine objects would
  // go with it.
  ReleaseChildren();
  ReleaseGameObject();
}

bool DisplayObject::isDisposed() const {
  return !Inert() && disposed_;
}

void DisplayObject::WriteTransform() {
  GameObject* o = gameObject_.Get();
  if (!o) return;
  Transform& t = o->GetTransform();
  // The y axis is flipped between the two spaces: (30, 40) is written as (30, -40, 0). The
  // rotation changes sign for the same reason. Size and pivot are not written, which is why their
  // setters skip this call.
  t.localPosition = {x_, -y_, 0.0f};
  t.localRotation = glm::angleAxis(glm::radians(-rotation_), glm::vec3(0, 0, 1));
  t.localScale = {scale_.x, scale_.y, 1.0f};
}

void DisplayObject::WriteParent() {
  GameObject* o = gameObject_.Get();
  if (!o) return;
  Handle<GameObject> parentObject = parent_ ? parent_->EnsureGameObject() : Handle<GameObject>{};
  // Objects in different scenes are not joined: the engine object goes to its own scene's root,
  // while parent_ still links the elements.
  if (GameObject* p = parentObject.Get(); p && &p->OwnerScene() != &o->OwnerScene()) parentObject = {};
  o->SetParent(parentObject);
}

void DisplayObject::ReleaseChildren() {
  // Children someone else still holds keep their engine objects, at the scene's root.
  std::vector<DisplayObject*> children;
  // Emptying the list first lets each child's link be cleared directly, without LeaveParent
  // erasing from the list being walked.
  children.swap(children_);
  for (DisplayObject* child : children) {
    child->parent_ = nullptr;
    child->WriteParent();
  }
}

// Cuts the element link only. The engine object keeps its old parent until the caller runs
// WriteParent or destroys it.
void DisplayObject::LeaveParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void DisplayObject::ReleaseGameObject() {
  if (GameObject* o = gameObject_.Get()) o->OwnerScene().DestroyImmediateUnrecorded(gameObject_);
  gameObject_ = {};
}

}  // namespace zt::platform
