/*
 * Runs an httplib server on a thread of its own for the length of a test. Both constructors end in
 * Configure(), which limits connection reuse and installs the worker pool. Start() binds, launches
 * the thread and waits on two flags, one set when the pool is ready and one when listening has
 * ended. The destructor stops and joins only if that thread exists, so a server that was never
 * started can simply be destroyed.
 */
#include "support/loopback_http_server.hpp"

#include <chrono>
#include <stdexcept>

#include "devservers/ready_thread_pool.hpp"

namespace zt::testing {

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
  Configure();
}

LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), https_(true) {
  if (!server_->is_valid())
    throw std::runtime_error("test https server: cannot use certificate " + certFile + " and key " + keyFile);
  Configure();
}

void LoopbackHttpServer::Configure() {
  server_->set_keep_alive_max_count(1);
  // Start() returns once every worker waits for work, so a test may fork right after.
  server_->new_task_queue = [this] {
    auto* pool = new devservers::ReadyThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    workersReady_ = true;
    return pool;
  };
}

LoopbackHttpServer::~LoopbackHttpServer() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

void LoopbackHttpServer::KeepConnectionsOpen() {
  if (thread_.joinable()) throw std::logic_error("test http server: connection reuse is set before Start()");
  server_->set_keep_alive_max_count(CPPHTTPLIB_KEEPALIVE_MAX_COUNT);
  server_->set_keep_alive_timeout(1);
}

void LoopbackHttpServer::Start() {
  if (thread_.joinable()) throw std::logic_error("test http server: started twice");
  // Binding happens on the caller's thread, so port_ is final before the listening thread starts
  // and a failure can be thrown from here.
  port_ = server_->bind_to_any_port("127.0.0.1");  // listening now: connects queue until accepted
  if (port_ <= 0) throw std::runtime_error("test http server: cannot bind 127.0.0.1");
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
  // stop() only reaches a server that is already running.
  while (!workersReady_ && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server_->is_running()) {
    // After this join the thread is no longer joinable, so the destructor has nothing left to
    // stop.
    thread_.join();
    throw std::runtime_error("test http server: stopped right after starting on port " +
                             std::to_string(port_));
  }
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace zt::testing
