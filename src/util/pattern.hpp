#pragma once
// Regular expressions for the framework's text rules: PCRE2 with UTF and Unicode properties, so
// "\d" takes every decimal digit and "$" also matches before a final line feed.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::util {

// One match: the whole match's place and each capture group's text (empty when it took no part).
struct PatternMatch {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<std::string> groups;
};

class Pattern {
 public:
  // A pattern PCRE2 refuses raises std::invalid_argument with PCRE2's message and the offset.
  explicit Pattern(std::string_view pattern);
  ~Pattern();
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;

  std::size_t GroupCount() const;
  // The first match at or after `start`, or none.
  std::optional<PatternMatch> Find(std::string_view subject, std::size_t start = 0) const;
  // Every match from the start, none overlapping.
  std::vector<PatternMatch> FindAll(std::string_view subject) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace zt::util
