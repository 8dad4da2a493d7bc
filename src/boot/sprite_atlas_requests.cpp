/*
 * Keeps one process-wide list of handlers and passes an atlas request to them. The callback is
 * only handed on, so a request without subscribers ends with no answer.
 */
#include "boot/sprite_atlas_requests.hpp"

#include <utility>
#include <vector>

namespace zt::boot {
namespace {

struct Subscriber {
  SpriteAtlasRequests::Id id;
  SpriteAtlasRequests::Handler handler;
};

struct Registry {
  std::vector<Subscriber> subscribers;
  SpriteAtlasRequests::Id nextId = 1;
};

Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

SpriteAtlasRequests::Id SpriteAtlasRequests::Subscribe(Handler handler) {
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later subscriber.
  const Id id = State().nextId++;
  State().subscribers.push_back({id, std::move(handler)});
  return id;
}

void SpriteAtlasRequests::Unsubscribe(Id id) {
  std::erase_if(State().subscribers, [id](const Subscriber& s) { return s.id == id; });
}

std::size_t SpriteAtlasRequests::Count() {
  return State().subscribers.size();
}

void SpriteAtlasRequests::Request(const std::string& atlasName, const Callback& callback) {
  // A copy: a handler may subscribe or unsubscribe while it runs.
  const auto snapshot = State().subscribers;
  // A handler that an earlier one unsubscribes during this round is still called.
  for (const auto& s : snapshot)
    if (s.handler) s.handler(atlasName, callback);
}

}  // namespace zt::boot
