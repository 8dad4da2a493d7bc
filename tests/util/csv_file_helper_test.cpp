// Build-time tables: the data table and its default view, and comma-separated files written with
// quoting and read back split at every comma.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.hpp"
#include "util/csv_file_helper.hpp"
#include "util/errors.hpp"

namespace zt::util {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Order = std::vector<std::size_t>;

// Reads the rows in stored order, not in the order of the default view.
Rows RowsOf(const DataTable& t) {
  Rows rows;
  for (std::size_t i = 0; i < t.RowCount(); ++i) rows.push_back(t.Row(i));
  return rows;
}

// Columns go in first, because AddRow refuses a row whose number of cells does not match them.
DataTable Table(const std::vector<std::string>& columns, const Rows& rows) {
  DataTable t;
  for (const auto& c : columns) t.AddColumn(c);
  for (const auto& r : rows) t.AddRow(r);
  return t;
}

using CsvFileHelperTest = testing::EngineTest;

TEST(DataTableTest, TheDefaultViewOrdersRowsWithoutMovingThem) {
  // The view is a list of row indices. Sorted by id without regard to case, the keys b, A, a, B, c
  // give 1, 2 for the two a's, then 0, 3 for the two b's, then 4.
  DataTable t = Table({"id", "v"}, {{"b", "1"}, {"A", "2"}, {"a", "3"}, {"B", "4"}, {"c", "5"}});
  EXPECT_EQ(t.DefaultViewOrder(), (Order{0, 1, 2, 3, 4})) << "no sort: row order";
  // Descending order is not the ascending one reversed: equal keys keep their row order, so the
  // result is 4, 0, 3, 1, 2 and not 4, 3, 0, 2, 1.
  struct Case {
    const char* sort;
    Order order;
  } cases[] = {
      {"id asc", {1, 2, 0, 3, 4}},  // case ignored, equal keys in row order
      {"id ASC", {1, 2, 0, 3, 4}},  {"id", {1, 2, 0, 3, 4}},
      {"id desc", {4, 0, 3, 1, 2}}, {"v desc", {4, 3, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    t.SetDefaultSort(c.sort);
    EXPECT_EQ(t.DefaultViewOrder(), c.order) << c.sort;
    EXPECT_EQ(t.DefaultSort(), c.sort);
  }
  EXPECT_EQ(t.Cell(0, "id"), "b") << "the rows keep their order";
  t.SetDefaultSort("id asc");
  t.AddRow({"0", "6"});
  // The new row has index 5, and its key "0" sorts before the letters. The order is worked out
  // from the current rows, not fixed when the sort is set.
  EXPECT_EQ(t.DefaultViewOrder().front(), 5u) << "the view follows rows added later";

  EXPECT_THROW(t.SetDefaultSort("nope asc"), std::invalid_argument);
  EXPECT_EQ(t.DefaultSort(), "id asc") << "a refused sort changes nothing";
  EXPECT_THROW(t.AddColumn("id"), std::invalid_argument);
  EXPECT_THROW(t.AddRow({"x"}), std::invalid_argument);
  EXPECT_THROW(t.Cell(0, "nope"), std::out_of_range);
}

TEST_F(CsvFileHelperTest, SavingWritesTheMarkTheHeaderAsItIsAndQuotesCellsThatNeedIt) {
  // Each cell tests one reason for quoting: a comma, a quote, a line feed and a carriage return.
  // The header gets no quotes even with a comma in it, so "note,x" would read back as two columns.
  const DataTable t = Table({"name", "note,x"}, {{"a, b", "x\"y"}, {"plain", "line\nbreak"}, {"cr\r", ""}});
  const auto path = temp() / "deep/folder/out.csv";
  // Neither deep nor folder exists yet; saving has to create them.
  CSVFileHelper::SaveCSV(t, path);
  EXPECT_EQ(temp().Read("deep/folder/out.csv"),
            "\xEF\xBB\xBFname,note,x\n\"a, b\",\"x\"\"y\"\nplain,\"line\nbreak\"\n\"cr\r\",\n");

  // Read back, quotes are not interpreted: the quoted comma splits the field.
  const DataTable back =
      CSVFileHelper::OpenCSV(temp().Write("one.csv", "\xEF\xBB\xBFname,note\n\"a, b\",\"x\"\"y\"\n"));
  EXPECT_EQ(back.Columns(), (std::vector<std::string>{"name", "note"}));
  // The line splits into three fields at its commas: "a with its opening quote, then b with its
  // closing one, then the second cell. With two columns the third field is dropped.
  EXPECT_EQ(RowsOf(back), (Rows{{"\"a", " b\""}}));
}

TEST_F(CsvFileHelperTest, ReadingTakesEveryLineEndAndSortsTheViewByTheFirstColumn) {
  // The last text has no final line end and the other two do. All three give two rows, so a final
  // line end adds no empty row.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"lf", "k,v\nb,1\nA,2,extra\n"},
      {"crlf", "\xEF\xBB\xBFk,v\r\nb,1\r\nA,2,extra\r\n"},
      {"cr", "k,v\rb,1\rA,2,extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataTable t = CSVFileHelper::OpenCSV(temp().Write(std::string(c.name) + ".csv", c.text));
    EXPECT_EQ(t.Columns(), (std::vector<std::string>{"k", "v"}));
    EXPECT_EQ(RowsOf(t), (Rows{{"b", "1"}, {"A", "2"}})) << "extra fields are dropped";
    EXPECT_EQ(t.DefaultSort(), "k asc");
    // Ignoring case, A in row 1 comes before b in row 0, while the rows themselves stay in file
    // order.
    EXPECT_EQ(t.DefaultViewOrder(), (Order{1, 0}));
  }
  const DataTable spaced = CSVFileHelper::OpenCSV(temp().Write("spaced.csv", " k ,v\nb,1\na,2\n"));
  EXPECT_EQ(spaced.DefaultViewOrder(), (Order{1, 0})) << "a first column with spaces still sorts";
  // The file holds nothing but the UTF-8 byte order mark, which must not be taken for a column
  // name.
  const DataTable empty = CSVFileHelper::OpenCSV(temp().Write("empty.csv", "\xEF\xBB\xBF"));
  EXPECT_TRUE(empty.Columns().empty());
  EXPECT_EQ(empty.DefaultSort(), "") << "no line, no sort";
  const DataTable gap = CSVFileHelper::OpenCSV(temp().Write("gap.csv", "k\n\nb\n"));
  EXPECT_EQ(RowsOf(gap), (Rows{{""}, {"b"}})) << "an empty line is a row of one empty field";
}

TEST_F(CsvFileHelperTest, AShortLineOrAMissingFileIsAnError) {
  try {
    CSVFileHelper::OpenCSV(temp().Write("short.csv", "a,b,c\n1,2,3\n1,2\n"));
    ADD_FAILURE() << "no error";
  } catch (const DataFormatError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("line 3"));
  }
  EXPECT_THROW(CSVFileHelper::OpenCSV(temp() / "missing.csv"), FileNotFoundError);
}

}  // namespace
}  // namespace zt::util
