#pragma once
// The base of every object of the UI toolkit: name, placement, size, visibility, sorting order,
// its parent component, and disposal. Objects are shared: a component holds its children, and
// whoever created an object may keep it too. The object keeps its own values and writes them
// through its display object, which is what reaches the engine; nothing is drawn.
#include <memory>
#include <string>

#include "platform/ui/display_object.hpp"

namespace zt::platform {

class GComponent;

class GObject : public std::enable_shared_from_this<GObject> {
 public:
  GObject() = default;
  virtual ~GObject() = default;
  GObject(const GObject&) = delete;
  GObject& operator=(const GObject&) = delete;

  // The class name as scripts and errors show it ("GButton", "HotUpdate.UI_Alert").
  static constexpr const char* kTypeName = "GObject";
  virtual std::string TypeName() const { return kTypeName; }

  const std::string& name() const { return name_; }
  void SetName(std::string name);

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool touchable() const { return touchable_; }
  void SetTouchable(bool touchable);

  float x() const { return x_; }
  float y() const { return y_; }
  void SetXY(float x, float y);
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  void SetSize(float width, float height);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void SetScale(float x, float y);
  float rotation() const { return rotation_; }
  void SetRotation(float degrees);
  float pivotX() const { return pivotX_; }
  float pivotY() const { return pivotY_; }
  void SetPivot(float x, float y);

  // Children stay ordered by it, stably; 0 by default.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // "ui://<package id><item id>" of the package item it was made from; "" for objects made in code.
  const std::string& resourceURL() const { return resourceURL_; }
  void SetResourceURL(std::string url) { resourceURL_ = std::move(url); }

  // The component holding it, or null.
  GComponent* parent() const { return parent_; }
  void RemoveFromParent();

  // Placed at the origin with the size of the root (the screen in design units).
  void MakeFullScreen();

  DisplayObject& displayObject() { return displayObject_; }
  const DisplayObject& displayObject() const { return displayObject_; }

  // Removes it from its parent and releases what it holds (children, handlers, its engine
  // object). Further disposals do nothing.
  virtual void Dispose();
  bool isDisposed() const { return disposed_; }

  // The recursive close notification; nothing for a plain object.
  virtual void OnExtendClose() {}

 protected:
  // What a subclass releases at disposal; it runs once, after the object left its parent.
  virtual void OnDispose() {}
  // After the display object went; components tell their extension here.
  virtual void AfterDispose() {}

 private:
  friend class GComponent;

  std::string name_;
  std::string resourceURL_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
  int sortingOrder_ = 0;
  bool visible_ = true;
  bool touchable_ = true;
  bool disposed_ = false;
  GComponent* parent_ = nullptr;
  DisplayObject displayObject_{*this};
};

}  // namespace zt::platform
