/*
 * Holds the current string table in one static slot, which Set and Clear replace whole and
 * Translate reads.
 */
#include "platform/ui/strings_source.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

StringTable& Slot() {
  static StringTable table;
  return table;
}

}  // namespace

void StringsSource::Set(StringTable table) {
  Trace().Record("ui", "UIPackage.SetStringsSource", std::to_string(table.Size()));
  Slot() = std::move(table);
}

const StringTable& StringsSource::Current() {
  return Slot();
}

void StringsSource::Clear() {
  Slot() = StringTable();
}

std::string StringsSource::Translate(std::string_view key, std::string_view fallback) {
  auto text = Slot().Get(key);
  // A key stored with an empty text counts as found: the result is empty, not the fallback.
  return text ? *text : std::string(fallback);
}

}  // namespace zt::platform
