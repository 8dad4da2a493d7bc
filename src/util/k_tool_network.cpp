/*
 * Checks for a local-network connection and finds IP addresses. GetIpAddress answers only through
 * its callback: an address literal on the calling thread before it returns, a host name later on a
 * detached thread.
 */
#include <exception>
#include <thread>
#include <utility>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "logging/log.hpp"
#include "platform/engine/application.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

bool KTool::IsWifi() {
  return platform::Application::InternetReachability() ==
         platform::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::optional<asio::ip::address> KTool::GetIpAddressFromIpHostEntry(const IpHostEntry& ipHostEntry) {
  // List order decides among several IPv4 addresses; IPv6 entries are passed over.
  for (const asio::ip::address& address : ipHostEntry.addressList)
    if (address.is_v4()) return address;
  return std::nullopt;
}

void KTool::GetIpAddress(const std::string& host,
                         std::function<void(std::optional<asio::ip::address>)> callback) {
  // With an error code, make_address does not throw on a host name; the error selects the lookup
  // below.
  asio::error_code error;
  const asio::ip::address literal = asio::ip::make_address(host, error);
  if (!error) {
    callback(literal);
    return;
  }
  // Host and callback are captured by value because the thread can outlive this call.
  std::thread([host, callback = std::move(callback)] {
    std::optional<asio::ip::address> first;
    try {
      asio::io_context io;
      asio::ip::tcp::resolver resolver(io);
      const auto results = resolver.resolve(host, "");
      if (!results.empty()) first = results.begin()->endpoint().address();
    } catch (const std::exception& e) {
      logging::Log::LogConsole_MultiThread("GetIpAddress: cannot resolve '" + host + "': " + e.what());
    }
    callback(first);
  }).detach();
}

}  // namespace zt::util
