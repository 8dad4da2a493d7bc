#pragma once
// The gate's "/auth/checkupdate" endpoint for development and tests: a scriptable gate. Each
// request gets the next scripted answer (the last one repeats): the update decision as JSON texts,
// or a fault (an answer delayed past the client's time-out, an HTTP error status, a connection
// dropped mid-answer, a body that is not JSON, a reply without one required key). Every request
// body is kept, in arrival order.
//
// Script file: one answer object, or an array of them used in turn, e.g.
//   [{"fault": "http-error", "httpStatus": 503}, {"updateType": "0", "target": "1.3.5", "country": "FR"}]
// Keys: "updateType", "target", "isWhiteDevice" (texts, also given as JSON numbers or booleans),
// "server", "preDownload", "country", "googleDeviceCount" (sent only when given), "fault" (one of
// kFaultNames), "delaySeconds", "httpStatus", "missingKey", and "body" (a reply text sent as it
// stands, in place of the built one).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace zt::devservers {

struct CheckUpdateAnswer {
  enum class Fault { None, Delay, HttpError, Drop, BadJson, MissingKey };

  std::string updateType = "0";
  std::string target;
  std::string isWhiteDevice = "false";
  std::optional<std::string> server;
  std::optional<std::string> preDownload;
  std::optional<std::string> country;
  std::optional<std::string> googleDeviceCount;

  Fault fault = Fault::None;
  double delaySeconds = 5;            // Delay: then the answer as built
  int httpStatus = 500;               // HttpError
  std::string missingKey = "target";  // MissingKey: the key left out
  std::optional<std::string> body;    // sent as it stands (status 200)

  // The JSON reply this answer builds (without the fault).
  std::string ReplyBody() const;
};

// A script that does not describe answers; the text says what is wrong.
class CheckUpdateScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "none", "delay", "http-error", "drop", "bad-json", "missing-key".
inline constexpr std::string_view kFaultNames[] = {"none", "delay",    "http-error",
                                                   "drop", "bad-json", "missing-key"};
CheckUpdateAnswer::Fault FaultFromName(std::string_view name);
CheckUpdateAnswer AnswerFromJson(const nlohmann::json& node);
std::vector<CheckUpdateAnswer> LoadCheckUpdateScript(const std::filesystem::path& file);

struct ReceivedCheck {
  std::string body;
  std::string contentType;
  // The body parsed as JSON, members in the order sent; nullopt when it is not JSON.
  std::optional<nlohmann::ordered_json> json;
};

class CheckUpdateEndpoint {
 public:
  static constexpr const char* kPath = "/auth/checkupdate";

  CheckUpdateEndpoint() = default;
  // Ends delayed answers at once, so the server can stop.
  ~CheckUpdateEndpoint();
  CheckUpdateEndpoint(const CheckUpdateEndpoint&) = delete;
  CheckUpdateEndpoint& operator=(const CheckUpdateEndpoint&) = delete;

  // Adds the POST handler to a server (before it starts listening). The endpoint must outlive it.
  void Mount(httplib::Server& server);

  // Every request gets this answer.
  void SetAnswer(CheckUpdateAnswer answer);
  // Request n gets answer n; the last repeats. An empty script answers the default answer.
  void SetAnswers(std::vector<CheckUpdateAnswer> answers);

  std::vector<ReceivedCheck> Requests() const;
  std::size_t RequestCount() const;
  // Bounded wait until at least `count` requests arrived; false on time-out.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  void Clear();
  // Ends delayed answers now (they answer nothing); later delays end at once too.
  void CancelDelays();

 private:
  // Records the request and returns its answer.
  CheckUpdateAnswer Take(ReceivedCheck request);
  // False when cancelled.
  bool Delay(double seconds);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<ReceivedCheck> requests_;
  std::vector<CheckUpdateAnswer> answers_;
  bool cancelled_ = false;
};

}  // namespace zt::devservers
