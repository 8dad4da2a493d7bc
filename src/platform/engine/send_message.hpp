#pragma once
// Messages to a named operation of a named scene object, as the Java side sends them. Any thread
// may send; the engine delivers on the main thread in the next frame's input-and-messages phase,
// to every component of the first active object of that name that registered the operation. A
// missing object or operation is a console warning and nothing else.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

class Scene;

class MessageQueue {
 public:
  void Post(std::string objectName, std::string operation, std::string text);
  // Delivers everything posted before the call; returns how many messages were taken.
  std::size_t Deliver(Scene& scene);
  std::size_t Pending() const;

 private:
  struct Message {
    std::string objectName;
    std::string operation;
    std::string text;
  };
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
};

// Posts to the current engine. Throws std::logic_error when no engine exists.
void SendMessage(std::string objectName, std::string operation, std::string text = {});

}  // namespace zt::platform
