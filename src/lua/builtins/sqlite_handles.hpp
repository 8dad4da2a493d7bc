#pragma once
// The userdata behind "sqlite" databases and statements. A database keeps a list of its open
// statements so that closing (or collecting) it finalizes them first; a statement keeps its
// database alive through its user value. Both are plain structs: Lua frees them, their __gc
// releases the SQLite handles, and every release is safe to repeat.
#include <sqlite3.h>
#include <lua.hpp>

namespace zt::lua::builtins {

struct SqliteStatement;

struct SqliteDatabase {
  sqlite3* handle;
  SqliteStatement* open_statements;
};

struct SqliteStatement {
  sqlite3_stmt* handle;
  SqliteDatabase* db;
  SqliteStatement* prev;
  SqliteStatement* next;
};

inline constexpr const char* kSqliteDatabaseMeta = "zt.sqlite.database";
inline constexpr const char* kSqliteStatementMeta = "zt.sqlite.statement";

// Raise a Lua error when the argument is not such a handle or is already closed.
SqliteDatabase* CheckOpenDatabase(lua_State* L, int arg);
SqliteStatement* CheckOpenStatement(lua_State* L, int arg);

// Prepares the first statement of sql on the database at db_index. On success pushes the
// statement userdata and returns SQLITE_OK; otherwise pushes nothing and returns the code.
int PushPreparedStatement(lua_State* L, int db_index, const char* sql, size_t size);

// Finalizes and unlinks the statement; returns sqlite3_finalize's code (OK when already done).
int FinalizeStatement(SqliteStatement* statement);

// Pushes the column's value: integer, number, string (text and blob) or nil.
void PushColumn(lua_State* L, sqlite3_stmt* statement, int column);

enum class RowShape { Named, Array, Unpacked };
// Pushes the generic-for triple (plus a closing value when finalize_at_end) iterating the
// statement at index. At the end the statement is finalized, or reset when it is the caller's.
int PushRowIterator(lua_State* L, int statement_index, RowShape shape, bool finalize_at_end);

// Creates the statement metatable in the registry.
void RegisterStatementType(lua_State* L);

// Creates a handle metatable: methods as __index, release as __gc and __close.
void RegisterHandleType(lua_State* L, const char* name, const luaL_Reg* methods, lua_CFunction release,
                        lua_CFunction to_string);

}  // namespace zt::lua::builtins
