#pragma once
// The engine's late sprite-atlas request: when a sprite refers to an atlas that is not loaded, the
// engine asks its subscribers for the atlas by name and waits for the callback. The headless
// engine has no sprite renderer, so requests come only from Request (tests, later layers).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/texture.hpp"

namespace zt::boot {

class SpriteAtlasRequests {
 public:
  using Callback = std::function<void(std::shared_ptr<platform::SpriteAtlas>)>;
  using Handler = std::function<void(const std::string& atlasName, const Callback& callback)>;
  using Id = std::uint64_t;

  static Id Subscribe(Handler handler);
  static void Unsubscribe(Id id);
  static std::size_t Count();
  // Asks every subscriber, in subscription order.
  static void Request(const std::string& atlasName, const Callback& callback);
};

}  // namespace zt::boot
