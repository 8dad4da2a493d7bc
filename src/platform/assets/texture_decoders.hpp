#pragma once
// The decoders behind DecodeImageOrThrow, one per accepted format; each throws ImageDecodeError.
#include <cstdint>
#include <string_view>

#include "platform/assets/texture.hpp"

namespace zt::platform::texture_decoders {

bool LooksLikePng(std::string_view encoded);
bool LooksLikeJpeg(std::string_view encoded);

Image DecodePng(std::string_view encoded, const ImageLimits& limits);
Image DecodeJpeg(std::string_view encoded, const ImageLimits& limits);

// Called with the header's size before any pixel memory is taken: throws when the image is empty,
// past the pixel budget, or too large for the image type's int sizes.
void CheckHeaderSize(std::string_view format, std::uint64_t width, std::uint64_t height,
                     const ImageLimits& limits);

}  // namespace zt::platform::texture_decoders
