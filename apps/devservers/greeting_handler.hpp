#pragma once
// The game server's answers for the example game: a "Greeting" (protocol buffers, from
// examples/protocol) gets a "GreetingReply" with the same request id; other messages are echoed.
#include <functional>
#include <string>

#include "devservers/game_server.hpp"

namespace zt::devservers {

// `log` receives one line per greeting ("Greeting #<reqId>: <text>") and per greeting that does
// not parse; a greeting that does not parse ends its session, as a real server drops a peer
// that speaks garbage.
GameServer::FrameHandler GreetingHandler(bool compress, std::function<void(const std::string&)> log);

}  // namespace zt::devservers
