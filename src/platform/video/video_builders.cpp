#include "platform/video/video_builders.hpp"

#include "platform/video/video_player.hpp"

namespace zt::platform {

void AddVideoComponentBuilders(ComponentBuilders& builders) {
  builders.Add("VideoPlayer", [](const ComponentFields& fields) {
    auto player = std::make_unique<VideoPlayer>();
    std::shared_ptr<VideoClip> clip;
    fields.ReadAsset("clip", clip);
    if (clip) player->SetClip(std::move(clip));
    return player;
  });
}

}  // namespace zt::platform
