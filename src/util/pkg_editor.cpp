#include "util/pkg_editor.hpp"

#include <filesystem>
#include <optional>
#include <utility>

#include "util/file_ops.hpp"
#include "util/json_reading.hpp"

namespace zt::util {
namespace {

std::optional<PkgEditor::Conf>& result() {
  static std::optional<PkgEditor::Conf> conf;
  return conf;
}

std::string Text(const nlohmann::json& item, const std::string& key, const char* field) {
  auto it = item.find(field);
  if (it == item.end()) return "";
  if (!it->is_string())
    throw JsonError(std::string(PkgEditor::kConfPath) + ": " + key + "." + field + " must be a text, got " +
                    DescribeJson(*it));
  return it->get<std::string>();
}

PkgEditor::Conf Parsed(const nlohmann::json& document) {
  if (!document.is_object())
    throw JsonError(std::string(PkgEditor::kConfPath) + " must hold an object, got " +
                    DescribeJson(document));
  PkgEditor::Conf conf;
  for (const auto& [key, item] : document.items()) {
    if (!item.is_object())
      throw JsonError(std::string(PkgEditor::kConfPath) + ": " + key + " must be an object, got " +
                      DescribeJson(item));
    conf[key] = PkgEditor::JsonItem{
        Text(item, key, "identifier"), Text(item, key, "productName"), Text(item, key, "manifestPath"),
        Text(item, key, "gradlePath"), Text(item, key, "stringsPath"), Text(item, key, "configPath"),
        Text(item, key, "sdkPath"),
    };
  }
  return conf;
}

}  // namespace

const PkgEditor::Conf& PkgEditor::GetConf() {
  if (!result()) result() = Parsed(ParseJson(ReadFileText(std::filesystem::current_path() / kConfPath)));
  return *result();
}

void PkgEditor::ResetConf() {
  result().reset();
}

}  // namespace zt::util
