#pragma once
// The emoji images rich text shows in place of code points: one process-wide table from code
// point to the package image (its item URL and natural size). Every rich text field reads this
// one table, so what is added or cleared later is seen by all of them.
#include <cstdint>
#include <map>
#include <string>

namespace zt::platform {

struct Emoji {
  std::string url;
  float width = 0;
  float height = 0;
  bool operator==(const Emoji&) const = default;
};

using EmojiTable = std::map<std::uint32_t, Emoji>;

// The one table; emptied, never replaced.
EmojiTable& SharedEmojiTable();

}  // namespace zt::platform
