/*
 * Lists the network interfaces with their IPv4 and IPv6 addresses, and tests whether an IPv6
 * socket can be created. The system list can hold several nodes for one interface, so
 * ListNetworkInterfaces merges them by name.
 */
#include "platform/device/network_interfaces.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

namespace zt::platform {

namespace {

// Lets unique_ptr free the whole list from its head, also when building the result throws.
struct IfaddrsFree {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

std::optional<UnicastAddress> AddressOf(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    if (!inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text)) return std::nullopt;
    return UnicastAddress{AddressFamily::IPv4, text};
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (!inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text)) return std::nullopt;
    return UnicastAddress{AddressFamily::IPv6, text};
  }
  // Other families, such as link-layer addresses, give no text, but their interface is still
  // listed.
  return std::nullopt;
}

}  // namespace

std::vector<NetworkInterface> ListNetworkInterfaces() {
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) throw std::system_error(errno, std::generic_category(), "getifaddrs");
  std::unique_ptr<ifaddrs, IfaddrsFree> list(raw);

  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    // Looked up afresh for each node, since push_back may move the elements and leave an older
    // pointer dangling.
    NetworkInterface* at = nullptr;
    for (auto& i : interfaces)
      if (i.name == entry->ifa_name) at = &i;
    if (!at) {
      interfaces.push_back({entry->ifa_name, (entry->ifa_flags & IFF_UP) != 0, {}});
      at = &interfaces.back();
    }
    // The address is null for an interface that has none.
    if (entry->ifa_addr)
      if (auto address = AddressOf(entry->ifa_addr)) at->addresses.push_back(std::move(*address));
  }
  return interfaces;
}

bool ProbeIPv6Support() {
  // Only creates the socket and sends nothing, so success does not prove that IPv6 hosts can be
  // reached.
  const int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace zt::platform
