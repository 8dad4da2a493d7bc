#pragma once
// A small in-memory table of named text columns and rows, with a default view that orders the
// rows by a sort expression ("name asc" / "name desc") without reordering the rows themselves.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::util {

class DataTable {
 public:
  // A new last column; std::invalid_argument when the name is taken (names are exact).
  void AddColumn(std::string name);
  const std::vector<std::string>& Columns() const { return columns_; }
  std::optional<std::size_t> ColumnIndex(std::string_view name) const;

  // A new last row of one text per column (std::invalid_argument for another count).
  void AddRow(std::vector<std::string> cells);
  std::size_t RowCount() const { return rows_.size(); }
  const std::vector<std::string>& Row(std::size_t row) const { return rows_.at(row); }
  // The cell of `row` in the named column; std::out_of_range for a bad row or column.
  const std::string& Cell(std::size_t row, std::string_view column) const;

  // The default view's sort expression: a column name, optionally followed by " asc" or " desc"
  // (any case); "" keeps the row order. An unknown column is std::invalid_argument.
  void SetDefaultSort(std::string sort);
  // The same by column index (a name with spaces around it stays usable); the expression reads
  // "<name> asc" or "<name> desc".
  void SetDefaultSort(std::size_t column, bool descending);
  const std::string& DefaultSort() const { return sort_; }
  // Row indices in the default view's order: by the sort column's texts ignoring ASCII case,
  // rows with equal keys in row order. Follows rows added after the sort was set.
  std::vector<std::size_t> DefaultViewOrder() const;

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::string sort_;
  std::size_t sortColumn_ = 0;
  bool descending_ = false;
};

}  // namespace zt::util
