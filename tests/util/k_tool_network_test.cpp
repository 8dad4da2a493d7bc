/*
 * Checks address lookup, the choice of address from a host entry and the wifi test. Lookups answer
 * through a callback, which Resolve turns into a future holding the address and the thread that
 * delivered it, so a test can tell an immediate answer from a background one.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

#include "platform/engine/application.hpp"
#include "support/engine_fixture.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using asio::ip::address;
using asio::ip::make_address;

struct Answer {
  std::optional<address> found;
  std::thread::id thread;
};

std::future<Answer> Resolve(const std::string& host) {
  // The callback may run after this function has returned, so it shares ownership of the promise.
  // Sharing also keeps the lambda copyable, which a captured std::promise would not.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto answer = promise->get_future();
  KTool::GetIpAddress(host, [promise](std::optional<address> a) {
    promise->set_value({a, std::this_thread::get_id()});
  });
  return answer;
}

TEST(KToolNetwork, LiteralsAnswerAtOnceAndNamesOnAnotherThread) {
  for (const std::string literal : {"10.1.2.3", "::1"}) {
    auto answer = Resolve(literal);
    // A wait of zero seconds succeeds only if the callback has already run. The fatal check also
    // keeps get() from blocking.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    const Answer a = answer.get();
    EXPECT_EQ(a.found, make_address(literal));
    EXPECT_EQ(a.thread, std::this_thread::get_id());
  }

  // Here get() blocks until the callback comes from the other thread.
  const Answer local = Resolve("localhost").get();
  ASSERT_TRUE(local.found.has_value());
  EXPECT_TRUE(local.found->is_loopback());
  EXPECT_NE(local.thread, std::this_thread::get_id());

  const Answer failed = Resolve("").get();  // no such name: nothing, written to the console
  EXPECT_FALSE(failed.found.has_value());
}

TEST(KToolNetwork, HostEntriesGiveTheirFirstV4Address) {
  EXPECT_EQ(KTool::GetIpAddressFromIpHostEntry(
                {"h", {make_address("::1"), make_address("1.2.3.4"), make_address("5.6.7.8")}}),
            make_address("1.2.3.4"));
  EXPECT_EQ(KTool::GetIpAddressFromIpHostEntry({"h", {make_address("::1")}}), std::nullopt);
  EXPECT_EQ(KTool::GetIpAddressFromIpHostEntry({}), std::nullopt);
}

class KToolNetworkEngine : public testing::EngineTest {};

TEST_F(KToolNetworkEngine, WifiIsTheLocalAreaNetwork) {
  struct Case {
    platform::NetworkReachability reachability;
    bool wifi;
  };
  for (const Case& c : {Case{platform::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                        Case{platform::NetworkReachability::ReachableViaCarrierDataNetwork, false},
                        Case{platform::NetworkReachability::NotReachable, false}}) {
    platform::Application::State().internetReachability = c.reachability;
    EXPECT_EQ(KTool::IsWifi(), c.wifi);
  }
}

}  // namespace
}  // namespace zt::util
