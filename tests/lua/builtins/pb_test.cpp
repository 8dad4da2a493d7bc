/*
 * Checks the Lua module pb against libprotobuf, which gets the same descriptors and supplies the
 * expected wire bytes. The fixture compiles three schemas with protoc, gives the set to
 * ReferenceCodec and to pb.load, and leaves pb and SET as Lua globals. The tests run Lua chunks in
 * which a failed assert comes back as Run's error text, and pass binary data through globals.
 * Later tests load further sets to see what is replaced, kept or refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/builtins/lua_test_state.hpp"
#include "lua/builtins/proto_fixture.hpp"

namespace zt::testing {
namespace {

const char* kCommonProto = R"(
syntax = "proto3";
package game.common;
message Point { int32 x = 1; int32 y = 2; }
enum Color { COLOR_NONE = 0; RED = 1; BLUE = 2; }
)";

// Scalars has one field for each scalar type. Hero.ally refers to Hero itself, which the nesting
// test uses to build an endless table.
const char* kGameProto = R"(
syntax = "proto3";
package game;
import "common.proto";
message Scalars {
  int32 i32 = 1; int64 i64 = 2; uint32 u32 = 3; uint64 u64 = 4;
  sint32 s32 = 5; sint64 s64 = 6; fixed32 f32 = 7; fixed64 f64 = 8;
  sfixed32 sf32 = 9; sfixed64 sf64 = 10; float fl = 11; double db = 12;
  bool flag = 13; string text = 14; bytes blob = 15;
}
message Hero {
  string name = 1;
  game.common.Point pos = 2;
  repeated int32 levels = 3;
  repeated string tags = 4;
  repeated game.common.Point path = 5;
  map<string, int32> stats = 6;
  map<int64, game.common.Point> marks = 7;
  game.common.Color color = 8;
  repeated game.common.Color palette = 9;
  oneof reward { int32 gold = 10; string item = 11; }
  optional int32 rank = 12;
  Hero ally = 13;
  map<bool, string> switches = 14;
  repeated double weights = 15;
}
)";

// Covers what proto3 treats differently: a required field, declared defaults, an enum that refuses
// undeclared numbers, and a repeated number field that is unpacked by default. raw = {4, 5} goes
// out as two tagged values, bytes 32 4 32 5, while Hero.levels is one length-prefixed block.
const char* kLegacyProto = R"(
syntax = "proto2";
package legacy;
enum Mode { WALK = 1; RUN = 2; }
message Order {
  required int32 id = 1;
  optional string note = 2 [default = "none"];
  optional Mode mode = 3 [default = RUN];
  repeated int32 raw = 4;
  optional int32 count = 5 [default = 7];
  optional uint64 big = 6;
}
)";

// Gives each test its own Lua state with the schemas loaded, so a test may clear or replace them
// without touching the next one.
class PbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_ = compiler_.Compile(
        {{"common.proto", kCommonProto}, {"game.proto", kGameProto}, {"legacy.proto", kLegacyProto}});
    // Compile returns an empty string when protoc fails, and a fatal failure in SetUp keeps the
    // test body from running without schemas.
    ASSERT_FALSE(set_.empty()) << "protoc failed";
    reference_ = std::make_unique<ReferenceCodec>(set_);
    lua_.SetBytes("SET", set_);
    // pb is set without local, so it stays a global for the chunks of later Run calls.
    ASSERT_EQ(lua_.Run("pb = require('pb'); assert(pb.load(SET))"), "");
  }

  ProtoCompiler compiler_;
  std::string set_;
  std::unique_ptr<ReferenceCodec> reference_;
  LuaTestState lua_;
};

struct EncodeCase {
  const char* type;
  // Lua source that is pasted into a chunk; the doubled backslashes leave the escapes for Lua to
  // read.
  const char* lua_table;
  const char* text_format;
};

// Every field kind: pb's bytes must equal libprotobuf's, and decoding them must give back a
// table that encodes to the same bytes.
TEST_F(PbTest, EncodesEveryFieldKindLikeLibprotobuf) {
  // u64 = -1 stands for 18446744073709551615, since Lua integers are signed. 9007199254740993 is
  // 2^53 + 1, which a double can't hold, so it must not pass through one. 7.0 is accepted for an
  // int32 because its value is a whole number. rank = 0 is still written because the field is
  // optional, while unknown_key and [1] match no field and give empty output.
  const EncodeCase cases[] = {
      {"game.Scalars",
       "{i32 = -2147483648, i64 = math.mininteger, u32 = 4294967295, u64 = -1, s32 = -5, s64 = -(1 << 40),"
       " f32 = 4000000000, f64 = 9007199254740993, sf32 = -7, sf64 = math.maxinteger, fl = 1.5, db = -0.25,"
       " flag = true, text = 'h\\u{e9}llo', blob = '\\0\\1\\255'}",
       "i32: -2147483648 i64: -9223372036854775808 u32: 4294967295 u64: 18446744073709551615 s32: -5"
       " s64: -1099511627776 f32: 4000000000 f64: 9007199254740993 sf32: -7 sf64: 9223372036854775807"
       " fl: 1.5 db: -0.25 flag: true text: \"h\\303\\251llo\" blob: \"\\000\\001\\377\""},
      {"game.Scalars", "{i32 = 7.0, db = 3}", "i32: 7 db: 3"},
      {"game.Hero",
       "{name = 'Ana', pos = {x = 1, y = -2}, levels = {1, 300, -1}, tags = {'a', ''},"
       " path = {{x = 1}, {y = 2}}, stats = {hp = 10, mp = 0}, marks = {[5000000000] = {x = 3}, [-1] = {}},"
       " color = 'BLUE', palette = {'RED', 2, 0}, gold = 50, rank = 0,"
       " ally = {name = 'Bo', ally = {name = 'Cy'}}, switches = {[true] = 'on', [false] = 'off'},"
       " weights = {0.5, -1e300}}",
       "name: 'Ana' pos {x: 1 y: -2} levels: [1, 300, -1] tags: ['a', ''] path {x: 1} path {y: 2}"
       " stats {key: 'hp' value: 10} stats {key: 'mp' value: 0}"
       " marks {key: 5000000000 value {x: 3}} marks {key: -1 value {}} color: BLUE"
       " palette: [RED, BLUE, COLOR_NONE] gold: 50 rank: 0 ally {name: 'Bo' ally {name: 'Cy'}}"
       " switches {key: true value: 'on'} switches {key: false value: 'off'} weights: [0.5, -1e300]"},
      {"game.Hero", "{item = 'sword', color = 7}", "item: 'sword' color: 7"},
      {".game.Hero", "{unknown_key = 1, [1] = 2}", ""},
      {"legacy.Order", "{id = 9, mode = 'WALK', raw = {4, 5}, big = -2}",
       "id: 9 mode: WALK raw: [4, 5] big: 18446744073709551614"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lua_table);
    ASSERT_EQ(lua_.Run(std::string("BYTES = assert(pb.encode('") + c.type + "', " + c.lua_table + "))"), "");
    // libprotobuf looks names up without the leading dot, so '.game.Hero' becomes 'game.Hero'.
    std::string type = c.type[0] == '.' ? c.type + 1 : c.type;
    // Map entries must come in sorted key order to match, because Encode asks for deterministic
    // output: in marks, -1 goes before 5000000000 whatever the order in the Lua table.
    EXPECT_EQ(lua_.GetBytes("BYTES"), reference_->Encode(type, c.text_format));
    // The second encode must leave out what decode merely filled in. legacy.Order reads note back
    // as 'none', but that default was not in BYTES and may not appear in AGAIN.
    ASSERT_EQ(lua_.Run(std::string("AGAIN = assert(pb.encode('") + c.type + "', assert(pb.decode('" + c.type +
                       "', BYTES))))"),
              "");
    EXPECT_EQ(lua_.GetBytes("AGAIN"), lua_.GetBytes("BYTES"));
  }
}

TEST_F(PbTest, DecodesValuesAndDefaults) {
  // The input comes from libprotobuf, so decoding is checked without relying on pb.encode.
  lua_.SetBytes("HERO",
                reference_->Encode("game.Hero",
                                   "name: 'Ana' pos {x: 4} levels: [3, 2] marks {key: 8 value {y: 1}}"
                                   " stats {key: 'hp' value: 5} color: 9 palette: [RED, 5] item: 'cup'"
                                   " switches {key: true value: 'on'}"));
  // The largest uint64 has the same 64 bits as the signed integer -1, which is what Lua must see.
  // The blob starts with a zero byte, so its length can't be found by looking for a terminator.
  lua_.SetBytes("SCALARS",
                reference_->Encode("game.Scalars", "u64: 18446744073709551615 fl: 0.25 blob: '\\000x'"));
  lua_.SetBytes("ORDER", reference_->Encode("legacy.Order", "id: 3"));
  // Absent fields follow different rules: plain proto3 scalars and enums read as their zero value,
  // optional fields, messages and unset oneof members as nil, and lists as empty tables.
  EXPECT_EQ(lua_.Run(R"(
    local h = assert(pb.decode('game.Hero', HERO))
    assert(h.name == 'Ana' and h.pos.x == 4 and h.pos.y == 0)
    assert(#h.levels == 2 and h.levels[1] == 3 and h.levels[2] == 2)
    assert(h.marks[8].y == 1 and h.stats.hp == 5 and h.switches[true] == 'on')
    assert(h.color == 9, 'undeclared open enum values stay numbers')
    assert(h.palette[1] == 'RED' and h.palette[2] == 5)
    assert(h.item == 'cup' and h.gold == nil, 'only the set oneof member')
    assert(h.rank == nil and h.ally == nil, 'absent optional and message fields stay nil')
    assert(#h.tags == 0 and next(h.path) == nil)

    local s = assert(pb.decode('game.Scalars', SCALARS))
    assert(s.u64 == -1 and math.type(s.u64) == 'integer')
    assert(s.fl == 0.25 and s.blob == '\0x')
    assert(s.i32 == 0 and s.text == '' and s.flag == false and math.type(s.i64) == 'integer')

    local e = assert(pb.decode('game.Hero', ''))
    assert(e.name == '' and e.color == 'COLOR_NONE' and e.pos == nil)

    local o = assert(pb.decode('legacy.Order', ORDER))
    assert(o.id == 3 and o.note == 'none' and o.mode == 'RUN' and o.count == 7, 'proto2 declared defaults')
  )"),
            "");
}

struct ErrorCase {
  // A Lua expression that must return nil and a message instead of raising an error.
  const char* call;
  const char* error_part;
};

TEST_F(PbTest, BadInputGivesNilAndText) {
  std::string hero = reference_->Encode("game.Hero", "name: 'Ana' pos {x: 1 y: 2} tags: 'long tag text'");
  lua_.SetBytes("HERO", hero);
  // The last field is the 13-byte tag, so dropping 3 bytes leaves a declared length of 13 with 10
  // bytes behind it.
  lua_.SetBytes("CUT", hero.substr(0, hero.size() - 3));
  // Encode errors name the path to the bad value, such as path[2].x for the second list element. 1
  // << 31 is 2147483648, one above the int32 limit. Among the raw bytes, \10\5ab promises five
  // bytes and has two, eleven 255s exceed the ten bytes a varint may have, and \114 is the tag of
  // field 14. The table that contains itself must hit a depth limit instead of recursing without
  // end.
  const ErrorCase cases[] = {
      {"pb.encode('game.Nope', {})", "unknown message type: game.Nope"},
      {"pb.decode('game.Nope', '')", "unknown message type: game.Nope"},
      {"pb.encode('game.Scalars', {i32 = '12'})", "i32: number expected, got string"},
      {"pb.encode('game.Scalars', {i32 = 1.5})", "i32: number has no integer representation"},
      {"pb.encode('game.Scalars', {i32 = 1 << 31})", "i32: integer 2147483648 out of range"},
      {"pb.encode('game.Scalars', {u32 = -1})", "u32: integer -1 out of range"},
      {"pb.encode('game.Scalars', {flag = 1})", "flag: boolean expected, got number"},
      {"pb.encode('game.Scalars', {blob = 5})", "blob: string expected, got number"},
      {"pb.encode('game.Scalars', {text = '\\xff'})", "text: string is not valid UTF-8"},
      {"pb.encode('game.Hero', {pos = 5})", "pos: table expected, got number"},
      {"pb.encode('game.Hero', {levels = 5})", "levels: table expected"},
      {"pb.encode('game.Hero', {levels = {1, 'x'}})", "levels[2]: number expected, got string"},
      {"pb.encode('game.Hero', {path = {{x = 1}, {x = true}}})", "path[2].x: number expected"},
      {"pb.encode('game.Hero', {color = 'PURPLE'})", "color: no value 'PURPLE' in enum game.common.Color"},
      {"pb.encode('game.Hero', {color = {}})", "color: enum name or number expected, got table"},
      {"pb.encode('game.Hero', {stats = {hp = 'x'}})", "stats[hp]: number expected, got string"},
      {"pb.encode('game.Hero', {stats = {[1] = 2}})", "stats[1]: string expected, got number"},
      {"pb.encode('game.Hero', {marks = {[1.5] = {}}})", "marks[1.5]: number has no integer representation"},
      {"(function() local t = {}; t.ally = t; return pb.encode('game.Hero', t) end)()", "nesting too deep"},
      {"pb.encode('legacy.Order', {id = 1, mode = 5})", "mode: no value 5 in enum legacy.Mode"},
      {"pb.encode('legacy.Order', {note = 'x'})", "legacy.Order: missing required fields: id"},
      {"pb.decode('legacy.Order', '')", "legacy.Order: missing required fields: id"},
      {"pb.decode('game.Hero', CUT)", "game.Hero: malformed or truncated wire bytes"},
      {"pb.decode('game.Hero', '\\10\\5ab')", "malformed or truncated"},
      {"pb.decode('game.Hero', '\\255\\255\\255\\255\\255\\255\\255\\255\\255\\255\\255')", "malformed"},
      {"pb.decode('game.Hero', '\\11')", "malformed"},              // wire type 3: group start with no end
      {"pb.decode('game.Scalars', '\\114\\1\\255')", "malformed"},  // invalid UTF-8 in a proto3 string
      {"pb.enum('game.Nope', 1)", "unknown enum type: game.Nope"},
      {"pb.fields('game.Nope')", "unknown type: game.Nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The wrapper function puts both results into globals, and an empty string from Run shows that
    // nothing was raised.
    ASSERT_EQ(lua_.Run(std::string("R, ERR = (function() return ") + c.call + " end)()"), "");
    EXPECT_EQ(lua_.GetBytes("R"), "<nil>");
    EXPECT_NE(lua_.GetBytes("ERR").find(c.error_part), std::string::npos) << lua_.GetBytes("ERR");
  }
}

// Arguments of the wrong Lua type raise an error, unlike bad field values and unknown names, which
// come back as nil and text. A call that succeeds gives an empty string and so fails the search.
TEST_F(PbTest, WrongArgumentTypesRaise) {
  const char* calls[] = {"pb.encode(1, {})", "pb.encode('game.Hero', 'x')", "pb.decode('game.Hero')",
                         "pb.load()", "pb.enum('legacy.Mode', {})"};
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    EXPECT_NE(lua_.Run(call).find("bad argument"), std::string::npos);
  }
}

TEST_F(PbTest, IntrospectsTypes) {
  // StatsEntry is the entry message protoc generates for the map field stats. rank must show no
  // oneof name, although protoc places a proto3 optional field in a generated oneof. Enum values
  // come in declaration order, and unknown names or numbers give nil.
  EXPECT_EQ(lua_.Run(R"(
    local full, short, kind = pb.type('game.Hero')
    assert(full == 'game.Hero' and short == 'Hero' and kind == 'message')
    assert(select(3, pb.type('.game.common.Color')) == 'enum')
    assert(select(3, pb.type('game.Hero.StatsEntry')) == 'map')
    assert(pb.type('game.Nope') == nil)

    local seen = {}
    for name, number, type, label, oneof in pb.fields('game.Hero') do seen[name] = {number, type, label, oneof} end
    assert(seen.pos[1] == 2 and seen.pos[2] == 'game.common.Point' and seen.pos[3] == 'optional')
    assert(seen.levels[2] == 'int32' and seen.levels[3] == 'repeated')
    assert(seen.stats[3] == 'map' and seen.gold[4] == 'reward' and seen.rank[4] == nil)
    assert(seen.color[2] == 'game.common.Color')
    local values = {}
    for name, number in pb.fields('legacy.Mode') do values[#values + 1] = name .. '=' .. number end
    assert(table.concat(values, ',') == 'WALK=1,RUN=2')

    assert(pb.enum('legacy.Mode', 'RUN') == 2 and pb.enum('legacy.Mode', 1) == 'WALK')
    assert(pb.enum('legacy.Mode', 'FLY') == nil and pb.enum('legacy.Mode', 3) == nil)
  )"),
            "");
}

TEST_F(PbTest, LoadReplacesFilesOfTheSameName) {
  // The set holds common.proto alone, so loading it must bring game.Hero up to date without a new
  // game.proto.
  std::string v2 = compiler_.Compile({{"common.proto", R"(
syntax = "proto3";
package game.common;
message Point { int32 x = 1; int32 y = 2; int32 z = 3; }
enum Color { COLOR_NONE = 0; RED = 1; BLUE = 2; GREEN = 3; }
)"}});
  ASSERT_FALSE(v2.empty());
  lua_.SetBytes("V2", v2);
  // Before the load z is an unknown key and yields nothing; afterwards 24 1 is field 3 with value
  // 1. In Hero's bytes, 18 2 opens pos with two bytes, 24 2 sets z, and 64 3 is color, field 8,
  // with GREEN's number.
  EXPECT_EQ(lua_.Run(R"(
    assert(pb.encode('game.common.Point', {z = 1}) == '')
    assert(pb.load(V2))
    assert(pb.encode('game.common.Point', {z = 1}) == '\24\1', 'new field known')
    -- dependants are rebuilt against the new file
    assert(pb.encode('game.Hero', {pos = {z = 2}, color = 'GREEN'}) == '\18\2\24\2\64\3')
    assert(pb.type('legacy.Order') == 'legacy.Order', 'other files stay')
  )"),
            "");
}

TEST_F(PbTest, FailedLoadKeepsWhatWasLoaded) {
  // An import that is neither in the set nor a library file.
  google::protobuf::FileDescriptorSet dangling;
  // Put together by hand, because protoc would refuse to compile a file whose import is missing.
  auto* file = dangling.add_file();
  file->set_name("dangling.proto");
  file->add_dependency("missing.proto");
  // A set that redefines a type held by another loaded file.
  google::protobuf::FileDescriptorSet clash;
  // game.common.Point already belongs to common.proto, and the different file name makes this a
  // conflict instead of a replacement.
  auto* other = clash.add_file();
  other->set_name("other.proto");
  other->set_package("game.common");
  other->add_message_type()->set_name("Point");
  lua_.SetBytes("DANGLING", dangling.SerializeAsString());
  lua_.SetBytes("CLASH", clash.SerializeAsString());
  // A failed load returns false and a reason. The last two asserts show that a refused set leaves
  // the earlier schemas in place; 10 1 x is field 1 with one byte of text.
  EXPECT_EQ(lua_.Run(R"(
    local ok, err = pb.load('\255\255 not a descriptor set')
    assert(ok == false and err:find('not a serialized FileDescriptorSet'), err)
    ok, err = pb.load(DANGLING)
    assert(ok == false and err:find('import not loaded: missing.proto'), err)
    ok, err = pb.load(CLASH)
    assert(ok == false and err:find('Point'), err)
    assert(pb.encode('game.Hero', {name = 'x'}) == '\10\1x', 'earlier files still work')
    assert(pb.type('game.common.Point'))
  )"),
            "");
}

TEST_F(PbTest, ClearAndSeparateStatesStartEmpty) {
  LuaTestState other;
  EXPECT_EQ(other.Run("local pb = require('pb'); assert(pb.type('game.Hero') == nil)"), "");
  // require returns the cached module table, so clear acts on the module the fixture loaded. SET
  // is an ordinary Lua string and survives the clear.
  EXPECT_EQ(lua_.Run(R"(
    assert(require('pb') == pb)
    pb.clear()
    local r, err = pb.encode('game.Hero', {})
    assert(r == nil and err:find('unknown message type'))
    assert(pb.load(SET) and pb.type('game.Hero'), 'loads again after clear')
  )"),
            "");
}

TEST_F(PbTest, ImportsOfLibraryFilesResolveWithoutBeingInTheSet) {
  // Built by hand because ProtoCompiler runs protoc with --include_imports, which would put
  // timestamp.proto into the set.
  google::protobuf::FileDescriptorSet set;
  auto* file = set.add_file();
  file->set_name("stamp.proto");
  file->set_package("stamp");
  file->set_syntax("proto3");
  file->add_dependency("google/protobuf/timestamp.proto");
  auto* message = file->add_message_type();
  message->set_name("Stamped");
  auto* field = message->add_field();
  field->set_name("at");
  field->set_number(1);
  field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
  field->set_type(google::protobuf::FieldDescriptorProto::TYPE_MESSAGE);
  // The leading dot marks the name as fully qualified, so it isn't looked up relative to the
  // package stamp.
  field->set_type_name(".google.protobuf.Timestamp");
  lua_.SetBytes("STAMP", set.SerializeAsString());
  EXPECT_EQ(lua_.Run(R"(
    assert(pb.load(STAMP))
    local bytes = assert(pb.encode('stamp.Stamped', {at = {seconds = 5}}))
    assert(pb.decode('stamp.Stamped', bytes).at.seconds == 5)
  )"),
            "");
}

}  // namespace
}  // namespace zt::testing
