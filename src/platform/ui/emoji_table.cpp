/*
 * Holds the shared emoji table, built empty on first call.
 */
#include "platform/ui/emoji_table.hpp"

namespace zt::platform {

EmojiTable& SharedEmojiTable() {
  static EmojiTable table;
  return table;
}

}  // namespace zt::platform
