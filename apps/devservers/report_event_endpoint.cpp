/*
 * Stores what is posted to the endpoint and lets a test thread read it back or wait for it. The
 * POST handler builds a report and hands it to Record, which appends it and wakes the waiters.
 * Requests arrive on the server's threads, so the list is touched under the mutex, and readers get
 * a copy.
 */
#include "devservers/report_event_endpoint.hpp"

#include <httplib.h>

namespace zt::devservers {

void ReportEventEndpoint::Mount(httplib::Server& server) {
  server.Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
    ReceivedReport report;
    report.body = request.body;
    report.contentType = request.get_header_value("Content-Type");
    // A body that is not JSON is still recorded with its raw text, and the sender gets the same
    // answer.
    try {
      report.json = nlohmann::ordered_json::parse(request.body);
    } catch (const nlohmann::json::parse_error&) {
      report.json = std::nullopt;
    }
    Record(std::move(report));
    response.set_content(R"({"code":0})", "application/json");
  });
}

void ReportEventEndpoint::Record(ReceivedReport report) {
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
  }
  // Notified after the lock is released, so a woken waiter can take the mutex. All are woken
  // because they may wait for different counts.
  arrived_.notify_all();
}

std::vector<ReceivedReport> ReportEventEndpoint::Reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::vector<std::string> ReportEventEndpoint::KeysOf(const std::string& event) const {
  std::vector<std::string> keys;
  for (const auto& report : Reports()) {
    if (!report.json || !report.json->is_object()) continue;
    const auto& json = *report.json;
    // A missing "event" yields a null value, which equals no string, so that report is skipped.
    if (json.value("event", nlohmann::ordered_json()) != event) continue;
    const auto key = json.find("key");
    // A missing or non-string key adds an empty string, which keeps one entry per matching report.
    keys.push_back(key != json.end() && key->is_string() ? key->get<std::string>() : std::string());
  }
  return keys;
}

bool ReportEventEndpoint::WaitForReports(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The count is tested before sleeping, so reports that came earlier satisfy the wait at once.
  return arrived_.wait_for(lock, timeout, [&] { return reports_.size() >= count; });
}

void ReportEventEndpoint::Clear() {
  std::lock_guard lock(mutex_);
  reports_.clear();
}

}  // namespace zt::devservers
