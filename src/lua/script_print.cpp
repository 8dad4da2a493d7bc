/*
 * Keeps a per-thread flag raised while a ScriptPrintScope lives; nested scopes restore the outer
 * value.
 */
#include "lua/script_print.hpp"

namespace zt::lua {
namespace {
thread_local bool inScriptPrint = false;
}

bool InScriptPrint() {
  return inScriptPrint;
}

ScriptPrintScope::ScriptPrintScope() : outer_(inScriptPrint) {
  inScriptPrint = true;
}

ScriptPrintScope::~ScriptPrintScope() {
  inScriptPrint = outer_;
}

}  // namespace zt::lua
