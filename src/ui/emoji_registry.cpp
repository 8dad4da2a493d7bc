/*
 * Holds the one shared emoji table and empties it in place, so references from GetEmoji() stay
 * valid.
 */
#include "ui/emoji_registry.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::ui {

EmojiMgr& EmojiMgr::getInstance() {
  static EmojiMgr instance;
  return instance;
}

void EmojiMgr::ClearAll() {
  platform::Trace().Record("ui", "EmojiMgr.ClearAll");
  _emoji.clear();
}

}  // namespace zt::ui
