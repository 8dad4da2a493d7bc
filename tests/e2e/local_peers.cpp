/*
 * Sets up two loopback servers, mounting routes before Start so the first request finds its
 * handler. ContentHost's handler and the test share the request list under a mutex.
 */
#include "local_peers.hpp"

namespace zt::testing {

TestGate::TestGate() {
  checkUpdate.Mount(server_.Routes());
  server_.Routes().Post("/auth/reportevent", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"code":0})", "application/json");
  });
  server_.Start();
}

// Runs before the members are destroyed, so pending delays are cancelled while server and endpoint
// still exist.
TestGate::~TestGate() {
  checkUpdate.CancelDelays();
}

ContentHost::ContentHost() {
  auto record = [this](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    response.status = 404;
  };
  server_.Routes().Get(".*", record);
  server_.Routes().Post(".*", record);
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
