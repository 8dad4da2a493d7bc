/*
 * Builds the handler that turns one received frame into one batch, or into a closed session. The
 * counts sit in a block shared by the copies of the returned handler, so they run on across
 * sessions rather than starting again for each client.
 */
#include "devservers/greeting_handler.hpp"

#include <memory>

#include "protocol/protocol.pb.h"

namespace zt::devservers {

GameServer::FrameHandler GreetingHandler(bool compress, std::function<void(const std::string&)> log) {
  struct Counters {
    std::int32_t packetId = 0;
    std::int64_t greetings = 0;
  };
  // A std::function must be copyable, and the shared pointer lets its copies go on counting from
  // the same numbers.
  auto counters = std::make_shared<Counters>();  // the handler runs on the server thread only
  return [counters, compress, log = std::move(log)](GameServer& server, const ClientFrame& frame) {
    // Taken before the frame is looked at, so a greeting that does not parse uses up an id without
    // sending a batch: echo, bad greeting, echo sends ids 1 and 3.
    const std::int32_t packetId = ++counters->packetId;
    if (frame.name != "Greeting") {
      server.SendBatch(packetId, {net::Message(0, frame.name, frame.reqId, frame.body)}, compress,
                       frame.session);
      return;
    }
    example::Greeting greeting;
    if (!greeting.ParseFromArray(frame.body.data(), static_cast<int>(frame.body.size()))) {
      if (log) log("Greeting #" + std::to_string(frame.reqId) + " does not parse; closing the session");
      server.CloseSession(frame.session);
      return;
    }
    if (log) log("Greeting #" + std::to_string(frame.reqId) + ": " + greeting.text());
    example::GreetingReply reply;
    reply.set_text("welcome, " + (greeting.client_version().empty() ? std::string("player")
                                                                    : "client " + greeting.client_version()));
    reply.set_greetings(++counters->greetings);
    *reply.mutable_echo() = greeting;
    // The bytes are copied by length below, as serialized protocol buffers may contain zero bytes.
    const std::string bytes = reply.SerializeAsString();
    server.SendBatch(packetId,
                     {net::Message(0, "GreetingReply", frame.reqId, net::Bytes(bytes.begin(), bytes.end()))},
                     compress, frame.session);
  };
}

}  // namespace zt::devservers
