#pragma once
// cpp-httplib servers on 127.0.0.1 and a free port, plain or https, with the routes the HTTP tests
// use. A request to /hold waits until the server is released (or stopped), for time-outs.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zt::testing {

class LocalHttpServer {
 public:
  // Plain http.
  LocalHttpServer() : server_(std::make_unique<httplib::Server>()) { Begin(); }
  // https with the given certificate and key files.
  LocalHttpServer(const std::string& certFile, const std::string& keyFile)
      : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), https_(true) {
    Begin();
  }
  ~LocalHttpServer() {
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  httplib::Server& Server() { return *server_; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }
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
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(req.method + " " + req.body, "text/plain");
    };
    server_->Get("/echo", echo);
    server_->Post("/echo", echo);
    server_->Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = std::stoi(req.matches[1]);
      res.set_header("X-Reason", "test");
      res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    server_->Post(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = std::stoi(req.matches[1]);
      res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    server_->Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    server_->Get("/to-http", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://127.0.0.1:1/echo");
    });
    server_->Get("/to-echo",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    port_ = server_->bind_to_any_port("127.0.0.1");  // bound and listening: connects queue until accepted
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already running.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::unique_ptr<httplib::Server> server_;
  bool https_ = false;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  httplib::Request last_;
  int count_ = 0;
};

}  // namespace zt::testing
