#pragma once
// The SDK's implementation layer: each operation forwards to the Android bridge (the build targets
// Android; the iOS-only operations have no effect there and answer a constant). The operations
// come from the rows of sdk_rows.hpp, under the implementation layer's names.
#include "sdk/sdk_rows.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk {

class ZentharoSDKListener;

class ZentharoSDKImp {
 public:
  static ZentharoSDKImp& getInstance();

  void setListener(ZentharoSDKListener* listener);

#define ZT_SDK_DECLARE(imp, bridge, java, result, secrets, ...) \
  ZT_SDK_RESULT(result) imp(ZT_SDK_PARAMS(__VA_ARGS__));
#define ZT_SDK_DECLARE_FORWARD(facade, imp, bridge, java, result, secrets, ...) \
  ZT_SDK_DECLARE(imp, , , result, , __VA_ARGS__)
#define ZT_SDK_DECLARE_NOOP(facade, imp, result, constant, ...) ZT_SDK_DECLARE(imp, , , result, , __VA_ARGS__)
  ZT_SDK_ROWS(ZT_SDK_DECLARE_FORWARD, ZT_SDK_DECLARE, ZT_SDK_DECLARE_NOOP)
#undef ZT_SDK_DECLARE
#undef ZT_SDK_DECLARE_FORWARD
#undef ZT_SDK_DECLARE_NOOP

 private:
  // Private, so callers go through getInstance() and cannot construct a second object themselves.
  ZentharoSDKImp() = default;
};

}  // namespace zt::sdk
