/*
 * Turns a version list into entries with a name index and refuses bad input by exception. A
 * downloaded body goes through DecompressVersionList, whose text ParseVersionList cuts into lines
 * and fields, checking name and size before an entry is stored; Find then looks entries up. The
 * cutting works on views into the caller's text, but the stored entries own their strings, so a
 * parsed list may outlive that text.
 */
#include "update/versions/file_version.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "logging/log.hpp"
#include "util/errors.hpp"
#include "util/gzip.hpp"

namespace zt::update {
namespace {

// Always returns at least one part, as n separators give n + 1 parts: "a=b=" yields "a", "b" and
// an empty part. ParseVersionList relies on this when it reads fields[0] of a short line.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::int64_t ParseSize(std::string_view field, std::string_view name) {
  std::string_view digits = Trim(field);
  if (digits.empty()) return 0;
  // from_chars takes no leading plus, so it is removed first. The end check then refuses trailing
  // text such as "12x", while the carriage return of a CRLF line has already been trimmed.
  if (digits.front() == '+') digits.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 0)
    throw VersionListError("version list: bad size of " + std::string(name) + ": " + std::string(field));
  return value;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past 0x10FFFF. The bytes E0 80 AF, for
    // example, decode to 0x2F, a "/" written in three bytes, and fall below 0x800.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

// The pointer refers into entries and holds only until that vector is changed.
const FileVersion* ParsedVersionList::Find(std::string_view name) const {
  auto it = index.find(name);
  return it == index.end() ? nullptr : &entries[it->second];
}

bool IsPlainRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\') return false;
  }
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  // Split turns a doubled or trailing slash into an empty segment, so "a//b" and "a/" fail here as
  // "a/../b" does.
  for (std::string_view segment : Split(name, '/')) {
    if (segment.empty() || segment == "." || segment == "..") return false;
  }
  return true;
}

ParsedVersionList ParseVersionList(std::string_view hostUrl, std::string_view text) {
  if (!IsUtf8(text)) throw VersionListError("version list: text is not UTF-8");
  ParsedVersionList list;
  for (std::string_view line : Split(text, '\n')) {
    std::vector<std::string_view> fields = Split(line, '=');
    if (fields.size() != 3) {
      if (!line.empty()) logging::Log::Info("Invalid file info: " + std::string(fields[0]));
      continue;
    }
    std::string name(fields[0]);
    if (!IsPlainRelativePath(name)) throw VersionListError("version list: unsafe file name: " + name);
    if (list.index.contains(name)) throw VersionListError("version list: file named twice: " + name);
    FileVersion file;
    file.Url = std::string(hostUrl) + "/" + name;
    file.MD5 = std::string(fields[1]);
    file.Size = ParseSize(fields[2], name);
    file.Name = name;
    // The index is filled before the entry is appended because size() is then the position it will
    // take, 0 for the first.
    list.index.emplace(name, list.entries.size());
    list.entries.push_back(std::move(file));
  }
  return list;
}

// Both decompression errors become VersionListError, the one type syncRemote catches in order to
// retry.
std::string DecompressVersionList(util::ByteView body, std::size_t limit) {
  util::Bytes text;
  try {
    text = util::GzipDecompress(body, limit);
  } catch (const util::OutputLimitError&) {
    throw VersionListError("version list: larger than " + std::to_string(limit) + " bytes");
  } catch (const util::DataFormatError& e) {
    throw VersionListError(std::string("version list: not gzip: ") + e.what());
  }
  std::string result(text.begin(), text.end());
  if (!IsUtf8(result)) throw VersionListError("version list: text is not UTF-8");
  return result;
}

bool SameMd5(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace zt::update
