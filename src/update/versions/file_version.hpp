#pragma once
// One entry of a content version list, and the list format: gzip of UTF-8 lines
// "name=md5=size". Lists come from a download host, so a list whose names could leave the
// content root, that names a file twice, or that is not UTF-8 is refused whole.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/bytes.hpp"

namespace zt::update {

struct FileVersion {
  std::string Name;       // relative to the content root, "/" separators; the key of the entry
  std::string Url;        // version folder URL + "/" + Name
  std::string MD5;        // 32 hexadecimal digits
  std::int64_t Size = 0;  // for progress only
  std::int32_t Priority = 0;
};

// A list refused as a whole (bad name, duplicate, not UTF-8, not gzip, too large).
class VersionListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entries of a list in the order of its lines, with a lookup by name.
struct ParsedVersionList {
  std::vector<FileVersion> entries;
  std::map<std::string, std::size_t, std::less<>> index;  // name -> position in entries

  const FileVersion* Find(std::string_view name) const;
};

// True for a plain relative path: not empty, no leading "/", no empty, "." or ".." segment, no
// backslash, no drive letter, no control character.
bool IsPlainRelativePath(std::string_view name);

// Reads the decompressed text. Lines without exactly three "=" fields are skipped (an empty one
// silently, others logged "Invalid file info: <first field>"). Throws VersionListError.
ParsedVersionList ParseVersionList(std::string_view hostUrl, std::string_view text);

// Gunzips a downloaded list body and checks it is UTF-8; at most `limit` bytes of text.
// Throws VersionListError.
std::string DecompressVersionList(util::ByteView body, std::size_t limit);

// MD5 texts are compared ignoring case.
bool SameMd5(std::string_view a, std::string_view b);

}  // namespace zt::update
