#pragma once
// A fresh engine on a temporary copy of the example package, the boot layer's hooks installed on
// it, a version check that answers "no update" at once, a fresh Lua environment, and the boot
// layer's process-wide state back at its start values.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "resources/package_builder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::boot {

class BootTest : public zt::testing::EngineTest {
 public:
  // The console's messages of every type, in order.
  static std::vector<std::string> ConsoleMessages();

 protected:
  BootTest();
  ~BootTest() override;

  // Writes a script of the package: `relPath` below "Lua/" ("init.lua").
  void WriteScript(const std::string& relPath, const std::string& code);
  // Packs `assets` as the package's content, beside the scripts written so far and later.
  void WriteContent(std::vector<resources::SourceAsset> assets);
  // The path roots, search strategy and manifest the resource manager reads through, built as the
  // start builds them; once.
  static void PrepareResources();
  // Runs Lua text in the game's environment.
  void RunLua(const std::string& code);
  template <class R>
  R EvalLua(const std::string& code);

 private:
  // The package's bundles packed again from every script and content asset written so far.
  void PackBundles();

  std::vector<resources::SourceAsset> content_;
};

}  // namespace zt::boot

#include "lua/kit.hpp"
#include "lua/lua_module.hpp"

namespace zt::boot {

template <class R>
R BootTest::EvalLua(const std::string& code) {
  return lua::Run<R>(lua::LuaModule::Instance().L(), code, "=test");
}

}  // namespace zt::boot
