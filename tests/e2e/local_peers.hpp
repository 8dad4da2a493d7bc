#pragma once
// The servers an end-to-end test boots against, each on 127.0.0.1 and a port of its own (0):
//   TestGate     the devservers' scriptable "/auth/checkupdate"; reports are answered 200
//   ContentHost  the hot-update host: it serves nothing and only records what was asked of it
#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "devservers/check_update_endpoint.hpp"
#include "support/loopback_http_server.hpp"

namespace zt::testing {

class TestGate {
 public:
  TestGate();
  ~TestGate();
  std::string Url() const { return server_.Url(); }
  int Port() const { return server_.Port(); }
  // The configuration's form of a backup gate: "host:port:name".
  std::string BackupEntry() const { return "127.0.0.1:" + std::to_string(Port()) + ":e2e"; }

  devservers::CheckUpdateEndpoint checkUpdate;

 private:
  LoopbackHttpServer server_;
};

class ContentHost {
 public:
  ContentHost();
  std::string Url() const { return server_.Url(); }
  // "GET /increment/1.3/...", in arrival order.
  std::vector<std::string> Requests() const;

 private:
  void Record(const httplib::Request& request);

  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  LoopbackHttpServer server_;
};

}  // namespace zt::testing
