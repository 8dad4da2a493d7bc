#pragma once
// The gate's "/auth/reportevent" endpoint for development and tests: it answers every POST with
// 200 and keeps what it received, in arrival order, so tests can read the reports back.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace zt::devservers {

struct ReceivedReport {
  std::string body;
  std::string contentType;
  // The body parsed as JSON, members in the order sent; nullopt when it is not JSON.
  std::optional<nlohmann::ordered_json> json;
};

class ReportEventEndpoint {
 public:
  static constexpr const char* kPath = "/auth/reportevent";

  // Adds the POST handler to a server (before it starts listening). The endpoint must outlive it.
  void Mount(httplib::Server& server);

  std::vector<ReceivedReport> Reports() const;
  // The "key" member of each JSON report whose "event" is `event`, in arrival order.
  std::vector<std::string> KeysOf(const std::string& event) const;
  // Bounded wait until at least `count` reports arrived; false on time-out.
  bool WaitForReports(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  void Clear();

 private:
  void Record(ReceivedReport report);

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<ReceivedReport> reports_;
};

}  // namespace zt::devservers
