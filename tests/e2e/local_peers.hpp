#pragma once
// The servers an end-to-end test boots against, each on 127.0.0.1 and a port of its own (0):
//   TestGate     the devservers' scriptable "/auth/checkupdate"; reports are answered 200
//   ContentHost  the hot-update host: it serves nothing and only records what was asked of it
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devservers/check_update_endpoint.hpp"

namespace zt::testing {

// An HTTP server answering on its own thread from construction to destruction.
class LocalServer {
 public:
  LocalServer() = default;
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Binds 127.0.0.1 on a free port and starts answering; handlers are added before.
  void Start();
  httplib::Server& server() { return server_; }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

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
  LocalServer server_;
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
  LocalServer server_;
};

}  // namespace zt::testing
