// The "sqlite" library: SQLite 3 for scripts. Values always travel through SQLite's parameter
// binding; SQL text is never assembled from values here.
#include <string>

#include "lua/builtins/builtins.hpp"
#include "lua/builtins/database_path.hpp"
#include "lua/builtins/lua_guard.hpp"
#include "lua/builtins/sqlite_handles.hpp"

namespace zt::lua::builtins {
namespace {

// Checks the type but not whether the database is open. Close, isopen, tostring and collection use
// it because they must also work on a closed one; the other methods go through CheckOpenDatabase.
SqliteDatabase* ToDatabase(lua_State* L, int arg) {
  return static_cast<SqliteDatabase*>(luaL_checkudata(L, arg, kSqliteDatabaseMeta));
}

// On collection nothing may stay behind, so the handle is closed as soon as SQLite is done
// with it (sqlite3_close_v2) even when a close now would be refused.
int CloseDatabase(SqliteDatabase* db, bool collecting = false) {
  // A null handle means closed or never opened, which makes a repeated close return OK. The loop
  // below can keep taking the head of the list because FinalizeStatement unlinks it each time.
  if (db->handle == nullptr) return SQLITE_OK;
  while (db->open_statements != nullptr) FinalizeStatement(db->open_statements);
  int rc = collecting ? sqlite3_close_v2(db->handle) : sqlite3_close(db->handle);
  // After a refused close the handle stays, so the database remains usable and the close can be
  // tried again.
  if (rc == SQLITE_OK) db->handle = nullptr;
  return rc;
}

// Pushes a database userdata and opens name into it; on failure pushes nil, code, message.
int OpenInto(lua_State* L, const char* name) {
  // The userdata comes before the connection, so an allocation error here has no open handle to
  // lose. After a failed open its handle is still null, and collecting it does nothing.
  auto* db = static_cast<SqliteDatabase*>(lua_newuserdatauv(L, sizeof(SqliteDatabase), 0));
  *db = SqliteDatabase{nullptr, nullptr};
  luaL_setmetatable(L, kSqliteDatabaseMeta);
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(name, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    // Lua copies the text, so it is pushed before sqlite3_close frees the connection that owns it.
    // SQLite gives no handle when it lacks memory for one; the text then comes from the code
    // alone.
    lua_pushstring(L, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close(handle);
    return 3;
  }
  db->handle = handle;
  return 1;
}

int Open(lua_State* L) {
  return Protect(L, [L] {
    std::string path = ResolveDatabasePath(CheckString(L, 1, "open"));
    return OpenInto(L, path.c_str());
  });
}

// Needs no path resolution, since nothing is stored on disk. Each call gives a separate, empty
// database that is gone once closed.
int OpenMemory(lua_State* L) {
  return OpenInto(L, ":memory:");
}

int Version(lua_State* L) {
  lua_pushstring(L, sqlite3_libversion());
  return 1;
}

// The exec callback runs inside sqlite3_exec, a C frame that a Lua error must not jump over:
// the script's function is called under lua_pcall and its error raised after exec returns.
struct ExecRow {
  int columns;
  char** values;
  char** names;
};

// Runs under the lua_pcall in OnExecRow together with the script's function, because building the
// tables can itself raise a memory error.
int CallRowFunction(lua_State* L) {
  // Arguments: the row, the script's function, its user data.
  auto* row = static_cast<ExecRow*>(lua_touserdata(L, 1));
  lua_pushvalue(L, 2);
  lua_pushvalue(L, 3);
  lua_pushinteger(L, row->columns);
  lua_createtable(L, row->columns, 0);
  lua_createtable(L, row->columns, 0);
  for (int c = 0; c < row->columns; ++c) {
    // A NULL leaves its slot unset: the row 1, NULL, 3 gives "1" at index 1, nothing at 2 and "3"
    // at 3. Values arrive as text whatever their column type, and the count passed to the function
    // tells the true width.
    if (row->values[c] != nullptr) {
      lua_pushstring(L, row->values[c]);
      lua_rawseti(L, -3, c + 1);
    }
    lua_pushstring(L, row->names[c]);
    lua_rawseti(L, -2, c + 1);
  }
  lua_call(L, 4, 1);
  return 1;
}

// Travels through sqlite3_exec as its context pointer. The function and user data are given as
// absolute stack indexes, which hold because Exec fixes the stack at four slots before the call.
struct ExecContext {
  lua_State* L;
  int function;
  int user_data;
  bool failed;
};

int OnExecRow(void* context, int columns, char** values, char** names) {
  auto* exec = static_cast<ExecContext*>(context);
  lua_State* L = exec->L;
  ExecRow row{columns, values, names};
  // Asks for room without raising, since luaL_checkstack would jump out across sqlite3_exec.
  if (!lua_checkstack(L, 8)) {
    exec->failed = true;
    lua_pushliteral(L, "Lua stack overflow");
    return 1;
  }
  lua_pushcfunction(L, CallRowFunction);
  lua_pushlightuserdata(L, &row);
  lua_pushvalue(L, exec->function);
  lua_pushvalue(L, exec->user_data);
  if (lua_pcall(L, 3, 1, 0) != LUA_OK) {
    exec->failed = true;  // the error stays on the stack
    return 1;
  }
  // Returning a non-zero number stops the statement (exec then gives sqlite.ABORT).
  int stop = lua_isinteger(L, -1) && lua_tointeger(L, -1) != 0;
  // Leaves the stack as it was before the row, so it does not grow with the number of rows.
  lua_pop(L, 1);
  return stop;
}

// db:exec(sql[, function(udata, columns, values, names)[, udata]]) -> result code
int Exec(lua_State* L) {
  SqliteDatabase* db = CheckOpenDatabase(L, 1);
  const char* sql = luaL_checkstring(L, 2);
  // Without a function the statements just run and their rows are dropped.
  if (lua_isnoneornil(L, 3)) {
    lua_pushinteger(L, sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr));
    return 1;
  }
  luaL_checktype(L, 3, LUA_TFUNCTION);
  // Pads a missing udata with nil and drops extra arguments, so that slots 3 and 4 are what the
  // context says.
  lua_settop(L, 4);
  ExecContext context{L, 3, 4, false};
  int rc = sqlite3_exec(db->handle, sql, OnExecRow, &context, nullptr);
  // Tells an error from a plain stop, as sqlite3_exec returns ABORT for both. OnExecRow left the
  // error value on top of the stack, where lua_error takes it.
  if (context.failed) return lua_error(L);
  lua_pushinteger(L, rc);
  return 1;
}

// db:prepare(sql) -> statement, or nil, code, message
int Prepare(lua_State* L) {
  SqliteDatabase* db = CheckOpenDatabase(L, 1);
  size_t size = 0;
  const char* sql = luaL_checklstring(L, 2, &size);
  int rc = PushPreparedStatement(L, 1, sql, size);
  if (rc == SQLITE_OK) return 1;
  lua_pushnil(L);
  lua_pushinteger(L, rc);
  // For text that holds just blanks or comments SQLite itself reports no error, so its own message
  // would not explain the failure.
  lua_pushstring(L, rc == SQLITE_MISUSE ? "no SQL statement in the text" : sqlite3_errmsg(db->handle));
  return 3;
}

// Raises on failure where prepare returns nil, because the results go straight into a generic for.
// The statement is made for this loop alone, so the iterator is told to finalize it at the end.
int PrepareRows(lua_State* L, RowShape shape) {
  SqliteDatabase* db = CheckOpenDatabase(L, 1);
  size_t size = 0;
  const char* sql = luaL_checklstring(L, 2, &size);
  int rc = PushPreparedStatement(L, 1, sql, size);
  if (rc != SQLITE_OK) {
    return luaL_error(L, "%s",
                      rc == SQLITE_MISUSE ? "no SQL statement in the text" : sqlite3_errmsg(db->handle));
  }
  return PushRowIterator(L, -1, shape, true);
}

int NamedRows(lua_State* L) {
  return PrepareRows(L, RowShape::Named);
}
int Rows(lua_State* L) {
  return PrepareRows(L, RowShape::Array);
}
int UnpackedRows(lua_State* L) {
  return PrepareRows(L, RowShape::Unpacked);
}

// Finalizes the database's open statements first, so closing never fails with BUSY.
int Close(lua_State* L) {
  lua_pushinteger(L, CloseDatabase(ToDatabase(L, 1)));
  return 1;
}

int IsOpen(lua_State* L) {
  lua_pushboolean(L, ToDatabase(L, 1)->handle != nullptr);
  return 1;
}

int ErrorMessage(lua_State* L) {
  lua_pushstring(L, sqlite3_errmsg(CheckOpenDatabase(L, 1)->handle));
  return 1;
}

int ErrorCode(lua_State* L) {
  lua_pushinteger(L, sqlite3_errcode(CheckOpenDatabase(L, 1)->handle));
  return 1;
}

int LastInsertRowid(lua_State* L) {
  lua_pushinteger(L, sqlite3_last_insert_rowid(CheckOpenDatabase(L, 1)->handle));
  return 1;
}

int Changes(lua_State* L) {
  lua_pushinteger(L, sqlite3_changes64(CheckOpenDatabase(L, 1)->handle));
  return 1;
}

int TotalChanges(lua_State* L) {
  lua_pushinteger(L, sqlite3_total_changes64(CheckOpenDatabase(L, 1)->handle));
  return 1;
}

// Serves as both __gc and __close, so it can run twice on one database; the second run finds a
// null handle.
int Collect(lua_State* L) {
  CloseDatabase(ToDatabase(L, 1), true);
  return 0;
}

int ToString(lua_State* L) {
  SqliteDatabase* db = ToDatabase(L, 1);
  if (db->handle == nullptr) {
    lua_pushliteral(L, "sqlite database (closed)");
  } else {
    lua_pushfstring(L, "sqlite database (%p)", static_cast<void*>(db));
  }
  return 1;
}

// RegisterHandleType turns this list into the __index table of the metatable; the null pair ends
// it.
const luaL_Reg kMethods[] = {
    {"exec", Exec},          {"prepare", Prepare},
    {"nrows", NamedRows},    {"rows", Rows},
    {"urows", UnpackedRows}, {"close", Close},
    {"isopen", IsOpen},      {"errmsg", ErrorMessage},
    {"errcode", ErrorCode},  {"last_insert_rowid", LastInsertRowid},
    {"changes", Changes},    {"total_changes", TotalChanges},
    {nullptr, nullptr},
};

const luaL_Reg kFunctions[] = {
    {"open", Open},
    {"open_memory", OpenMemory},
    {"version", Version},
    {nullptr, nullptr},
};

struct Constant {
  const char* name;
  int value;
};

// Become fields of the library table, so a script can compare a returned code with sqlite.BUSY or
// sqlite.DONE by name.
const Constant kResultCodes[] = {
    {"OK", SQLITE_OK},
    {"ERROR", SQLITE_ERROR},
    {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT},
    {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},
    {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT},
    {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND},
    {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL},
    {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},
    {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},
    {"NOLFS", SQLITE_NOLFS},
    {"AUTH", SQLITE_AUTH},
    {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},
    {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
};

void RegisterDatabaseType(lua_State* L) {
  RegisterHandleType(L, kSqliteDatabaseMeta, kMethods, Collect, ToString);
}

}  // namespace

// luaL_error does not return, so a caller that gets a pointer back can use its handle without
// another test.
SqliteDatabase* CheckOpenDatabase(lua_State* L, int arg) {
  SqliteDatabase* db = ToDatabase(L, arg);
  if (db->handle == nullptr) luaL_error(L, "attempt to use a closed database");
  return db;
}

}  // namespace zt::lua::builtins

// Both metatables are registered before the functions are handed out, since open and prepare
// attach them by name. A second call leaves existing metatables in place and builds a new library
// table.
extern "C" int luaopen_lsqlite3(lua_State* L) {
  using namespace zt::lua::builtins;
  RegisterDatabaseType(L);
  RegisterStatementType(L);
  luaL_newlib(L, kFunctions);
  for (const Constant& c : kResultCodes) {
    lua_pushinteger(L, c.value);
    lua_setfield(L, -2, c.name);
  }
  return 1;
}
