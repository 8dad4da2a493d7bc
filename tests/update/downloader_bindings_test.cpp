/*
 * Drives the downloader through its Lua bindings, with real transfers from the local content host
 * of ContentTest. Scripts create the downloader and queue files; the C++ side then runs frames and
 * polls Lua values until the work is done, and checks the files in the documents folder. A failed
 * Lua assert surfaces as an error from Run.
 */
#include "update/versions/downloader_bindings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.hpp"
#include "lua/kit.hpp"

namespace zt::update {
namespace {

class DownloaderFromLua : public testing::ContentTest {
 protected:
  DownloaderFromLua() { RegisterDownloaderBindings(state_); }
  void Run(const std::string& code) { lua::Run(state_, code, "test"); }
  template <class R>
  R Eval(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }
  // Destroyed before the members of ContentTest, as derived members go first, so the scripts'
  // downloaders lose their Lua state while the engine and the host still exist.
  lua::StateOwner state_;
};

TEST_F(DownloaderFromLua, ScriptsQueueFilesAndHearOfEachOneDownloaded) {
  WriteContent("lua/a.lua", "aaa");
  WriteContent("lua/b.lua", "bb");
  // The address and digests are known only at run time, so they are spliced in as Lua globals.
  // kFolder ends in a slash, so `base .. name` is a complete URL.
  Run("base = '" + server.Url() + "/" + kFolder + "'\n" + "md5a, md5b = '" + Md5("aaa") + "', '" + Md5("bb") +
      "'\n" + R"(
    local function file(name, md5, size, priority)
      local f = Zentharo.FileVersion.New()
      f.Name, f.Url, f.MD5, f.Size, f.Priority = name, base .. name, md5, size, priority
      return f
    end
    done, progressed = {}, 0
    d = Zentharo.Downloader.New(2, nil, function(self) progressed = progressed + 1 end, "dl")
    d:OnFileDowloaded(function(name) done[#done + 1] = name end)
    d:AddTask(file("lua/b.lua", md5b, 2, 2))
    d:AddTask(file("lua/a.lua", md5a, 3, 1))
    assert(d.Files[1].Name == "lua/a.lua" and d.TotalCount == 2 and d.TotalSize == 5)
    d:Start(false)
  )");
  // The callbacks run while frames are processed, so the count is polled; the order in which the
  // two files finish is not checked.
  ASSERT_TRUE(FramesUntil([&] { return Eval<int>("return #done") == 2; }));
  EXPECT_EQ(ReadDocument("dl/lua/a.lua"), "aaa");
  EXPECT_EQ(ReadDocument("dl/lua/b.lua"), "bb");
  EXPECT_GT(Eval<int>("return progressed"), 0);
  EXPECT_THAT(Eval<std::string>(R"(
    local f = Zentharo.FileVersion.New(); f.Name = "../x"
    local ok, err = pcall(d.AddTask, d, f); return tostring(err))"),
              ::testing::HasSubstr("not a plain relative file name"));
}

// `files` is taken while the list is empty and still shows the task added later, and then the list
// assigned to d.Files. Writing through the view is refused, but replacing the whole list is
// allowed.
TEST_F(DownloaderFromLua, TheFileListIsALiveReadOnlyView) {
  Run(R"(
    d = Zentharo.Downloader.New(1, "dl")
    local files = d.Files
    local f = Zentharo.FileVersion.New()
    f.Name, f.Size = "lua/a.lua", 3
    d:AddTask(f)
    assert(#files == 1 and files[1].Name == "lua/a.lua")
    local ok, err = pcall(function() files[2] = f end)
    assert(not ok and err == "Downloader.Files is read-only", err)
    d.Files = {f, f}
    assert(#files == 2)
  )");
}

TEST_F(DownloaderFromLua, ADownloaderMadeWithOnlyItsWritePrefixFillsThatFolder) {
  WriteContent("lua/c.lua", "cc");
  // The second argument of New is told apart by type: a string is the write prefix, a table the
  // list of files. Without it the prefix is "".
  Run("url, md5 = '" + server.Url() + "/" + kFolder + "lua/c.lua', '" + Md5("cc") + "'\n" + R"(
    d = Zentharo.Downloader.New(3, "queued")
    assert(d.MaxDownload == 3 and d.WritePrefix == "queued" and d.TotalCount == 0)
    assert(Zentharo.Downloader.New(1).WritePrefix == "")
    local f = Zentharo.FileVersion.New()
    f.Name, f.Url, f.MD5, f.Size = "lua/c.lua", url, md5, 2
    assert(Zentharo.Downloader.New(1, {f}).TotalCount == 1)
    d:AddTask(f)
    d:Start(false)
  )");
  ASSERT_TRUE(FramesUntil([&] { return Eval<int>("return d.FinishedCount") == 1; }));
  EXPECT_EQ(ReadDocument("queued/lua/c.lua"), "cc");
}

TEST_F(DownloaderFromLua, RemoteUrlsFollowTheIncrementLayout) {
  // The folder uses the first two parts of the target, 1.1.5 giving "increment/1.1", while the
  // list's own name carries all three.
  EXPECT_EQ(Eval<std::string>("return Zentharo.GameVersion.VersionListUrl()"),
            server.Url() + "/increment/1.1/Bundles/Android/version_list_1.1.5");
  EXPECT_EQ(Eval<std::string>("return Zentharo.GameVersion.VersionHostUrl()"),
            server.Url() + "/increment/1.1");
  // DynamicResVersion follows the local version and not the target: 2.5.31 gives "increment/2.5".
  // The field is static; ContentTest's destructor resets it.
  GameVersion::LocalVersion = std::make_shared<Version>(std::string_view("2.5.31"));
  EXPECT_EQ(Eval<std::string>("return Zentharo.GameVersion.DynamicResVersion()"), "increment/2.5");
}

}  // namespace
}  // namespace zt::update
