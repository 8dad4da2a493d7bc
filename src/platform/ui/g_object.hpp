#pragma once
// The base of every display object of the UI toolkit: name, position, size, visibility, its parent
// component, and disposal. Objects are shared: a component holds its children, and whoever created
// an object may keep it too. Nothing is drawn; tests and presenters read the tree.
#include <memory>
#include <string>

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
  void SetName(std::string name) { name_ = std::move(name); }

  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  float x() const { return x_; }
  float y() const { return y_; }
  void SetXY(float x, float y) {
    x_ = x;
    y_ = y;
  }
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  void SetSize(float width, float height) {
    width_ = width;
    height_ = height;
  }

  // "ui://<package id><item id>" of the package item it was made from; "" for objects made in code.
  const std::string& resourceURL() const { return resourceURL_; }
  void SetResourceURL(std::string url) { resourceURL_ = std::move(url); }

  // The component holding it, or null.
  GComponent* parent() const { return parent_; }
  void RemoveFromParent();

  // Placed at the origin with the size of the root (the screen in design units).
  void MakeFullScreen();

  // Removes it from its parent and releases what it holds (children, handlers). Further disposals
  // do nothing.
  void Dispose();
  bool isDisposed() const { return disposed_; }

 protected:
  // What a subclass releases at disposal; it runs once, after the object left its parent.
  virtual void OnDispose() {}

 private:
  friend class GComponent;

  std::string name_;
  std::string resourceURL_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool disposed_ = false;
  GComponent* parent_ = nullptr;
};

}  // namespace zt::platform
