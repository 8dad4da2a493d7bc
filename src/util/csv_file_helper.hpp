#pragma once
// Build-time tables as comma-separated UTF-8 text. Writing quotes the cells that need it; reading
// splits every line at every comma and does not interpret quotes, so a quoted comma written by
// SaveCSV comes back as two fields (as the content tools have always read these files).
#include <filesystem>

#include "util/data_table.hpp"

namespace zt::util {

class CSVFileHelper {
 public:
  // Creates the folder, then replaces the file atomically with: the byte-order mark, the column
  // names joined by "," (as they are), and one line per row in row order, each cell with its
  // double quotes doubled and wrapped in quotes when it holds a comma, quote, CR or LF. Lines
  // end with "\n".
  static void SaveCSV(const DataTable& dt, const std::filesystem::path& fullPath);
  // The first line gives the columns, each further line a row of its first fields; lines end at
  // "\n", "\r\n" or "\r", and a leading byte-order mark is skipped. A line with fewer fields than
  // columns is a DataFormatError naming it; a missing file a FileNotFoundError. When the file
  // had any line, the default view is sorted by the first column, ascending.
  static DataTable OpenCSV(const std::filesystem::path& filePath);
};

}  // namespace zt::util
