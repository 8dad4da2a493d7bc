/*
 * Answers loading-view texts by id from a table that is parsed on first use and then kept in the
 * static tips. GetTip calls Load while tips is unset, finds the row by id, turns the device
 * language into a column code and returns that column. A lookup that finds no row or no column
 * returns the id.
 */
#include "update/loading/loading_tips.hpp"

#include <nlohmann/json.hpp>

#include "platform/ui/builtin_resources.hpp"
#include "util/device_util.hpp"

namespace zt::update {

// Several engine names may share one code: both "Chinese" and "ChineseSimplified" read the "cn"
// column.
const std::map<std::string, std::string, std::less<>>& LoadingTip::languages() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"Chinese", "cn"},  {"ChineseSimplified", "cn"},
      {"English", "en"},  {"ChineseTraditional", "tw"},
      {"French", "fr"},   {"German", "gr"},
      {"Russian", "ru"},  {"Portuguese", "pt"},
      {"Japanese", "jp"}, {"Arabic", "ar"},
      {"Unknown", "en"},
  };
  return table;
}

namespace {

[[noreturn]] void Broken(const std::string& why) {
  throw LoadingTipsError(std::string(LoadingTip::kResourceName) + ": " + why);
}

}  // namespace

void LoadingTip::Load() {
  // Empty before the read: a broken resource raises once, then every lookup answers its id.
  tips.emplace();
  std::optional<std::string> text = platform::BuiltinResources::LoadText(kResourceName);
  if (!text) Broken("the built-in resource is missing");
  nlohmann::json rows;
  try {
    rows = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Broken(std::string("not JSON: ") + e.what());
  }
  if (!rows.is_array()) Broken("not a JSON array");
  // Rows gather in a local table, so a bad row halfway through leaves no partial table in tips.
  std::map<std::string, Row, std::less<>> table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& row = rows[i];
    const std::string where = "row " + std::to_string(i);
    if (!row.is_object()) Broken(where + " is not an object");
    Row texts;
    for (const auto& [key, value] : row.items()) {
      if (value.is_null()) continue;  // no text in that language
      if (!value.is_string()) Broken(where + " key \"" + key + "\" is not a text");
      texts.emplace(key, value.get<std::string>());
    }
    auto id = texts.find("id");
    if (id == texts.end()) Broken(where + " has no \"id\"");
    // id points into texts; its string is copied as the key before the move assignment empties
    // texts.
    table[id->second] = std::move(texts);  // a later row of the same id replaces an earlier one
  }
  tips = std::move(table);
}

std::string LoadingTip::GetTip(std::string_view id) {
  if (!tips) Load();
  auto row = tips->find(id);
  if (row == tips->end()) return std::string(id);
  auto language = languages().find(util::DeviceUtil::GetLocalLanguage());
  // Only an unlisted language falls back to "en"; a German device with a row lacking "gr" gets the
  // id.
  const std::string code = language == languages().end() ? "en" : language->second;
  auto text = row->second.find(code);
  return text == row->second.end() ? std::string(id) : text->second;
}

void LoadingTip::ResetForTests() {
  tips.reset();
}

}  // namespace zt::update
