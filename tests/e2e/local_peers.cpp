#include "local_peers.hpp"

#include <chrono>
#include <stdexcept>

namespace zt::testing {

LocalServer::~LocalServer() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

void LocalServer::Start() {
  // One request per connection: a connection the client keeps open would hold up stop().
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestGate::TestGate() {
  checkUpdate.Mount(server_.server());
  server_.server().Post("/auth/reportevent", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"code":0})", "application/json");
  });
  server_.Start();
}

TestGate::~TestGate() {
  checkUpdate.CancelDelays();
}

ContentHost::ContentHost() {
  auto record = [this](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    response.status = 404;
  };
  server_.server().Get(".*", record);
  server_.server().Post(".*", record);
  server_.Start();
}

void ContentHost::Record(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request.method + " " + request.path);
}

std::vector<std::string> ContentHost::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace zt::testing
