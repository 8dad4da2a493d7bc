/*
 * Queues text messages under a mutex until Deliver hands each one to the components of the named
 * object that have the operation.
 */
#include "platform/engine/send_message.hpp"

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

void MessageQueue::Post(std::string objectName, std::string operation, std::string text) {
  std::lock_guard lock(mutex_);
  messages_.push_back({std::move(objectName), std::move(operation), std::move(text)});
}

std::size_t MessageQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

std::size_t MessageQueue::Deliver(Scene& scene) {
  std::vector<Message> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue frees the lock before any operation runs, so an operation may Post
    // without deadlock; its message waits for the next Deliver.
    batch.swap(messages_);
  }
  for (const auto& m : batch) {
    Handle<GameObject> target = scene.Find(m.objectName);
    if (!target) {
      Console().LogWarning("SendMessage: no active object named '" + m.objectName + "' for '" + m.operation +
                           "'");
      continue;
    }
    bool received = false;
    for (const auto& c : target->Components()) {
      Component* live = c.Get();
      // An earlier receiver may have destroyed this component.
      if (!live || !live->HasOperation(m.operation)) continue;
      received = true;
      RunGuarded(m.objectName + "." + live->TypeName() + "." + m.operation,
                 [&] { live->CallOperation(m.operation, m.text); });
    }
    if (!received)
      Console().LogWarning("SendMessage " + m.operation + " has no receiver on '" + m.objectName + "'!");
  }
  // Counts the messages taken, including those that found no object or receiver.
  return batch.size();
}

}  // namespace zt::platform
