/*
 * Runs the utility functions from Lua, as scripts call them, covering conversions, clocks, text,
 * dynamic calls, hashing, compression and file work. Most checks are written in Lua and raise an
 * error that names the failed condition. Calls expected to fail go through a Lua helper that hands
 * the error text back to C++ for inspection. Each test gets a fresh Lua state, but the hooks and
 * the clock source are shared by the process and are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "logging/log.hpp"
#include "logging/log_testing.hpp"
#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/temp_dir.hpp"
#include "util/hooks.hpp"
#include "util/lua_bindings.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using testing::TempDir;

// A state with Zentharo.Util registered and `Util` as a global shortcut; `check(cond, what)`
// raises with `what` so a failing line names itself.
class UtilFromLua : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration must come first, because the chunk below reads the table it creates.
    RegisterUtilBindings(state_);
    // Error level 2 in check makes the message point at the calling line instead of at the helper.
    // fails turns an expected error into a returned string, and itself raises if the call
    // unexpectedly succeeds.
    Run(R"(
      Util = Zentharo.Util
      function check(cond, what) if not cond then error("check failed: " .. what, 2) end end
      function fails(fn, ...)
        local ok, err = pcall(fn, ...)
        check(not ok, "expected an error")
        return tostring(err)
      end
    )");
  }
  // A test may leave behind a fixed clock or a hook that captures its own locals by reference;
  // either would leak into later tests if it stayed installed.
  void TearDown() override {
    RestoreDefaultHooks();
    Util::SetUtcTicksSource({});
  }
  void Run(const std::string& code) { lua::Run(state_, code, "test"); }
  // The chunk must contain its own return statement, whose value is converted to R.
  template <class R>
  R Eval(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }

  // Declared before state_, so it is built first and destroyed only after the Lua state has
  // closed.
  platform::Engine engine_;  // the logger reads application facts
  lua::StateOwner state_;
};

TEST_F(UtilFromLua, Conversions) {
  // Float rounds to two decimals. 1.005 has no exact binary form and is stored slightly below the
  // midpoint, so it gives 1.0. 2.125 is exact, so the tie goes to the even digit, 2.12, which as a
  // 32-bit float reads 2.119999885559082. Uid returns what follows the last underscore. Random
  // picks its kind from the Lua number subtype: 1 and 3 give an integer below 3, while 1.0 and 2.0
  // give a float.
  Run(R"(
    check(Util.Int(2.5) == 2 and Util.Int(3.5) == 4, "half to even")
    check(Util.Int("  42 ") == 42 and math.type(Util.Int("7")) == "integer", "text")
    check(Util.Int(nil) == 0 and Util.Int(true) == 1 and Util.Int(false) == 0, "nil and booleans")
    check(Util.Long(3000000000) == 3000000000, "long")
    check(Util.Float(1.005) == 1.0, "float below the midpoint")
    check(Util.Float(2.125) == 2.119999885559082, "float midpoint")
    check(Util.Uid("role_1_77") == "77" and Util.Uid("x_") == "", "uid")
    local r = Util.Random(1, 3)
    check(math.type(r) == "integer" and r >= 1 and r < 3, "integer random")
    local f = Util.Random(1.0, 2.0)
    check(math.type(f) == "float" and f >= 1 and f <= 2, "float random")
  )");
  // 3000000000 exceeds the Int32 maximum of 2147483647, so Int raises where Long, above, returns
  // it unchanged.
  std::string overflow = Eval<std::string>("return fails(Util.Int, 3000000000)");
  EXPECT_NE(overflow.find("Int32"), std::string::npos) << overflow;
  // Text is parsed strictly as an integer, although the number 2.5 is accepted and rounded. A
  // table has no numeric reading and raises as well.
  EXPECT_FALSE(Eval<std::string>("return fails(Util.Int, '12.5')").empty());
  EXPECT_FALSE(Eval<std::string>("return fails(Util.Int, {})").empty());
}

TEST_F(UtilFromLua, ClocksAndText) {
  // Fixes the clock at 1235.5 s after the Unix epoch. In milliseconds that is exactly 1235500; in
  // whole seconds it is a tie, which goes to the even 1236.
  Util::SetUtcTicksSource([] { return kUnixEpochTicks + 1235 * kTicksPerSecond + kTicksPerSecond / 2; });
  // In GBK a Latin letter takes one byte and a Chinese character two, so the sample measures 1 + 1
  // + 2 = 4, and a limit of 2 leaves only "ab". ClearEmoji drops more than emoji: the tab and the
  // accented letter go too.
  Run(R"(
    check(Util.GetTime() == 1235500 and Util.GetNowMS() == 1235500, "milliseconds")
    check(Util.GetTimestamp() == 1236, "odd second plus a half rounds up to even")
    check(Util.GetGBLength("ab\u{4E2D}") == 4, "gbk length")
    check(Util.GetStringByLimit("ab\u{4E2D}", 2) == "ab", "gbk cut")
    check(Util.ClearEmoji("ok\u{1F600}\t\u{FC}") == "ok", "emoji")
    check(Util.FromBase64String("aGVsbG8=") == "hello", "base64")
    check(Util.ModeInfo() == "", "mode info")
    Util.GetCurrentMemoryLeakCheck(); Util.GetConpareMemoryLeakCheck(); Util.GetStartMemoryLeakCheck()
    check(Util.New() ~= nil, "constructor")
  )");
  // A negative limit raises an error instead of being treated as zero. The Base64 text below fails
  // because its three characters do not form a full group of four.
  EXPECT_FALSE(Eval<std::string>("return fails(Util.GetStringByLimit, 'ab', -1)").empty());
  EXPECT_FALSE(Eval<std::string>("return fails(Util.FromBase64String, 'abc')").empty());
}

TEST_F(UtilFromLua, CallScriptMethodFindsNestedFunctions) {
  // package.preload supplies the modules without any files. The dotted name is followed table by
  // table from the module's return value, and the call's results come back gathered in one table,
  // so r[1] is 2 + 5 = 7 and r[2] is the text. A path that ends in nothing, in a non-function or
  // passes through a number yields nil, not an error. CallMethod does the same starting from a
  // table passed in directly.
  Run(R"(
    package.preload["ui.shop"] = function()
      return { Panel = { Open = function(a, b) return a + b, "opened" end }, count = 3 }
    end
    package.preload["ui.broken"] = function() return 42 end
    local r = Util.CallScriptMethod("ui.shop", "Panel.Open", 2, 5)
    check(r[1] == 7 and r[2] == "opened", "nested call")
    check(Util.CallScriptMethod("ui.shop", "Panel.Close") == nil, "missing function")
    check(Util.CallScriptMethod("ui.shop", "count") == nil, "not a function")
    check(Util.CallScriptMethod("ui.shop", "count.deeper") == nil, "path through a number")
    local t = { a = { b = function(x) return x * 2 end } }
    check(Util.CallMethod(t, "a.b", 21)[1] == 42, "call method")
    check(Util.CallMethod(t, "a.c") == nil, "call method missing")
  )");
}

TEST_F(UtilFromLua, CallScriptMethodAssertsOnAModuleThatIsNoTable) {
  // Empties the log first, so the error entry examined below belongs to this test.
  logging::ResetLogState();
  platform::Console().ClearEntries();
  Run(R"(
    package.preload["ui.broken"] = function() return 42 end
    package.preload["ui.called"] = function() called = true; return nil end
  )");
  // A module returning 42 is reported twice: as a Lua error the script can catch, and as a console
  // error with the same text behind "Assert Failed!".
  std::string error = Eval<std::string>("return fails(Util.CallScriptMethod, 'ui.broken', 'Open')");
  EXPECT_NE(error.find("ui.broken Script Must Return Lua Table with functions!"), std::string::npos) << error;
  auto errors = platform::Console().Messages(platform::LogType::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Assert Failed! ui.broken Script Must Return Lua Table with functions!"),
            std::string::npos)
      << errors.back();
  // The import goes through the hook that the Lua module holder installs.
  std::string imported;
  // The replacement records the path it is given and returns a table with one function. The later
  // comparison shows that the module name arrives unchanged, with its dot and capitals.
  Hooks().importModule = [&](lua_State* L, const std::string& path) {
    imported = path;
    return lua::Run<lua::Ref>(L, "return { Go = function() return 'went' end }");
  };
  // Results are wrapped in a table even when there is just one, hence the index.
  EXPECT_EQ(Eval<std::string>("return Util.CallScriptMethod('Any.Module', 'Go')[1]"), "went");
  EXPECT_EQ(imported, "Any.Module");
}

TEST_F(UtilFromLua, ClickSlotHoldsAFunction) {
  // Reading the slot must give back the identical function, since Lua compares functions by
  // identity; a wrapper created on the way through C++ would fail the comparison. Assigning nil
  // empties the slot.
  Run(R"(
    check(Util.Click == nil, "empty at first")
    local handler = function() end
    Util.Click = handler
    check(Util.Click == handler, "same function back")
    Util.Click = nil
    check(Util.Click == nil, "cleared")
  )");
}

TEST_F(UtilFromLua, CompressionHashingAndFiles) {
  TempDir dir;
  // Publishes the temporary directory as a Lua global, which the long chunk and the two failing
  // calls at the end both use to build their paths.
  lua_pushstring(state_, dir.Path().c_str());
  lua_setglobal(state_, "root");
  // The sample bytes start with a zero and include 255, so a helper that stopped at a zero byte or
  // insisted on valid text would lose data. Writing to a/b/v.txt also shows that absent parent
  // folders are created. The last argument of the write functions turns compression on, which is
  // why v.gz has to be unzipped to compare. DirectoryCopy skips files whose extension is in the
  // list, and nil skips nothing. Zip archives are recognised by their leading "PK".
  Run(R"(
    local bytes = "\0\1\2\255 text"
    check(Util.UnzipBytes(Util.Zip(bytes)) == bytes, "bytes round trip")
    check(Util.Unzip(Util.Zip("\u{4E2D}\u{1F600}")) == "\u{4E2D}\u{1F600}", "text round trip")
    check(Util.md5("abc") == "900150983cd24fb0d6963f7d28e17f72", "md5")
    check(Util.MD5ForBytes("") == "d41d8cd98f00b204e9800998ecf8427e", "md5 of bytes")
    local h = Util.MD5Path("lua-test/x/y")
    check(Util.MD5ToPath(h) == "lua-test/x/y" and Util.MD5ToPath("zz") == "zz", "path cache")

    Util.WriteTextFile(root .. "/a/b/v.txt", "1.0.2", false)
    check(Util.GetFileText(root .. "/a/b/v.txt") == "1.0.2", "text file")
    check(Util.fileSize(root .. "/a/b/v.txt") == 5, "size")
    check(Util.md5file(root .. "/a/b/v.txt") == Util.md5("1.0.2"), "md5file")
    Util.WriteFile(root .. "/a/b/v.gz", "packed", true)
    check(Util.Unzip(io.open(root .. "/a/b/v.gz", "rb"):read("a")) == "packed", "compressed write")
    Util.EnsureHaveDir(root .. "/made/x.txt")
    check(Util.IsIgnoreFile("x.meta") and not Util.IsIgnoreFile("x.lua"), "ignore rule")

    Util.DirectoryCopy(root .. "/a", root .. "/copy", {".gz"})
    check(Util.GetFileText(root .. "/copy/b/v.txt") == "1.0.2", "copied")
    check(io.open(root .. "/copy/b/v.gz") == nil, "ignored")
    Util.DirectoryCopy(root .. "/a", root .. "/copy2", nil)
    check(io.open(root .. "/copy2/b/v.gz") ~= nil, "nothing ignored")

    Util.ZipFolder(root .. "/a", root .. "/out1.zip")
    Util.ZipFile(root .. "/a", root .. "/out2.zip")
    Util.PackZip(root .. "/a", root .. "/out3.zip")
    for _, name in ipairs({"out1.zip", "out2.zip", "out3.zip"}) do
      check(io.open(root .. "/" .. name):read(2) == "PK", name)
    end

    Util.DeleteFile(root .. "/out1.zip")
    check(io.open(root .. "/out1.zip") == nil, "deleted file")
    Util.DeleteDir(root .. "/copy")
    check(io.open(root .. "/copy/b/v.txt") == nil, "deleted folder")
  )");
  // A file that cannot be opened raises an error with a fixed prefix, which the check looks for
  // without depending on the system's own wording.
  std::string error = Eval<std::string>("return fails(Util.md5file, root .. '/missing')");
  EXPECT_NE(error.find("md5file() fail, error:"), std::string::npos) << error;
  error = Eval<std::string>("return fails(Util.DirectoryCopy, root .. '/nope', root .. '/x')");
  EXPECT_NE(error.find("Source directory does not exist or could not be found: "), std::string::npos)
      << error;
}

}  // namespace
}  // namespace zt::util
