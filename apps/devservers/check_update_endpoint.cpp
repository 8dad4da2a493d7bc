/*
 * Turns a JSON script into a list of answers and plays them back to POST requests. The handler
 * parses the request body, Take records it and picks the answer by arrival index, and the answer's
 * fault then decides between a built reply and a failure. Server threads and test threads share
 * the requests, the answers and the cancel flag under one mutex; one condition variable wakes both
 * the tests waiting for requests and the answers being delayed.
 */
#include "devservers/check_update_endpoint.hpp"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace zt::devservers {
namespace {

using Json = nlohmann::json;
using Fault = CheckUpdateAnswer::Fault;

// A text of the script: a JSON string as it stands, a number or boolean as its JSON text.
std::string TextOf(const Json& node, std::string_view key) {
  // The number 0 becomes "0" and true becomes "true"; null, arrays and objects reach the throw.
  if (node.is_string()) return node.get<std::string>();
  if (node.is_number() || node.is_boolean()) return node.dump();
  throw CheckUpdateScriptError("check-update script: \"" + std::string(key) + "\" must be a text, got " +
                               node.dump());
}

// An absent key leaves the default in place, while a key set to null throws in TextOf.
void ReadText(const Json& object, std::string_view key, std::string& out) {
  if (auto it = object.find(key); it != object.end()) out = TextOf(*it, key);
}

// Here an absent key stays nullopt and is left out of the reply; an empty string counts as given
// and is sent.
void ReadText(const Json& object, std::string_view key, std::optional<std::string>& out) {
  if (auto it = object.find(key); it != object.end()) out = TextOf(*it, key);
}

template <class Number>
void ReadNumber(const Json& object, std::string_view key, Number& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_number())
    throw CheckUpdateScriptError("check-update script: \"" + std::string(key) + "\" must be a number");
  // A fraction is cut when Number is an integer type, so 503.9 is read as 503.
  out = it->get<Number>();
}

}  // namespace

// The ordered JSON type keeps the keys in the order assigned here. A default answer gives
// {"isWhiteDevice":"false","updateType":"0","target":""}.
std::string CheckUpdateAnswer::ReplyBody() const {
  nlohmann::ordered_json reply;
  reply["isWhiteDevice"] = isWhiteDevice;
  reply["updateType"] = updateType;
  reply["target"] = target;
  if (server) reply["server"] = *server;
  if (preDownload) reply["preDownload"] = *preDownload;
  if (country) reply["country"] = *country;
  if (googleDeviceCount) reply["googleDeviceCount"] = *googleDeviceCount;
  // Erasing comes after the optional keys are set, so one of those can be the missing key too; a
  // name the reply does not hold changes nothing.
  if (fault == Fault::MissingKey) reply.erase(missingKey);
  return reply.dump();
}

// The index in kFaultNames is cast straight to the enum, so both must keep the same order: "drop"
// is at index 3, as is Fault::Drop. Matching is exact, including case.
Fault FaultFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFaultNames); ++i)
    if (kFaultNames[i] == name) return static_cast<Fault>(i);
  throw CheckUpdateScriptError("check-update script: unknown fault \"" + std::string(name) + "\"");
}

// Keys not read here are ignored, and {} gives the default answer. The range checks below apply
// whatever the fault is.
CheckUpdateAnswer AnswerFromJson(const Json& node) {
  if (!node.is_object()) throw CheckUpdateScriptError("check-update script: an answer must be a JSON object");
  CheckUpdateAnswer answer;
  ReadText(node, "updateType", answer.updateType);
  ReadText(node, "target", answer.target);
  ReadText(node, "isWhiteDevice", answer.isWhiteDevice);
  ReadText(node, "server", answer.server);
  ReadText(node, "preDownload", answer.preDownload);
  ReadText(node, "country", answer.country);
  ReadText(node, "googleDeviceCount", answer.googleDeviceCount);
  ReadText(node, "missingKey", answer.missingKey);
  ReadText(node, "body", answer.body);
  ReadNumber(node, "delaySeconds", answer.delaySeconds);
  ReadNumber(node, "httpStatus", answer.httpStatus);
  if (auto it = node.find("fault"); it != node.end()) answer.fault = FaultFromName(TextOf(*it, "fault"));
  if (answer.httpStatus < 100 || answer.httpStatus > 599)
    throw CheckUpdateScriptError("check-update script: \"httpStatus\" must be 100 to 599");
  if (answer.delaySeconds < 0)
    throw CheckUpdateScriptError("check-update script: \"delaySeconds\" must not be negative");
  return answer;
}

std::vector<CheckUpdateAnswer> LoadCheckUpdateScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CheckUpdateScriptError("check-update script: cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  Json root;
  try {
    root = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    throw CheckUpdateScriptError("check-update script " + file.string() + " is not JSON: " + e.what());
  }
  std::vector<CheckUpdateAnswer> answers;
  if (root.is_array()) {
    for (const auto& node : root) answers.push_back(AnswerFromJson(node));
    // An empty array is refused here, although SetAnswers accepts an empty list and then serves
    // the default answer.
    if (answers.empty())
      throw CheckUpdateScriptError("check-update script " + file.string() + " has no answer");
  } else {
    answers.push_back(AnswerFromJson(root));
  }
  return answers;
}

CheckUpdateEndpoint::~CheckUpdateEndpoint() {
  CancelDelays();
}

void CheckUpdateEndpoint::Mount(httplib::Server& server) {
  server.Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
    ReceivedCheck received;
    received.body = request.body;
    received.contentType = request.get_header_value("Content-Type");
    try {
      received.json = nlohmann::ordered_json::parse(request.body);
    } catch (const nlohmann::json::parse_error&) {
      // A body that is not JSON is still recorded and answered; json being nullopt is what tells
      // the test.
      received.json = std::nullopt;
    }
    // Recording comes before the fault is played, so failed, dropped and delayed requests are
    // counted as well.
    const CheckUpdateAnswer answer = Take(std::move(received));
    switch (answer.fault) {
      case Fault::Delay:
        // The wait blocks this server thread. Running its full time falls through to the normal
        // reply; cancelling ends it with status 503.
        if (!Delay(answer.delaySeconds)) {
          response.status = 503;
          return;
        }
        break;
      case Fault::HttpError:
        response.status = answer.httpStatus;
        response.set_content(R"({"error":"scripted failure"})", "application/json");
        return;
      case Fault::Drop:
        // The status line and headers go out, then the connection closes before the promised body.
        response.set_content_provider(64, "application/json",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
      case Fault::BadJson:
        response.set_content(R"({"isWhiteDevice":"false","updateType":)", "application/json");
        return;
      case Fault::None:
      case Fault::MissingKey:
        break;
    }
    // A scripted body replaces the built reply whole, so with MissingKey no key is taken out of
    // it.
    response.set_content(answer.body ? *answer.body : answer.ReplyBody(), "application/json");
  });
}

void CheckUpdateEndpoint::SetAnswer(CheckUpdateAnswer answer) {
  SetAnswers({std::move(answer)});
}

// The recorded requests stay, and they set the position in the script: after three requests, a new
// list of two answers continues with its second. Call Clear first to begin at the first answer.
void CheckUpdateEndpoint::SetAnswers(std::vector<CheckUpdateAnswer> answers) {
  std::lock_guard lock(mutex_);
  answers_ = std::move(answers);
}

CheckUpdateAnswer CheckUpdateEndpoint::Take(ReceivedCheck request) {
  CheckUpdateAnswer answer;
  {
    std::lock_guard lock(mutex_);
    // Index and push_back share one lock, so concurrent requests get different indexes. With two
    // answers, indexes 0, 1, 2 give answers 0, 1, 1.
    const std::size_t index = requests_.size();
    requests_.push_back(std::move(request));
    if (!answers_.empty()) answer = answers_[std::min(index, answers_.size() - 1)];
  }
  // Delayed answers wait on the same variable, so notify_one could wake one of them and leave
  // WaitForRequests asleep.
  changed_.notify_all();
  return answer;
}

bool CheckUpdateEndpoint::Delay(double seconds) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, true once cancelled, hence the negation. A wake-up
  // caused by a new request finds cancelled_ false and the wait goes on.
  return !changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return cancelled_; });
}

std::vector<ReceivedCheck> CheckUpdateEndpoint::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t CheckUpdateEndpoint::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool CheckUpdateEndpoint::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

// Also restarts the script, since Take uses the number of kept requests as its index.
void CheckUpdateEndpoint::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void CheckUpdateEndpoint::CancelDelays() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a Delay between testing the flag and going to sleep cannot miss
    // the notification.
    cancelled_ = true;
  }
  changed_.notify_all();
}

}  // namespace zt::devservers
