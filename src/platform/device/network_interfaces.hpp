#pragma once
// The machine's network interfaces with their unicast addresses, in the order the system lists
// them, down and loopback interfaces included.
#include <string>
#include <vector>

namespace zt::platform {

enum class AddressFamily { IPv4, IPv6 };

struct UnicastAddress {
  AddressFamily family;
  std::string text;  // dotted decimal, or the RFC 5952 colon form without a zone
  bool operator==(const UnicastAddress&) const = default;
};

struct NetworkInterface {
  std::string name;
  bool up = false;
  std::vector<UnicastAddress> addresses;
  bool operator==(const NetworkInterface&) const = default;
};

// From getifaddrs: one entry per interface, in the order each first appears, its addresses in
// list order. Throws std::system_error when the system cannot list them (the list is released
// first).
std::vector<NetworkInterface> ListNetworkInterfaces();

// Whether the system can open IPv6 sockets.
bool ProbeIPv6Support();

}  // namespace zt::platform
