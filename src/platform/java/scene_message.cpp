/*
 * Writes a message to the call trace with its three texts quoted, then passes it to the engine's
 * SendMessage.
 */
#include "platform/java/scene_message.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/engine/send_message.hpp"
#include "platform/java/java_object.hpp"

namespace zt::platform {

void UnitySendMessage(std::string objectName, std::string operation, std::string text) {
  std::string detail;
  for (const std::string* part : {&objectName, &operation, &text}) {
    // Even an empty text prints as two quotes, so detail is empty only before the first part.
    if (!detail.empty()) detail += ", ";
    detail += PrintValue(std::optional<std::string>(*part));
  }
  Trace().Record("java", "UnitySendMessage", detail);
  SendMessage(std::move(objectName), std::move(operation), std::move(text));
}

}  // namespace zt::platform
