#pragma once
// A listener that writes down each abstract operation it is called with: "name" or "name(text)".
#include <string>
#include <vector>

#include "sdk/zentharo_sdk_listener.hpp"

namespace zt::testing {

class RecordingListener final : public sdk::ZentharoSDKListener {
 public:
  explicit RecordingListener(std::vector<std::string>& calls) : calls_(calls) {}

#define ZT_RECORD_WITH_TEXT(name)               \
  void name(const std::string& text) override { \
    calls_.push_back(#name "(" + text + ")");   \
  }
#define ZT_RECORD_WITHOUT_TEXT(name) \
  void name() override {             \
    calls_.push_back(#name);         \
  }
  ZT_SDK_LISTENER_OPERATIONS(ZT_RECORD_WITH_TEXT, ZT_RECORD_WITHOUT_TEXT)
#undef ZT_RECORD_WITH_TEXT
#undef ZT_RECORD_WITHOUT_TEXT

 private:
  std::vector<std::string>& calls_;
};

}  // namespace zt::testing
