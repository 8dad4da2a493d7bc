#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, plain or https, answering on a thread of its
// own from Start() until it is destroyed. Handlers are mounted on Routes() before Start().
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace zt::testing {

class LoopbackHttpServer {
 public:
  // Plain http.
  LoopbackHttpServer();
  // https with the given certificate and key files.
  LoopbackHttpServer(const std::string& certFile, const std::string& keyFile);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Routes() { return *server_; }
  // Each connection carries one request by default, so stop() never waits on an idle client
  // connection. Tests of a client's connection reuse keep connections open instead, idle for a
  // second at most (which is then the longest the destructor waits). Call before Start().
  void KeepConnectionsOpen();
  // Binds and starts answering; returns once the server is running.
  void Start();

  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const;

 private:
  void Configure();

  std::unique_ptr<httplib::Server> server_;
  bool https_ = false;
  int port_ = 0;
  std::atomic<bool> workersReady_ = false;
  std::atomic<bool> listenEnded_ = false;
  std::thread thread_;
};

}  // namespace zt::testing
