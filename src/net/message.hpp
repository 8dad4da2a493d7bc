#pragma once
// One received server message and the two connection events, as they travel to the main thread.
#include <cstdint>
#include <string>

#include "net/bytes.hpp"

namespace zt::net {

struct Message {
  Message() = default;
  Message(std::int32_t packetId, std::string msgName, std::int32_t reqId, Bytes data)
      : PacketId(packetId), MsgName(std::move(msgName)), ReqId(reqId), Data(std::move(data)) {}

  std::int32_t PacketId = 0;
  std::string MsgName;
  std::int32_t ReqId = 0;
  Bytes Data;

  bool operator==(const Message&) const = default;
};

enum class ConnEvent : int { Connected = 0, Disconnected = 1 };

}  // namespace zt::net
