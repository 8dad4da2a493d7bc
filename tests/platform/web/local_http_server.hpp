#pragma once
// The routes the HTTP client tests use, on a loopback server, plain or https. A request to /hold
// waits until the server is released (or destroyed), for time-outs; /endless streams a body
// until the client goes.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/loopback_http_server.hpp"

namespace zt::testing {

class LocalHttpServer {
 public:
  // The cookie a POST to /status/<code> sets, a credential that must never reach a log.
  static constexpr const char* kStatusCookie = "session=s3cr3t-cookie";

  // Plain http.
  LocalHttpServer() { Begin(); }
  // https with the given certificate and key files.
  LocalHttpServer(const std::string& certFile, const std::string& keyFile) : server_(certFile, keyFile) {
    Begin();
  }
  // Held requests end before the server stops.
  ~LocalHttpServer() { Release(); }

  int Port() const { return server_.Port(); }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // The last request the server saw.
  httplib::Request Last() {
    std::lock_guard lock(mutex_);
    return last_;
  }
  int Count() {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    last_ = req;
    ++count_;
  }

  void Begin() {
    httplib::Server& routes = server_.Routes();
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(req.method + " " + req.body, "text/plain");
    };
    routes.Get("/echo", echo);
    routes.Post("/echo", echo);
    routes.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = std::stoi(req.matches[1]);
      res.set_header("X-Reason", "test");
      res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    routes.Post(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = std::stoi(req.matches[1]);
      res.set_header("X-Reason", "test");
      res.set_header("Set-Cookie", kStatusCookie);
      res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    routes.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    // A body of the given size with its length declared, and one streamed without end.
    routes.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "text/plain");
    });
    routes.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(16 * 1024, 'e');
        return sink.write(chunk.data(), chunk.size());  // false once the client has gone
      });
    });
    routes.Get("/to-http", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://127.0.0.1:1/echo");
    });
    routes.Get("/to-echo",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    // The client tests check that a trust change is not bypassed by a reused connection.
    server_.KeepConnectionsOpen();
    server_.Start();
  }

  // Declared last so it stops, and its handlers end, before the state they use goes away.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  httplib::Request last_;
  int count_ = 0;
  LoopbackHttpServer server_;
};

}  // namespace zt::testing
