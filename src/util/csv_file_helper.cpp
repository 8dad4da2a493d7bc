#include "util/csv_file_helper.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "util/errors.hpp"
#include "util/file_ops.hpp"

namespace zt::util {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string Field(const std::string& cell) {
  std::string text;
  text.reserve(cell.size());
  for (char c : cell) {
    text += c;
    if (c == '"') text += '"';
  }
  if (text.find_first_of(",\"\r\n") != std::string::npos) return '"' + text + '"';
  return text;
}

std::string Joined(const std::vector<std::string>& parts, bool asFields) {
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) line += ',';
    line += asFields ? Field(parts[i]) : parts[i];
  }
  return line;
}

// Lines as a text reader gives them: a final line end opens no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> SplitAtCommas(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.emplace_back(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

void CSVFileHelper::SaveCSV(const DataTable& dt, const std::filesystem::path& fullPath) {
  std::string text(kBom);
  text += Joined(dt.Columns(), false) + '\n';
  for (std::size_t row = 0; row < dt.RowCount(); ++row) text += Joined(dt.Row(row), true) + '\n';
  WriteWholeFile(fullPath, AsBytes(text));
}

DataTable CSVFileHelper::OpenCSV(const std::filesystem::path& filePath) {
  const Bytes bytes = ReadFileBytes(filePath);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  const std::vector<std::string_view> lines = Lines(text);
  DataTable table;
  if (lines.empty()) return table;
  for (std::string& name : SplitAtCommas(lines[0])) table.AddColumn(std::move(name));
  const std::size_t columns = table.Columns().size();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = SplitAtCommas(lines[i]);
    if (fields.size() < columns)
      throw DataFormatError(filePath.string() + " line " + std::to_string(i + 1) + ": " +
                            std::to_string(fields.size()) + " fields for " + std::to_string(columns) +
                            " columns");
    fields.resize(columns);
    table.AddRow(std::move(fields));
  }
  table.SetDefaultSort(0, false);
  return table;
}

}  // namespace zt::util
