#pragma once
// Content versions: three dot-separated numbers (main, sub, fix), compared number by number.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::update {

// A version text with fewer than three dot-separated parts, or a part that is not a number.
class InvalidVersionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Version {
 public:
  static constexpr std::string_view VersionFileName = "version.txt";
  static constexpr std::string_view VersionListFileName = "version_list";
  static constexpr std::string_view TransferedVersionFileName = "transfered_version.txt";

  // The text without surrounding white space; "0.0.0" for an empty version.
  std::string String = "0.0.0";
  std::int32_t Main = 0;
  std::int32_t Sub = 0;
  std::int32_t Fix = 0;

  Version() = default;
  // Absent or empty: "0.0.0". Otherwise parts 1 to 3 of the text split at "." are the numbers
  // (an empty part is 0, blanks around a number are allowed); further parts are ignored but
  // stay in String. Throws InvalidVersionError for a malformed text; nothing is half-filled.
  explicit Version(std::optional<std::string_view> text);

  bool isZero() const { return Main == 0 && Sub == 0 && Fix == 0; }
  // "version_list_" + String: the name of the remote version list.
  std::string GetVersionFileName() const;

  // The installed version: "version.txt" through the resource manager's file read (the
  // document copy first while documents override the package, else the package's).
  static std::shared_ptr<Version> GetLocalVersion();
  // The package's "version.txt".
  static std::shared_ptr<Version> GetInAppVersion();

  // By Main, then Sub, then Fix; the texts are not compared.
  friend bool operator==(const Version& a, const Version& b) {
    return a.Main == b.Main && a.Sub == b.Sub && a.Fix == b.Fix;
  }
  friend bool operator<(const Version& a, const Version& b);
  friend bool operator>(const Version& a, const Version& b) { return b < a; }
  friend bool operator<=(const Version& a, const Version& b) { return a < b || a == b; }
  friend bool operator>=(const Version& a, const Version& b) { return a > b || a == b; }
};

}  // namespace zt::update
