// Script bindings of the update subsystem. Rules where Lua differs from C++:
//   - GateConfig.ins, LoadFromJson() and Config() exchange the configuration as Lua tables (a
//     copy: objects become tables by key, arrays 1-based sequences, JSON null nil). Writing ins
//     takes such a table (a sequence 1..n becomes an array) or nil (reloaded at the next use).
//   - Version objects compare with <, <= and == by their numbers.
#include "update/lua_bindings.hpp"

#include <stdexcept>
#include <string>

#include "lua/kit.hpp"
#include "update/check/game_version_bindings.hpp"
#include "update/check/gate_config.hpp"
#include "update/check/update_type.hpp"
#include "update/funnel/loss_reason.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/loading/loading_view_bindings.hpp"
#include "update/versions/version.hpp"
#include "update/versions/version_files.hpp"

namespace zt::update {
namespace {

using Json = GateConfig::Json;

// The outermost value has depth 0, so depth 100 still converts and depth 101 throws. In FromLua
// this limit is also what stops a table that contains itself.
constexpr int kMaxDepth = 100;

// Converts depth first: children become Refs before they are stored in their parent. Each scalar
// is pushed and at once popped into a Ref, so the Lua stack does not grow with the size of the
// document.
lua::Ref ToLua(lua_State* L, const Json& node, int depth = 0) {
  if (depth > kMaxDepth) throw std::invalid_argument("GateConfig: JSON nested too deep");
  switch (node.type()) {
    case Json::value_t::object: {
      lua::Table table = lua::Table::New(L, 0, static_cast<int>(node.size()));
      // A null member stores nil, which in Lua means no entry: {"a":1,"b":null} becomes a table
      // with only the key a.
      for (const auto& [key, value] : node.items()) table.RawSet(key, ToLua(L, value, depth + 1));
      return table;
    }
    case Json::value_t::array: {
      lua::Table table = lua::Table::New(L, static_cast<int>(node.size()));
      // The index advances for a null element too, so later elements keep their place: in
      // [5,null,7] the 7 lands at index 3 and index 2 stays nil.
      lua_Integer index = 1;
      for (const auto& value : node) table.RawSet(index++, ToLua(L, value, depth + 1));
      return table;
    }
    case Json::value_t::string:
      // The length is passed explicitly, so a string with a zero byte inside arrives whole.
      lua_pushlstring(L, node.get_ref<const std::string&>().data(),
                      node.get_ref<const std::string&>().size());
      return lua::Ref::Pop(L);
    case Json::value_t::boolean:
      lua_pushboolean(L, node.get<bool>() ? 1 : 0);
      return lua::Ref::Pop(L);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      // Integers and floats are pushed by separate calls, so 3 reaches Lua as an integer and 3.0
      // as a float; FromLua makes the same distinction on the way back.
      lua_pushinteger(L, node.get<lua_Integer>());
      return lua::Ref::Pop(L);
    case Json::value_t::number_float:
      lua_pushnumber(L, node.get<double>());
      return lua::Ref::Pop(L);
    default:
      lua_pushnil(L);
      return lua::Ref::Pop(L);
  }
}

// The reverse of ToLua, building a JSON value that no longer refers to the Lua state. A value with
// no JSON form raises std::invalid_argument, and as the recursion returns its result only at the
// end, the caller never sees half a document.
Json FromLua(const lua::Ref& value, int depth = 0) {
  if (depth > kMaxDepth) throw std::invalid_argument("GateConfig.ins: table nested too deep (or a cycle)");
  switch (value.Type()) {
    case LUA_TNIL:
      return nullptr;
    case LUA_TBOOLEAN:
      return value.As<bool>();
    case LUA_TSTRING:
      return value.As<std::string>();
    case LUA_TNUMBER: {
      // The type tag is LUA_TNUMBER for both integers and floats, so the value is pushed to ask
      // for its subtype. The pop restores the stack before the conversion.
      lua_State* L = value.PushOwn();
      bool integer = lua_isinteger(L, -1);
      lua_pop(L, 1);
      if (integer) return value.As<std::int64_t>();
      return value.As<double>();
    }
    case LUA_TTABLE: {
      lua::Table table(value);
      const std::size_t length = table.Length();
      std::size_t entries = 0;
      table.ForEach([&](const lua::Ref&, const lua::Ref&) { ++entries; });
      // A table counts as an array when its length equals its number of entries: {4,5,6} has 3 and
      // 3. {4,5,x=6} has length 2 but 3 entries, so it goes to the object branch, where its
      // integer keys raise. An empty table has length 0 and becomes an object, even if it came
      // from an empty JSON array.
      if (length > 0 && entries == length) {
        Json array = Json::array();
        for (std::size_t i = 1; i <= length; ++i)
          array.push_back(FromLua(table.RawGet<lua::Ref>(static_cast<lua_Integer>(i)), depth + 1));
        return array;
      }
      Json object = Json::object();
      table.ForEach([&](const lua::Ref& key, const lua::Ref& entry) {
        // Number keys are refused, not turned into text, so the keys 1 and "1" cannot collide in
        // the object.
        if (key.Type() != LUA_TSTRING)
          throw std::invalid_argument("GateConfig.ins: object keys must be strings");
        object[key.As<std::string>()] = FromLua(entry, depth + 1);
      });
      return object;
    }
    // Functions, userdata and threads end here, at whatever depth they occur.
    default:
      throw std::invalid_argument(
          "GateConfig.ins: only tables, strings, numbers and booleans convert to JSON");
  }
}

// Constants are handed over at registration, while the backup fields go through getters that read
// the static at each access and have no setter. Since ins is exchanged as a copy, a script that
// edits the table it read changes nothing until it assigns that table back.
void RegisterGateConfig(lua_State* L) {
  using G = GateConfig;
  lua::ClassBinder<void>(L, "Zentharo", "GateConfig")
      .Constant("StageFileName", G::StageFileName)
      .Constant("countryKey", G::countryKey)
      .StaticProperty("Stage", &G::Stage)
      .StaticProperty("useBackup", &G::useBackup)
      .StaticProperty("buildStage", &G::buildStage)
      .StaticProperty("BuildStage", &G::BuildStage, &G::SetBuildStage)
      .StaticProperty("backupGateIdx", [] { return G::backupGateIdx; })
      .StaticProperty("backupCDNIdx", [] { return G::backupCDNIdx; })
      .StaticProperty("backupGate", [] { return G::backupGate; })
      .StaticProperty(
          "ins", [](lua_State* state) { return G::ins ? ToLua(state, *G::ins) : lua::Ref(); },
          [](lua::Ref value) {
            // FromLua finishes before ins is assigned, so a table that fails to convert leaves the
            // previous configuration in place.
            if (value.IsNil())
              G::ins.reset();
            else
              G::ins = FromLua(value);
          })
      .Static("LoadFromJson", [](lua_State* state) { return ToLua(state, G::LoadFromJson()); })
      .Static("Config", [](lua_State* state) { return ToLua(state, G::Config()); })
      .Static("GetStage", &G::GetStage)
      .Static("GetValue", [](const std::string& key) { return G::GetValue(key); })
      .Static("RawGet", [](const std::string& key) { return G::RawGet(key); })
      .Static("Hosts", &G::Hosts)
      .Static("ExamineGateUrl", &G::ExamineGateUrl)
      .Static("GameID_Android", &G::GameID_Android)
      .Static("GameID_iOS", &G::GameID_iOS)
      .Static("WhiteHotupdateUrl", &G::WhiteHotupdateUrl)
      .Static("GateUrl", &G::GateUrl)
      .Static("GateHost", &G::GateHost)
      .Static("DefaultGateHost", &G::DefaultGateHost)
      .Static("GetBackupHost", &G::GetBackupHost)
      .Static("UseNextHost", &G::UseNextHost)
      .Static("UseNextCDN", &G::UseNextCDN)
      .Static("HotUpdateUrl", &G::HotUpdateUrl)
      .Static("IsDev", &G::IsDev)
      .Static("IsProduction", &G::IsProduction)
      .Static("IsRelease", &G::IsRelease)
      .Static("IsGoogleRelease", &G::IsGoogleRelease)
      .Static("IsUseBackup", &G::IsUseBackup)
      .Static("GetCountry", &G::GetCountry)
      .Static("SetCountry", &G::SetCountry)
      .Static("CleanCountryInfo", &G::CleanCountryInfo);
}

// Adds one metamethod to the metatable that the registry holds under the class key of Version.
// ClassBinder<Version> must have run first, as the field is set on whatever table is found there.
template <class F>
void SetMetamethod(lua_State* L, const char* name, F fn) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, lua::ClassKey<Version>());
  lua::PushFunction(L, std::move(fn), "Version", name);
  // The function is on top and the metatable below it, hence -2. Setting the field pops the
  // function, and the final pop drops the metatable, leaving the stack as it was.
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

// Binds Version and its comparisons, the UpdateType values, and the version-file functions, which
// scripts find under GameVersion although VersionFiles implements them.
void RegisterVersion(lua_State* L) {
  lua::ClassBinder<Version>(L, "Zentharo", "Version")
      .Static("New", [](std::optional<std::string> text) { return std::make_shared<Version>(text); })
      .Constant("VersionFileName", Version::VersionFileName)
      .Constant("VersionListFileName", Version::VersionListFileName)
      .Constant("TransferedVersionFileName", Version::TransferedVersionFileName)
      .Static("GetLocalVersion", &Version::GetLocalVersion)
      .Static("GetInAppVersion", &Version::GetInAppVersion)
      .Property("String", &Version::String)
      .Property("Main", &Version::Main)
      .Property("Sub", &Version::Sub)
      .Property("Fix", &Version::Fix)
      .Method("isZero", &Version::isZero)
      .Method("GetVersionFileName", &Version::GetVersionFileName);
  // Lua evaluates a > b as b < a and a >= b as b <= a, so these two cover all four orderings.
  SetMetamethod(L, "__lt", [](const Version& a, const Version& b) { return a < b; });
  SetMetamethod(L, "__le", [](const Version& a, const Version& b) { return a <= b; });
  // Each New creates a separate object, and without __eq two objects of the same version would
  // compare by identity and differ. Lua derives ~= from it.
  SetMetamethod(L, "__eq", [](const Version& a, const Version& b) { return a == b; });

  lua::EnumBinder(L, "Zentharo", "UpdateType")
      .Value("NoUpdate", UpdateType::NoUpdate)
      .Value("ForceUpdate", UpdateType::ForceUpdate)
      .Value("PreHotUpdate", UpdateType::PreHotUpdate)
      .Value("HotUpdate", UpdateType::HotUpdate);

  lua::ClassBinder<void>(L, "Zentharo", "GameVersion")
      .Static("SetLocalVersion", &VersionFiles::SetLocalVersion)
      .Static("SetLocalVersionList", &VersionFiles::SetLocalVersionList)
      .Static("CleanHotUpdateRes", &VersionFiles::CleanHotUpdateRes)
      .Static("CleanHotUpdateStatus", &VersionFiles::CleanHotUpdateStatus);
}

void RegisterLossTrack(lua_State* L) {
  lua::EnumBinder reasons(L, "Zentharo", "LossReason");
  // The enum is filled by counting, so the reasons must be numbered from 0 to kLossReasonCount - 1
  // without gaps. A reason added within that range reaches scripts with no change here.
  for (std::int32_t i = 0; i < kLossReasonCount; ++i)
    reasons.Value(LossReasonName(static_cast<LossReason>(i)), i);
  lua::ClassBinder<void>(L, "Zentharo", "LossTrack")
      .Static("Add", &LossTrack::Add)
      .Static("AddEvent", &LossTrack::AddEvent);
}

}  // namespace

// RegisterVersion puts the version-file functions under GameVersion before
// RegisterGameVersionBindings runs.
void RegisterUpdateBindings(lua_State* L) {
  RegisterGateConfig(L);
  RegisterVersion(L);
  RegisterLossTrack(L);
  RegisterLoadingViewBindings(L);
  RegisterGameVersionBindings(L);
}

}  // namespace zt::update
