#include "util/data_table.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zt::util {
namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithFolded(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) { return Folded(a) == b; });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

void DataTable::AddColumn(std::string name) {
  if (ColumnIndex(name))
    throw std::invalid_argument("A column named '" + name + "' already belongs to this table");
  columns_.push_back(std::move(name));
  for (auto& row : rows_) row.emplace_back();
}

std::optional<std::size_t> DataTable::ColumnIndex(std::string_view name) const {
  auto it = std::find(columns_.begin(), columns_.end(), name);
  if (it == columns_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns_.begin());
}

void DataTable::AddRow(std::vector<std::string> cells) {
  if (cells.size() != columns_.size())
    throw std::invalid_argument("a row needs " + std::to_string(columns_.size()) + " cells, got " +
                                std::to_string(cells.size()));
  rows_.push_back(std::move(cells));
}

const std::string& DataTable::Cell(std::size_t row, std::string_view column) const {
  const auto index = ColumnIndex(column);
  if (!index) throw std::out_of_range("no column named '" + std::string(column) + "'");
  return rows_.at(row).at(*index);
}

void DataTable::SetDefaultSort(std::string sort) {
  std::string_view name = Trimmed(sort);
  bool descending = false;
  if (EndsWithFolded(name, " desc")) {
    descending = true;
    name.remove_suffix(5);
  } else if (EndsWithFolded(name, " asc")) {
    name.remove_suffix(4);
  }
  name = Trimmed(name);
  std::size_t column = 0;
  if (!name.empty()) {
    const auto index = ColumnIndex(name);
    if (!index) throw std::invalid_argument("Cannot find column " + std::string(name) + ".");
    column = *index;
  }
  sortColumn_ = column;
  descending_ = descending;
  sort_ = std::move(sort);
}

void DataTable::SetDefaultSort(std::size_t column, bool descending) {
  sort_ = columns_.at(column) + (descending ? " desc" : " asc");
  sortColumn_ = column;
  descending_ = descending;
}

std::vector<std::size_t> DataTable::DefaultViewOrder() const {
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (Trimmed(sort_).empty() || columns_.empty()) return order;
  const auto less = [this](std::size_t a, std::size_t b) {
    const std::string& x = rows_[a][sortColumn_];
    const std::string& y = rows_[b][sortColumn_];
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(Folded(p)) < static_cast<unsigned char>(Folded(q));
    });
  };
  if (descending_) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(b, a); });
  } else {
    std::stable_sort(order.begin(), order.end(), less);
  }
  return order;
}

}  // namespace zt::util
