#pragma once
// The tree of debugger tabs under one root group, and whether the debugger runs at all.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debuglib/debugger_window_group.hpp"

namespace zt::debuglib {

class IDebuggerManager {
 public:
  virtual ~IDebuggerManager() = default;
  virtual bool ActiveWindow() const = 0;
  virtual void ActiveWindow(bool active) = 0;
  virtual IDebuggerWindowGroup& DebuggerWindowRoot() = 0;
  virtual void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow,
                                      const DebuggerWindowArgs& args) = 0;
  virtual bool UnregisterDebuggerWindow(const std::string& path) = 0;
  virtual IDebuggerWindow* GetDebuggerWindow(const std::string& path) const = 0;
  virtual bool SelectDebuggerWindow(const std::string& path) = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void Destroy() = 0;
};

class DebuggerManager : public IDebuggerManager {
 public:
  class DebuggerWindowGroup : public IDebuggerWindowGroup {
   public:
    int DebuggerWindowCount() const override { return static_cast<int>(windows_.size()); }
    int SelectedIndex() const override { return selectedIndex_; }
    void SelectedIndex(int index) override { selectedIndex_ = index; }
    IDebuggerWindow* SelectedWindow() const override;
    const std::vector<std::string>& GetDebuggerWindowNames() const override { return names_; }
    IDebuggerWindow* GetDebuggerWindow(const std::string& path) const override;
    // "Debugger window has been registered." for a taken leaf name; the group message when a plain
    // window holds a group segment's name. Nothing changes on failure.
    void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow) override;
    // False for a path that names nothing; the removed window is shut down.
    bool UnregisterDebuggerWindow(const std::string& path);
    // Selects along the path; false at the first segment that names nothing, keeping the
    // selections made above it.
    bool SelectDebuggerWindow(const std::string& path);

    void Initialize(const DebuggerWindowArgs&) override {}
    // Shuts every child down in order, then forgets them.
    void Shutdown() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDraw() override {}

   private:
    struct Entry {
      std::string name;
      IDebuggerWindow* window;
      std::unique_ptr<DebuggerWindowGroup> ownedGroup;  // set for groups this group made
    };
    // Splits at the first "/", unless it is the last character: then the whole path is a leaf.
    static std::pair<std::string, std::string> Split(const std::string& path);
    const Entry* Find(const std::string& name) const;
    DebuggerWindowGroup* FindGroup(const std::string& name) const;
    void RefreshNames();

    std::vector<Entry> windows_;
    int selectedIndex_ = 0;
    std::vector<std::string> names_;
  };

  bool ActiveWindow() const override { return activeWindow_; }
  void ActiveWindow(bool active) override { activeWindow_ = active; }
  IDebuggerWindowGroup& DebuggerWindowRoot() override { return root_; }
  // "Path is invalid." for an empty path, "Debugger window is invalid." for a null window; the
  // window is initialised once registered.
  void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow,
                              const DebuggerWindowArgs& args) override;
  bool UnregisterDebuggerWindow(const std::string& path) override {
    return root_.UnregisterDebuggerWindow(path);
  }
  IDebuggerWindow* GetDebuggerWindow(const std::string& path) const override {
    return root_.GetDebuggerWindow(path);
  }
  bool SelectDebuggerWindow(const std::string& path) override { return root_.SelectDebuggerWindow(path); }
  // Only while active.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Destroy() override;

 private:
  DebuggerWindowGroup root_;
  bool activeWindow_ = false;
};

}  // namespace zt::debuglib
