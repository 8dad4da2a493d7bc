#pragma once
// The process-wide HTTP client: one libcurl multi handle, moved on once per frame (by whoever waits
// on a request, or by Poll). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_request.hpp"

namespace zt::platform {

class WebClient {
 public:
  static WebClient& Instance();

  // Moves every transfer on and finishes those that are done. Runs at most once per frame
  // number when given one (several waiting routines share a frame's poll).
  void Poll();
  void PollForFrame(std::int64_t frame);

  // A further certificate authority (PEM file) trusted besides the system's, e.g. a test CA.
  // The check itself cannot be turned off. An empty path removes it.
  void SetExtraCaFile(std::string path);
  const std::string& ExtraCaFile() const { return extraCaFile_; }

  std::size_t InFlight() const { return active_.size(); }

  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

 private:
  friend class WebRequest;
  struct Transfer;

  WebClient();
  ~WebClient();
  void Start(const std::shared_ptr<WebRequest>& request);
  void Abort(WebRequest& request);
  void Finish(void* easy, int code);

  void* multi_ = nullptr;
  std::map<void*, std::unique_ptr<Transfer>> active_;
  std::string extraCaFile_;
  std::string extraCaPem_;
  std::int64_t lastPolledFrame_ = -1;
};

}  // namespace zt::platform
