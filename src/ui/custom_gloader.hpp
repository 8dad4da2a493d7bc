#pragma once
// The external-image loader: the loader class the game installs in the UI toolkit, so that every
// loader created afterwards is one of these. For now it is the toolkit's plain loader under its
// own class name.
#include <string>

#include "platform/ui/g_loader.hpp"

namespace zt::ui {

class CustomGLoader : public platform::GLoader {
 public:
  static constexpr const char* kTypeName = "CustomGLoader";
  std::string TypeName() const override { return kTypeName; }

  // Makes CustomGLoader the toolkit's loader class.
  static void Install();
  // Releases the loader's Lua table and its texture cache; the restart calls it before the Lua
  // environment goes. Until the loader keeps either, it only records the call in the trace.
  static void DisposeLuaTable();
};

}  // namespace zt::ui
