/*
 * Converts the map's regions to JSON text and back. Decoding limits the depth while it parses,
 * checks the document's type and then builds both lists through templates shared by continents and
 * countries. Errors of the JSON library leave it as std::invalid_argument, so a caller has one
 * type to catch. Encoding writes the same keys that decoding requires.
 */
#include "worldmap/map_data.hpp"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace zt::worldmap {
namespace {

using nlohmann::json;

// The document is at most four levels deep; anything deeper is refused while parsing.
constexpr int kMaxDepth = 8;

// A whole 32-bit number; a stored fraction or a number past the range is refused, not cast.
int IntFrom(const json& value) {
  if (!value.is_number_integer()) throw std::invalid_argument("map data: a whole number was expected");
  // Each value is read in the signedness it is stored in. Read as signed, 18446744073709551615
  // would turn into -1 and pass the check.
  const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                                               : std::in_range<int>(value.get<std::int64_t>());
  if (!fits) throw std::invalid_argument("map data: " + value.dump() + " is past the 32-bit range");
  return static_cast<int>(value.get<std::int64_t>());
}

std::vector<int> IntsFrom(const json& list) {
  if (!list.is_array()) throw std::invalid_argument("map data: a list of whole numbers was expected");
  std::vector<int> ints;
  ints.reserve(list.size());
  for (const auto& value : list) ints.push_back(IntFrom(value));
  return ints;
}

template <class Region>
json RegionDoc(const Region& r) {
  json doc = {{"Id", r.Id}, {"Name", r.Name}, {"color", r.color}, {"OwnPoint", r.OwnPoint}};
  // Continents have a CountryId list and countries have none, so the member's presence decides
  // whether the key is written; RegionFrom makes the same choice when reading.
  if constexpr (requires { r.CountryId; }) doc["CountryId"] = r.CountryId;
  return doc;
}

template <class Region>
Region RegionFrom(const json& doc) {
  Region r;
  r.Id = IntFrom(doc.at("Id"));
  r.Name = doc.at("Name").get<std::string>();
  r.color = doc.at("color").get<Colour>();
  r.OwnPoint = IntsFrom(doc.at("OwnPoint"));
  if constexpr (requires { r.CountryId; }) r.CountryId = IntsFrom(doc.at("CountryId"));
  return r;
}

template <class Region>
std::vector<Region> ListFrom(const json& doc, const char* key) {
  std::vector<Region> list;
  // A missing key makes at() throw a JSON exception, which DecodeMapData translates.
  for (const auto& item : doc.at(key)) list.push_back(RegionFrom<Region>(item));
  return list;
}

}  // namespace

MapData DecodeMapData(std::string_view text) {
  const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t, json&) {
    // This exception is not a json::exception, so it passes the catch below with its text
    // unchanged.
    if (depth > kMaxDepth) throw std::invalid_argument("map data nested too deeply");
    return true;
  };
  try {
    const json doc = json::parse(text.begin(), text.end(), depthLimit);
    // The object test has to come first, since value() throws on anything but an object.
    if (!doc.is_object() || doc.value("type", std::string()) != "MapData")
      throw std::invalid_argument("not a MapData document");
    return {ListFrom<ConinentInfo>(doc, "coninentInfoList"), ListFrom<Country>(doc, "countryInfoList")};
  } catch (const json::exception& e) {
    throw std::invalid_argument(std::string("map data: ") + e.what());
  }
}

std::string EncodeMapData(const MapData& data) {
  // Starting from arrays makes an empty list come out as [], where a default json would be written
  // as null.
  json continents = json::array(), countries = json::array();
  for (const auto& c : data.coninentInfoList) continents.push_back(RegionDoc(c));
  for (const auto& c : data.countryInfoList) countries.push_back(RegionDoc(c));
  return json{{"type", "MapData"}, {"coninentInfoList", continents}, {"countryInfoList", countries}}.dump();
}

}  // namespace zt::worldmap
