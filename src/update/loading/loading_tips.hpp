#pragma once
// The short localised texts of the loading view (its lower line and the failure dialog), looked up
// by id in the device's language. The table is the built-in resource "configI18nLoadingtips": a
// JSON array of objects of texts, each with an "id" and one text per language code. Main thread
// only.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::update {

// The tips resource is missing or malformed: a broken application package. The message names the
// resource.
class LoadingTipsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of the resource as a record (kept for scripts and tools; the lookup reads rows as maps).
struct Tip {
  std::string id, cn, en, tw, fr, gr, ru, pt;
};

class LoadingTip {
 public:
  static constexpr std::string_view kResourceName = "configI18nLoadingtips";

  // The engine's system-language name to the resource's language code ("German" is "gr").
  static const std::map<std::string, std::string, std::less<>>& languages();

  // The tip for `id` in the device language (a language not in the table reads "en"), or `id`
  // itself when there is no row for it or the row has no text in that language. The first call
  // reads the resource; if that fails it raises LoadingTipsError and every later call answers
  // the id, as the table stays empty.
  static std::string GetTip(std::string_view id);

  // Forgets the table, so the next lookup reads the resource again.
  static void ResetForTests();

 private:
  using Row = std::map<std::string, std::string, std::less<>>;
  static inline std::optional<std::map<std::string, Row, std::less<>>> tips;
  static void Load();
};

}  // namespace zt::update
