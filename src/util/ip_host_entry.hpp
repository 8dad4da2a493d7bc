#pragma once
// A host name with the addresses it resolved to, in the resolver's order.
#include <string>
#include <vector>

#include <asio/ip/address.hpp>

namespace zt::util {

struct IpHostEntry {
  std::string hostName;
  std::vector<asio::ip::address> addressList;
};

}  // namespace zt::util
