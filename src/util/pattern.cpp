#include "util/pattern.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace zt::util {

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (length < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

struct Pattern::Compiled {
  pcre2_code* code = nullptr;
  ~Compiled() { pcre2_code_free(code); }
};

Pattern::Pattern(std::string_view pattern) : compiled_(std::make_unique<Compiled>()) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                  PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
  if (compiled_->code == nullptr)
    throw std::invalid_argument("Invalid pattern '" + std::string(pattern) + "' at offset " +
                                std::to_string(offset) + ": " + ErrorText(error));
}

Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

std::size_t Pattern::GroupCount() const {
  std::uint32_t count = 0;
  pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &count);
  return count;
}

std::optional<PatternMatch> Pattern::Find(std::string_view subject, std::size_t start) const {
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(compiled_->code, nullptr), &pcre2_match_data_free);
  if (!data) throw std::bad_alloc();
  const int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                             start, 0, data.get(), nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (rc < 0) throw std::runtime_error("Pattern match failed: " + ErrorText(rc));
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  PatternMatch match{ovector[0], ovector[1], {}};
  const std::size_t groups = GroupCount();
  for (std::size_t i = 1; i <= groups; ++i) {
    const PCRE2_SIZE from = ovector[2 * i];
    const PCRE2_SIZE to = ovector[2 * i + 1];
    match.groups.push_back(from == PCRE2_UNSET ? std::string()
                                               : std::string(subject.substr(from, to - from)));
  }
  return match;
}

std::vector<PatternMatch> Pattern::FindAll(std::string_view subject) const {
  std::vector<PatternMatch> matches;
  std::size_t start = 0;
  while (start <= subject.size()) {
    auto match = Find(subject, start);
    if (!match) break;
    start = match->end;
    if (match->end == match->begin) {
      // An empty match moves on by one character, not into the middle of one.
      if (start == subject.size()) {
        matches.push_back(std::move(*match));
        break;
      }
      ++start;
      while (start < subject.size() && (static_cast<unsigned char>(subject[start]) & 0xC0) == 0x80) ++start;
    }
    matches.push_back(std::move(*match));
  }
  return matches;
}

}  // namespace zt::util
