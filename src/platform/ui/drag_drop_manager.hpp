#pragma once
// The UI toolkit's drag-and-drop agent: one drag at a time, carrying an icon and the data the
// drop target receives. The data may belong to scripts; disposing the agent drops the drag and
// its data, and the next use builds a fresh agent.
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace zt::platform {

class DragDropManager {
 public:
  // (the dragged data) -> handled
  using DropHandler = std::function<void(const std::any& userData)>;

  // The agent, built on first use and again after Dispose.
  static DragDropManager& inst();
  // Drops the agent with any drag in progress; its data is released without a drop. Recorded in
  // the trace.
  static void Dispose();
  static bool Exists();

  // Starts a drag of `icon` (a UI item URL) carrying `userData`; a drag in progress is cancelled.
  void StartDrag(std::string icon, std::any userData);
  // Ends the drag over a target: the handler receives the data (when given), then the agent is free.
  void Drop(const DropHandler& handler);
  void Cancel();

  bool dragging() const { return dragging_; }
  const std::string& icon() const { return icon_; }
  const std::any& userData() const { return userData_; }

 private:
  bool dragging_ = false;
  std::string icon_;
  std::any userData_;
};

}  // namespace zt::platform
