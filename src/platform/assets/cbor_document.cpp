/*
 * Parses CBOR into a json value while limiting how deeply containers nest. The library's reader
 * sends events to DepthLimitedBuilder, which counts open containers and forwards the events to the
 * library's own builder. When the handler returns false the reader stops and unwinds, and library
 * errors leave as BundleFormatError.
 */
#include "platform/assets/cbor_document.hpp"

#include "platform/assets/payload_codec.hpp"

namespace zt::platform {
namespace {

using nlohmann::json;

// Builds the document through the library's own builder and refuses to go deeper than the limit.
class DepthLimitedBuilder {
 public:
  // `result` is filled by reference and must outlive the builder. `true` lets the library report
  // damaged input by throwing, which ReadCbor catches.
  explicit DepthLimitedBuilder(json& result) : builder_(result, true) {}

  bool null() { return builder_.null(); }
  bool boolean(bool v) { return builder_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return builder_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return builder_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return builder_.number_float(v, s); }
  bool string(json::string_t& v) { return builder_.string(v); }
  bool binary(json::binary_t& v) { return builder_.binary(v); }
  bool key(json::string_t& v) { return builder_.key(v); }
  // Enter comes first, so a container over the limit is refused before it is built.
  bool start_object(std::size_t n) { return Enter() && builder_.start_object(n); }
  bool end_object() { return Leave() && builder_.end_object(); }
  bool start_array(std::size_t n) { return Enter() && builder_.start_array(n); }
  bool end_array() { return Leave() && builder_.end_array(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    return builder_.parse_error(at, token, e);
  }

  bool TooDeep() const { return tooDeep_; }

 private:
  bool Enter() {
    // The outermost container is level 1, so 1024 nested levels pass and the 1025th is refused.
    if (++depth_ <= kMaxCborDepth) return true;
    tooDeep_ = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> builder_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

json ReadCbor(std::string_view bytes) {
  json result;
  DepthLimitedBuilder builder(result);
  try {
    // The parse is strict by default: bytes left after the document are an error too.
    if (!json::sax_parse(bytes.begin(), bytes.end(), &builder, json::input_format_t::cbor)) {
      throw BundleFormatError(builder.TooDeep() ? "document nested too deeply" : "damaged document");
    }
  } catch (const json::exception& e) {
    throw BundleFormatError(e.what());
  }
  return result;
}

}  // namespace zt::platform
