/*
 * Holds a single drag in a lazily built, process-wide agent. Starting, dropping and cancelling all
 * pass through the same reset, so icon, data and flag change together.
 */
#include "platform/ui/drag_drop_manager.hpp"

#include <utility>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

std::unique_ptr<DragDropManager>& Agent() {
  static std::unique_ptr<DragDropManager> agent;
  return agent;
}

}  // namespace

DragDropManager& DragDropManager::inst() {
  if (!Agent()) Agent() = std::make_unique<DragDropManager>();
  return *Agent();
}

void DragDropManager::Dispose() {
  Trace().Record("ui", "DragDropManager.Dispose");
  // Moved out first: releasing the data may run code that reaches the agent.
  auto old = std::move(Agent());
  old.reset();
}

bool DragDropManager::Exists() {
  return Agent() != nullptr;
}

void DragDropManager::StartDrag(std::string icon, std::any userData) {
  Cancel();
  icon_ = std::move(icon);
  userData_ = std::move(userData);
  dragging_ = true;
}

void DragDropManager::Drop(const DropHandler& handler) {
  if (!dragging_) return;
  // Data is taken out before the reset, which would otherwise destroy it. The agent is therefore
  // already free when the handler runs, and a drag started by the handler survives.
  std::any data = std::move(userData_);
  Cancel();
  if (handler) handler(data);
}

void DragDropManager::Cancel() {
  dragging_ = false;
  icon_.clear();
  userData_.reset();
}

}  // namespace zt::platform
