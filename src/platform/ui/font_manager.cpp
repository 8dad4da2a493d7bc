/*
 * Maps aliases to shared fonts in a process-wide list that keeps registration order. Lookups scan
 * the list, and a font handed out stays alive for its holder after it is replaced or removed here.
 */
#include "platform/ui/font_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

struct Entry {
  std::string alias;
  std::shared_ptr<BaseFont> font;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

// The iterator points into the shared vector, so use it before the registry changes.
auto FindAlias(std::string_view alias) {
  auto& entries = Registry();
  return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.alias == alias; });
}

}  // namespace

void FontManager::RegisterFont(std::shared_ptr<BaseFont> font, std::string alias) {
  if (!font) throw std::invalid_argument("FontManager.RegisterFont: font is null");
  // Must come before the moves below, which empty both alias and font.
  Trace().Record("ui", "FontManager.RegisterFont", alias + "=" + font->Name());
  if (auto it = FindAlias(alias); it != Registry().end()) {
    // Replacing keeps the alias at its old place in the order.
    it->font = std::move(font);
  } else {
    Registry().push_back({std::move(alias), std::move(font)});
  }
}

void FontManager::UnregisterFont(std::string_view alias) {
  // An unknown alias is ignored.
  if (auto it = FindAlias(alias); it != Registry().end()) Registry().erase(it);
}

std::shared_ptr<BaseFont> FontManager::GetFont(std::string_view alias) {
  auto it = FindAlias(alias);
  return it == Registry().end() ? nullptr : it->font;
}

std::vector<std::string> FontManager::Aliases() {
  std::vector<std::string> out;
  for (const auto& e : Registry()) out.push_back(e.alias);
  return out;
}

void FontManager::Clear() {
  Registry().clear();
}

}  // namespace zt::platform
