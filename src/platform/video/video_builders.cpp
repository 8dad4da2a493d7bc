/*
 * Registers a builder that reads the clip first and passes it to the constructor, so building a
 * player traces no request.
 */
#include "platform/video/video_builders.hpp"

#include "platform/video/video_player.hpp"

namespace zt::platform {

void AddVideoComponentBuilders(ComponentBuilders& builders) {
  builders.Add("VideoPlayer", [](const ComponentFields& fields) {
    std::shared_ptr<VideoClip> clip;
    fields.ReadAsset("clip", clip);
    return std::make_unique<VideoPlayer>(std::move(clip));
  });
}

}  // namespace zt::platform
