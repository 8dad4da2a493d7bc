/*
 * Drives the Lua module sqlite through chunks whose failed asserts surface as Run's error text.
 * Most tests share a fixture that sets the globals sqlite and db, with db a new in-memory database
 * holding an items table. They take statements through prepare, bind, step, reset and finalize,
 * and cover iterators, callbacks, and closing or collecting handles in various orders. The last
 * tests check how file names are resolved on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/builtins/lua_test_state.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both names must be globals, because each Run call is a separate chunk and locals would be
    // gone in the test body.
    ASSERT_EQ(lua_.Run(R"lua(
      sqlite = require('sqlite')
      db = assert(sqlite.open_memory())
      assert(db:exec('CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, qty INTEGER, price REAL, data BLOB)') == sqlite.OK)
    )lua"),
              "");
  }

  LuaTestState lua_;
};

// Values that look like SQL must stay data: they are bound, never pasted into the text.
TEST_F(SqliteTest, BoundValuesStayData) {
  // Statements are reset between runs, since one that is still running refuses new bindings.
  // Rowids start at 1 in the empty table, so last_insert_rowid equals i. bind_names keys drop the
  // prefix of :name, $qty and @price, and the integer key 4 fills ?4. get_value counts columns
  // from 0, get_values from 1. Six hostile names and Robert make seven rows, so no DROP TABLE ran.
  EXPECT_EQ(lua_.Run(R"lua(
    local hostile = {
      "it's", 'say "hi"', "x'); DROP TABLE items; --", "a\0b", "1 OR 1=1", "",
    }
    local insert = assert(db:prepare('INSERT INTO items (name, qty) VALUES (?, ?)'))
    for i, name in ipairs(hostile) do
      assert(insert:bind_values(name, i) == sqlite.OK)
      assert(insert:step() == sqlite.DONE)
      assert(db:last_insert_rowid() == i and db:changes() == 1)
      assert(insert:reset() == sqlite.OK)
    end
    assert(insert:finalize() == sqlite.OK)

    local named = assert(db:prepare('INSERT INTO items (name, qty, price, data) VALUES (:name, $qty, @price, ?4)'))
    assert(named:bind_names({name = "Robert'); --", qty = math.maxinteger, price = 2.5, [4] = '\0\1'}) == sqlite.OK)
    assert(named:step() == sqlite.DONE)
    named:finalize()

    local query = assert(db:prepare('SELECT qty, price, data FROM items WHERE name = ?'))
    for i, name in ipairs(hostile) do
      query:bind_values(name)
      assert(query:step() == sqlite.ROW, name)
      assert(query:get_value(0) == i and query:get_value(1) == nil)
      assert(query:step() == sqlite.DONE)
      query:reset()
    end
    query:bind_values("Robert'); --")
    assert(query:step() == sqlite.ROW)
    local row = query:get_values()
    assert(row[1] == math.maxinteger and math.type(row[1]) == 'integer')
    assert(row[2] == 2.5 and row[3] == '\0\1')
    query:finalize()
    for count in db:urows('SELECT count(*) FROM items') do assert(count == #hostile + 1) end
  )lua"),
            "");
}

TEST_F(SqliteTest, BindsEachLuaTypeAndRefusesOthers) {
  // bind and bind_blob replace parameters 5 and 6 after bind_values has filled all six, so typeof
  // reports text and blob, not real for the earlier 3.0. Index 7 of 6 and binding during a run
  // give the codes RANGE and MISUSE, while a wrong count or an unsupported Lua type raises an
  // error.
  EXPECT_EQ(lua_.Run(R"lua(
    local s = assert(db:prepare('SELECT ?, ?, ?, ?, typeof(?), typeof(?)'))
    assert(s:bind_values(nil, true, 7, 0.5, 'text', 3.0) == sqlite.OK)
    assert(s:bind(5, 'again') == sqlite.OK and s:bind_blob(6, 'raw') == sqlite.OK)
    assert(s:bind(7, 1) == sqlite.RANGE)
    assert(s:step() == sqlite.ROW)
    assert(s:columns() == 6 and s:get_names()[3] == '?')
    local values = s:get_values()
    assert(values[1] == nil and values[2] == 1 and values[3] == 7 and values[4] == 0.5)
    assert(values[5] == 'text' and values[6] == 'blob')

    local ok, err = pcall(s.bind_values, s, 1, 2)
    assert(not ok and err:find('incorrect number of parameters to bind %(2 given, 6 to bind%)'), err)
    ok, err = pcall(s.bind, s, 1, {})
    assert(not ok and err:find('cannot bind a table to parameter 1'), err)
    assert(s:bind_values(1, 2, 3, 4, 5, 6) == sqlite.MISUSE, 'binding a running statement')
    s:reset()
    ok, err = pcall(s.bind_values, s, 1, 2, 3, 4, 5, print)
    assert(not ok and err:find('cannot bind a function to parameter 6'), err)
  )lua"),
            "");
}

TEST_F(SqliteTest, RowIterators) {
  // nrows yields rows keyed by column name, rows yields positional tables, and urows yields the
  // columns as separate values. On q's second pass the limit 25 takes effect only if urows has
  // reset the statement; it then finds one name, where 15 found two. After the break, DROP TABLE
  // would fail with a lock error if the abandoned SELECT were still active.
  EXPECT_EQ(lua_.Run(R"lua(
    local insert = db:prepare('INSERT INTO items (name, qty) VALUES (?, ?)')
    for i, name in ipairs({'axe', 'bow', 'cup'}) do
      insert:bind_values(name, i * 10); insert:step(); insert:reset()
    end
    insert:finalize()

    local names = {}
    for row in db:nrows('SELECT name, qty FROM items ORDER BY id') do names[#names + 1] = row.name .. row.qty end
    assert(table.concat(names, ',') == 'axe10,bow20,cup30')

    local sum = 0
    for row in db:rows('SELECT id, qty FROM items') do sum = sum + row[1] * row[2] end
    assert(sum == 10 + 40 + 90)

    local pairs_seen = {}
    for name, qty in db:urows('SELECT name, qty FROM items ORDER BY qty DESC') do
      pairs_seen[#pairs_seen + 1] = name .. '=' .. qty
    end
    assert(table.concat(pairs_seen, ',') == 'cup=30,bow=20,axe=10')

    -- A statement's own iterators reset it at the end, so it can run again with new values.
    local q = db:prepare('SELECT name FROM items WHERE qty > ? ORDER BY qty')
    for _, limit in ipairs({15, 25}) do
      q:bind_values(limit)
      local got = {}
      for name in q:urows() do got[#got + 1] = name end
      assert(#got == (limit == 15 and 2 or 1))
    end
    assert(q:isopen())
    q:finalize()

    -- Leaving a loop early closes its statement, so the table is not left locked.
    for row in db:nrows('SELECT * FROM items') do break end
    assert(db:exec('DROP TABLE items') == sqlite.OK, db:errmsg())
  )lua"),
            "");
}

TEST_F(SqliteTest, ErrorsAreReported) {
  // prepare returns nil, a code and a message, but the iterators raise, whether the SQL fails when
  // prepared (nope) or while running (abs of the smallest integer). reset keeps the bindings, so
  // the second step inserts 'dup' again and breaks the UNIQUE rule.
  EXPECT_EQ(lua_.Run(R"lua(
    local s, code, msg = db:prepare('SELEKT 1')
    assert(s == nil and code == sqlite.ERROR and msg:find('syntax error'), msg)
    s, code, msg = db:prepare('  -- only a comment')
    assert(s == nil and code == sqlite.MISUSE and msg:find('no SQL statement'))

    assert(db:exec('INSERT INTO nowhere VALUES (1)') == sqlite.ERROR)
    assert(db:errcode() == sqlite.ERROR and db:errmsg():find('no such table: nowhere'))

    local insert = db:prepare('INSERT INTO items (name) VALUES (?)')
    insert:bind_values('dup'); assert(insert:step() == sqlite.DONE); insert:reset()
    assert(insert:step() == sqlite.CONSTRAINT)
    assert(db:errmsg():find('UNIQUE'))
    insert:reset()
    insert:bind_values(nil)
    assert(insert:step() == sqlite.CONSTRAINT, 'NOT NULL')
    insert:finalize()

    local ok, err = pcall(db.nrows, db, 'SELECT nope FROM items')
    assert(not ok and err:find('no such column: nope'), err)
    ok, err = pcall(function() for _ in db:rows('SELECT CAST(? AS INTEGER) / 0 FROM items WHERE abs(-9223372036854775808)') do end end)
    assert(not ok and err:find('integer overflow'), err)

    ok, err = pcall(insert.step, insert)
    assert(not ok and err:find('finalized statement'), err)
    ok, err = pcall(sqlite.open, 5)
    assert(not ok and err:find("bad argument #1 to 'open'"), err)
    ok, err = pcall(db.exec, {}, 'SELECT 1')
    assert(not ok)
  )lua"),
            "");
}

TEST_F(SqliteTest, ExecCallbackSeesRowsAndCanStopOrFail) {
  // The callback gets exec's last argument as udata, and NULL arrives as nil, hence b:nil.
  // Returning 0 goes on to the next row; returning 1 stops after the first call and exec gives
  // ABORT. A Lua error in the callback comes out of exec itself. close inside the callback must
  // answer BUSY, because exec is still using the database.
  EXPECT_EQ(lua_.Run(R"lua(
    db:exec("INSERT INTO items (name, qty) VALUES ('a', 1), ('b', NULL), ('c', 3)")
    local seen = {}
    local rc = db:exec('SELECT name, qty FROM items ORDER BY id', function(udata, columns, values, names)
      assert(udata == 'tag' and columns == 2 and names[1] == 'name' and names[2] == 'qty')
      seen[#seen + 1] = values[1] .. ':' .. tostring(values[2])
      return 0
    end, 'tag')
    assert(rc == sqlite.OK and table.concat(seen, ',') == 'a:1,b:nil,c:3', table.concat(seen, ','))

    local calls = 0
    rc = db:exec('SELECT name FROM items', function() calls = calls + 1; return 1 end)
    assert(rc == sqlite.ABORT and calls == 1)

    local ok, err = pcall(db.exec, db, 'SELECT name FROM items', function() error('boom') end)
    assert(not ok and err:find('boom'), err)
    local inner
    rc = db:exec('SELECT 1', function() inner = db:close(); return 0 end)
    assert(rc == sqlite.OK and inner == sqlite.BUSY and db:isopen(), 'no close under a running exec')
    -- The database is still usable after the script's error unwound out of exec.
    assert(db:exec('DELETE FROM items') == sqlite.OK and db:changes() == 3)
  )lua"),
            "");
}

TEST_F(SqliteTest, ClosingWithOpenStatementsFinalizesThem) {
  // The lua delimiter is needed here: the SQL has a closing parenthesis right before a double
  // quote, which would end a plain raw string. close must finalize a statement stopped on a row,
  // one never stepped and one held by an iterator.
  EXPECT_EQ(lua_.Run(R"lua(
    db:exec("INSERT INTO items (name) VALUES ('a'), ('b')")
    local reading = db:prepare('SELECT name FROM items')
    assert(reading:step() == sqlite.ROW)
    local idle = db:prepare('SELECT 1')
    local iterate, state = db:nrows('SELECT name FROM items')
    assert(db:close() == sqlite.OK)
    assert(not db:isopen() and not reading:isopen() and not idle:isopen())
    assert(tostring(db) == 'sqlite database (closed)')
    local ok, err = pcall(reading.step, reading)
    assert(not ok and err:find('finalized statement'))
    ok, err = pcall(db.exec, db, 'SELECT 1')
    assert(not ok and err:find('closed database'))
    assert(iterate(state) == nil, 'an iterator over a closed database just ends')
    assert(reading:finalize() == sqlite.OK and db:close() == sqlite.OK, 'repeating is harmless')
  )lua"),
            "");
}

TEST_F(SqliteTest, CollectionReleasesHandlesInAnyOrder) {
  // s must work after db is dropped, so a statement has to hold on to its database. In the loop,
  // even rounds close the database while b is stopped on a row, and odd rounds leave the handles
  // to the collector. The close variables end in reverse order, st before scoped.
  EXPECT_EQ(lua_.Run(R"lua(
    -- A statement keeps its database alive.
    local s = db:prepare("SELECT 'still here'")
    db = nil
    collectgarbage('collect')
    assert(s:step() == sqlite.ROW and s:get_value(0) == 'still here')
    s = nil

    -- Databases and statements dropped together, with and without steps in flight.
    for i = 1, 20 do
      local d = sqlite.open_memory()
      d:exec('CREATE TABLE t (x)')
      local a = d:prepare('INSERT INTO t VALUES (?)')
      a:bind_values(string.rep('x', 100))
      local b = d:prepare('SELECT 1 UNION SELECT 2')
      b:step()
      if i % 2 == 0 then d:close() end
    end
    collectgarbage('collect')
    collectgarbage('collect')
    do
      local scoped <close> = sqlite.open_memory()
      local st <close> = scoped:prepare('SELECT 1')
    end
    -- Left open for lua_close to release.
    keep_db = sqlite.open_memory()
    keep_stmt = keep_db:prepare('SELECT 1')
  )lua"),
            "");
  // Runs the finalizers of keep_db and keep_stmt now and clears the pointer, so the destructor
  // doesn't close the state a second time.
  lua_.Close();  // ASan reports any handle or memory left behind
}

TEST(SqliteFiles, AbsolutePathOpensThatFileAndFailuresAreReported) {
  TempDir dir;
  LuaTestState lua;
  lua.SetBytes("PATH", (dir / "save.db").string());
  lua.SetBytes("BAD", (dir / "no-such-folder" / "save.db").string());
  // SQLite creates a missing file but not a missing folder, so BAD gives CANTOPEN. Reading 12
  // through a second connection shows that the first one wrote to the file.
  EXPECT_EQ(lua.Run(R"lua(
    local sqlite = require('sqlite')
    local db = assert(sqlite.open(PATH))
    db:exec('CREATE TABLE kv (k TEXT PRIMARY KEY, v)')
    local put = db:prepare('INSERT INTO kv VALUES (?, ?)')
    put:bind_values('level', 12); put:step(); put:finalize()
    assert(db:close() == sqlite.OK)

    local again = assert(sqlite.open(PATH))
    for v in again:urows("SELECT v FROM kv WHERE k = 'level'") do assert(v == 12) end
    again:close()

    local none, code, msg = sqlite.open(BAD)
    assert(none == nil and code == sqlite.CANTOPEN and type(msg) == 'string', tostring(code))
  )lua"),
            "");
  EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
}

// Adds nothing to EngineTest beyond a suite name of its own.
class SqlitePersistentFolder : public EngineTest {};

TEST_F(SqlitePersistentFolder, RelativeNamesOpenBelowIt) {
  std::filesystem::path root = platform::Application::PersistentDataPath();
  // The name opened below passes through saves before climbing back out, so that folder is created
  // first.
  std::filesystem::create_directories(root / "saves");
  LuaTestState lua;
  EXPECT_EQ(lua.Run(R"lua(
    local sqlite = require('sqlite')
    local db = assert(sqlite.open('saves/../cache.db'))
    assert(db:exec('CREATE TABLE t (x)') == sqlite.OK)
    db:close()
    local none, code = sqlite.open('missing-folder/x.db')
    assert(none == nil and code == sqlite.CANTOPEN)
    assert(sqlite.open(':memory:'), 'the in-memory name is not a file name')
  )lua"),
            "");
  EXPECT_TRUE(std::filesystem::exists(root / "cache.db"));
  // A relative name must be resolved against the persistent folder, not the process's working
  // directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "cache.db"));
}

TEST(SqliteWithoutEngine, RelativeNameIsAnError) {
  LuaTestState lua;
  // open has to raise here: a returned nil and code would leave Run's result empty and fail the
  // next check.
  std::string error = lua.Run("require('sqlite').open('x.db')");
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x.db"));
}

}  // namespace
}  // namespace zt::testing
