/*
 * Implements prepared statements for Lua: preparing, binding, stepping, reading columns and
 * iterating rows. PushPreparedStatement creates the userdata and links it into its database's
 * list, and FinalizeStatement undoes both the link and the SQLite handle, whichever of script,
 * iterator, collector or database close gets there first. A null handle marks a finalized
 * statement. Row loops go through PushRowIterator, whose closure NextRow steps the statement and
 * turns each row into one of the three shapes.
 */
#include "lua/builtins/sqlite_handles.hpp"

namespace zt::lua::builtins {
namespace {

// Checks the type alone, so a finalized statement passes; finalize, isopen, collection and NextRow
// rely on that.
SqliteStatement* ToStatement(lua_State* L, int arg) {
  return static_cast<SqliteStatement*>(luaL_checkudata(L, arg, kSqliteStatementMeta));
}

// Inserts at the head: with A open, linking B makes B the head, with B.next = A and A.prev = B.
void Link(SqliteDatabase* db, SqliteStatement* s) {
  s->db = db;
  s->prev = nullptr;
  s->next = db->open_statements;
  if (s->next != nullptr) s->next->prev = s;
  db->open_statements = s;
}

// A null db means the statement is in no list. One without prev is the head, so the database's own
// pointer has to move on to the next.
void Unlink(SqliteStatement* s) {
  if (s->db == nullptr) return;
  if (s->prev != nullptr) {
    s->prev->next = s->next;
  } else {
    s->db->open_statements = s->next;
  }
  if (s->next != nullptr) s->next->prev = s->prev;
  s->db = nullptr;
  s->prev = s->next = nullptr;
}

// Needs an open handle, as the connection is found through it.
const char* ErrorText(SqliteStatement* s) {
  return sqlite3_errmsg(sqlite3_db_handle(s->handle));
}

// Binds one Lua value; raises for values SQLite cannot hold.
int BindValue(lua_State* L, sqlite3_stmt* s, int parameter, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      return sqlite3_bind_null(s, parameter);
    case LUA_TBOOLEAN:
      // SQLite has no boolean type: true is stored as 1, false as 0, and both read back as
      // integers.
      return sqlite3_bind_int(s, parameter, lua_toboolean(L, index));
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return sqlite3_bind_int64(s, parameter, lua_tointeger(L, index));
      return sqlite3_bind_double(s, parameter, lua_tonumber(L, index));
    case LUA_TSTRING: {
      size_t size = 0;
      const char* text = lua_tolstring(L, index, &size);
      // SQLITE_TRANSIENT makes SQLite copy the text during the call. It must, because BindNames
      // pops the value right afterwards and Lua may then collect it.
      return sqlite3_bind_text64(s, parameter, text, size, SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default:
      return luaL_error(L, "cannot bind a %s to parameter %d", luaL_typename(L, index), parameter);
  }
}

int BindValues(lua_State* L) {
  SqliteStatement* s = CheckOpenStatement(L, 1);
  // Counts explicit nils too, so bind_values(1, nil) fills two parameters, the second with NULL.
  int given = lua_gettop(L) - 1;
  int wanted = sqlite3_bind_parameter_count(s->handle);
  if (given != wanted) {
    return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given, wanted);
  }
  for (int p = 1; p <= wanted; ++p) {
    // Parameter p sits at stack index p + 1, behind the statement. The first failing code ends the
    // loop, and parameters bound before it stay bound.
    int rc = BindValue(L, s->handle, p, p + 1);
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

// Named parameters (:name, $name, @name) take t.name; anonymous ones take t[position].
int BindNames(lua_State* L) {
  SqliteStatement* s = CheckOpenStatement(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  int count = sqlite3_bind_parameter_count(s->handle);
  for (int p = 1; p <= count; ++p) {
    const char* name = sqlite3_bind_parameter_name(s->handle, p);
    // The name includes its prefix, so :id looks up t.id. A parameter written ?5 has a name as
    // well but goes by position and takes t[5].
    if (name != nullptr && name[0] != '?') {
      lua_getfield(L, 2, name + 1);
    } else {
      lua_geti(L, 2, p);
    }
    // A key missing from the table gives nil and so binds NULL without an error.
    int rc = BindValue(L, s->handle, p, -1);
    lua_pop(L, 1);
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

int Bind(lua_State* L) {
  SqliteStatement* s = CheckOpenStatement(L, 1);
  int parameter = static_cast<int>(luaL_checkinteger(L, 2));
  // The value must be passed even when it is nil: bind(1, nil) binds NULL, while bind(1) raises.
  luaL_checkany(L, 3);
  lua_pushinteger(L, BindValue(L, s->handle, parameter, 3));
  return 1;
}

// Lua strings do not tell text from binary data. The other bind methods store them as text, so a
// blob needs this method of its own.
int BindBlob(lua_State* L) {
  SqliteStatement* s = CheckOpenStatement(L, 1);
  int parameter = static_cast<int>(luaL_checkinteger(L, 2));
  size_t size = 0;
  const char* data = luaL_checklstring(L, 3, &size);
  lua_pushinteger(L, sqlite3_bind_blob64(s->handle, parameter, data, size, SQLITE_TRANSIENT));
  return 1;
}

// Hands back SQLite's code and does not raise on failure; the script compares it with ROW and
// DONE.
int Step(lua_State* L) {
  lua_pushinteger(L, sqlite3_step(CheckOpenStatement(L, 1)->handle));
  return 1;
}

int Reset(lua_State* L) {
  lua_pushinteger(L, sqlite3_reset(CheckOpenStatement(L, 1)->handle));
  return 1;
}

int Finalize(lua_State* L) {
  lua_pushinteger(L, FinalizeStatement(ToStatement(L, 1)));
  return 1;
}

int IsOpen(lua_State* L) {
  lua_pushboolean(L, ToStatement(L, 1)->handle != nullptr);
  return 1;
}

int Columns(lua_State* L) {
  lua_pushinteger(L, sqlite3_column_count(CheckOpenStatement(L, 1)->handle));
  return 1;
}

int GetNames(lua_State* L) {
  sqlite3_stmt* s = CheckOpenStatement(L, 1)->handle;
  int count = sqlite3_column_count(s);
  lua_createtable(L, count, 0);
  for (int c = 0; c < count; ++c) {
    lua_pushstring(L, sqlite3_column_name(s, c));
    lua_rawseti(L, -2, c + 1);
  }
  return 1;
}

// Columns are numbered from 0, as in SQLite.
int GetValue(lua_State* L) {
  sqlite3_stmt* s = CheckOpenStatement(L, 1)->handle;
  lua_Integer column = luaL_checkinteger(L, 2);
  // The data count is 0 while no row is current, so before the first step, or after DONE, every
  // column number is refused.
  luaL_argcheck(L, column >= 0 && column < sqlite3_data_count(s), 2, "column out of range");
  PushColumn(L, s, static_cast<int>(column));
  return 1;
}

// A NULL column leaves a hole in the table, so its length may not equal the column count.
void PushValues(lua_State* L, sqlite3_stmt* s) {
  int count = sqlite3_data_count(s);
  lua_createtable(L, count, 0);
  for (int c = 0; c < count; ++c) {
    PushColumn(L, s, c);
    lua_rawseti(L, -2, c + 1);
  }
}

// Columns with the same name share one key and the last one wins; if that one is NULL, the key
// ends up absent.
void PushNamedValues(lua_State* L, sqlite3_stmt* s) {
  int count = sqlite3_data_count(s);
  lua_createtable(L, 0, count);
  for (int c = 0; c < count; ++c) {
    lua_pushstring(L, sqlite3_column_name(s, c));
    PushColumn(L, s, c);
    lua_rawset(L, -3);
  }
}

int GetValues(lua_State* L) {
  PushValues(L, CheckOpenStatement(L, 1)->handle);
  return 1;
}

int GetNamedValues(lua_State* L) {
  PushNamedValues(L, CheckOpenStatement(L, 1)->handle);
  return 1;
}

// Upvalues: shape, finalize-at-end. Argument 1: the statement.
int NextRow(lua_State* L) {
  SqliteStatement* s = ToStatement(L, 1);
  // A statement finalized inside the loop body ends the loop quietly instead of raising.
  if (s->handle == nullptr) return 0;
  auto shape = static_cast<RowShape>(lua_tointeger(L, lua_upvalueindex(1)));
  bool finalize = lua_toboolean(L, lua_upvalueindex(2));
  int rc = sqlite3_step(s->handle);
  if (rc == SQLITE_ROW) {
    switch (shape) {
      case RowShape::Named:
        PushNamedValues(L, s->handle);
        return 1;
      case RowShape::Array:
        PushValues(L, s->handle);
        return 1;
      case RowShape::Unpacked: {
        int count = sqlite3_data_count(s->handle);
        // Lua promises a C function only 20 free slots, and a row can be wider than that.
        luaL_checkstack(L, count, "too many columns");
        for (int c = 0; c < count; ++c) PushColumn(L, s->handle, c);
        return count;
      }
    }
  }
  // The text is copied to the Lua stack before the statement is released, because ErrorText needs
  // the handle. Neither release below touches the stack, so the message is still on top for
  // lua_error.
  if (rc != SQLITE_DONE) lua_pushstring(L, ErrorText(s));
  if (finalize) {
    FinalizeStatement(s);
  } else {
    // Makes the caller's statement ready to run again with the same bindings.
    sqlite3_reset(s->handle);
  }
  if (rc != SQLITE_DONE) return lua_error(L);
  return 0;
}

int Rows(lua_State* L) {
  return PushRowIterator(L, 1, RowShape::Array, false);
}
int NamedRows(lua_State* L) {
  return PushRowIterator(L, 1, RowShape::Named, false);
}
int UnpackedRows(lua_State* L) {
  return PushRowIterator(L, 1, RowShape::Unpacked, false);
}

int Collect(lua_State* L) {
  FinalizeStatement(ToStatement(L, 1));
  return 0;
}

int ToString(lua_State* L) {
  SqliteStatement* s = ToStatement(L, 1);
  if (s->handle == nullptr) {
    lua_pushliteral(L, "sqlite statement (finalized)");
  } else {
    lua_pushfstring(L, "sqlite statement (%p)", static_cast<void*>(s));
  }
  return 1;
}

const luaL_Reg kMethods[] = {
    {"bind_values", BindValues},
    {"bind_names", BindNames},
    {"bind", Bind},
    {"bind_blob", BindBlob},
    {"step", Step},
    {"reset", Reset},
    {"finalize", Finalize},
    {"isopen", IsOpen},
    {"columns", Columns},
    {"get_names", GetNames},
    {"get_value", GetValue},
    {"get_values", GetValues},
    {"get_named_values", GetNamedValues},
    {"rows", Rows},
    {"nrows", NamedRows},
    {"urows", UnpackedRows},
    {nullptr, nullptr},
};

}  // namespace

SqliteStatement* CheckOpenStatement(lua_State* L, int arg) {
  SqliteStatement* s = ToStatement(L, arg);
  if (s->handle == nullptr) luaL_error(L, "attempt to use a finalized statement");
  return s;
}

int PushPreparedStatement(lua_State* L, int db_index, const char* sql, size_t size) {
  // Made absolute because the userdata pushed below would shift a negative index.
  db_index = lua_absindex(L, db_index);
  SqliteDatabase* db = CheckOpenDatabase(L, db_index);
  // The userdata exists before the handle, so a failed allocation cannot leak one.
  auto* s = static_cast<SqliteStatement*>(lua_newuserdatauv(L, sizeof(SqliteStatement), 1));
  *s = SqliteStatement{nullptr, nullptr, nullptr, nullptr};
  luaL_setmetatable(L, kSqliteStatementMeta);
  lua_pushvalue(L, db_index);
  // The user value refers to the database, so Lua cannot collect it while the statement is
  // reachable.
  lua_setiuservalue(L, -2, 1);
  sqlite3_stmt* handle = nullptr;
  int rc = sqlite3_prepare_v2(db->handle, sql, static_cast<int>(size), &handle, nullptr);
  if (rc == SQLITE_OK && handle == nullptr) rc = SQLITE_MISUSE;  // no statement in the text
  if (rc != SQLITE_OK) {
    sqlite3_finalize(handle);
    // The dropped userdata still has a null handle and is in no list, so its later collection does
    // nothing.
    lua_pop(L, 1);
    return rc;
  }
  s->handle = handle;
  // Linked only once the handle is set: FinalizeStatement returns early on a null handle without
  // unlinking, and the loop in CloseDatabase would then never end.
  Link(db, s);
  return SQLITE_OK;
}

// Clearing the handle makes later calls return OK at once, which lets __close, __gc and an
// explicit finalize all hit the same statement.
int FinalizeStatement(SqliteStatement* s) {
  if (s->handle == nullptr) return SQLITE_OK;
  Unlink(s);
  int rc = sqlite3_finalize(s->handle);
  s->handle = nullptr;
  return rc;
}

void PushColumn(lua_State* L, sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      lua_pushinteger(L, sqlite3_column_int64(s, column));
      break;
    case SQLITE_FLOAT:
      lua_pushnumber(L, sqlite3_column_double(s, column));
      break;
    case SQLITE_TEXT:
      lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                      static_cast<size_t>(sqlite3_column_bytes(s, column)));
      break;
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(s, column);
      int size = sqlite3_column_bytes(s, column);
      // SQLite returns a null pointer for a zero-length blob, which is pushed as an empty string
      // to keep it apart from NULL.
      lua_pushlstring(L, data != nullptr ? static_cast<const char*>(data) : "", static_cast<size_t>(size));
      break;
    }
    default:
      lua_pushnil(L);
  }
}

int PushRowIterator(lua_State* L, int statement_index, RowShape shape, bool finalize_at_end) {
  statement_index = lua_absindex(L, statement_index);
  // Checked here because NextRow would take a finalized statement for an empty result and hide the
  // mistake.
  CheckOpenStatement(L, statement_index);
  lua_pushinteger(L, static_cast<lua_Integer>(shape));
  lua_pushboolean(L, finalize_at_end);
  lua_pushcclosure(L, NextRow, 2);
  lua_pushvalue(L, statement_index);
  // The caller keeps its statement, so there is no closing value. Leaving such a loop early leaves
  // the statement at its row, and the next step goes on from there unless it is reset first.
  if (!finalize_at_end) return 2;
  // A loop left early closes the statement through the closing value.
  lua_pushnil(L);
  lua_pushvalue(L, statement_index);
  return 4;
}

void RegisterHandleType(lua_State* L, const char* name, const luaL_Reg* methods, lua_CFunction release,
                        lua_CFunction to_string) {
  // Filled only when the name is new, so opening the library again keeps the metatable that
  // existing handles use. The release function is installed twice below and must therefore bear
  // being called twice on one handle.
  if (luaL_newmetatable(L, name)) {
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, release);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, release);
    lua_setfield(L, -2, "__close");
    lua_pushcfunction(L, to_string);
    lua_setfield(L, -2, "__tostring");
  }
  lua_pop(L, 1);
}

void RegisterStatementType(lua_State* L) {
  RegisterHandleType(L, kSqliteStatementMeta, kMethods, Collect, ToString);
}

}  // namespace zt::lua::builtins
