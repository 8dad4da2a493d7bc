// Textures decoded from image files, the screen capture and the recursive file search.
#include <gtest/gtest.h>

#include <filesystem>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/assets/builder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/screen.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"
#include "support/temp_dir.hpp"

namespace zt::resources {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Gives each test a loaded environment and its own temporary folder, so a file cached under its
// full path in one test is not the file of another.
class ImageFilesTest : public testing::LoadingTest {
 protected:
  void SetUp() override { Start(testing::SmallContent()); }
  std::string Path(const std::string& relative) const { return (files_ / relative).string(); }
  // Counts the line logged for a file that has content but does not decode. Missing and empty
  // files do not produce it, so the count tells the two kinds of null apart.
  static int NotLoadedLines() { return CountLines(LogType::Log, "图片尚未加载"); }
  testing::TempDir files_;
};

TEST_F(ImageFilesTest, MissingAndEmptyFilesGiveNoneWithoutALine) {
  files_.Write("empty.png", "");
  // A folder with an image's name exists on disk but is not a file, so a check for existence alone
  // would let it through.
  fs::create_directories(files_ / "folder.png");
  for (const char* name : {"missing.png", "empty.png", "folder.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Res().GetTexture2DByFullPath(Path(name)), nullptr);
  }
  EXPECT_EQ(NotLoadedLines(), 0);
}

TEST_F(ImageFilesTest, AnUndecodableFileIsTriedAgainUntilItDecodes) {
  files_.Write("avatar.png", "not an image");
  // A failed decode is not cached. The second call reads the file again and logs again, and so the
  // real image written afterwards is picked up under the same path.
  EXPECT_EQ(Res().GetTexture2DByFullPath(Path("avatar.png")), nullptr);
  EXPECT_EQ(Res().GetTexture2DByFullPath(Path("avatar.png")), nullptr);
  EXPECT_EQ(NotLoadedLines(), 2);

  files_.Write("avatar.png", EncodePng(SolidImage(3, 2, 1, 2, 3)));
  auto texture = Res().GetTexture2DByFullPath(Path("avatar.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(NotLoadedLines(), 2);
}

TEST_F(ImageFilesTest, AFileIsDecodedOnceAtItsOwnSize) {
  files_.Write("face.png", EncodePng(SolidImage(5, 4, 9, 9, 9)));
  auto first = Res().GetTexture2DByFullPath(Path("face.png"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 5);
  EXPECT_EQ(first->Height(), 4);
  files_.Write("face.png", EncodePng(SolidImage(1, 1, 0, 0, 0)));  // cached: the file is not read again
  // Comparing the handles shows that the 5 by 4 texture is returned although the file now holds a
  // 1 by 1 image.
  EXPECT_EQ(Res().GetTexture2DByFullPath(Path("face.png")), first);
  EXPECT_EQ(ResMgr::avatarFile->size(), 1u);
}

class Host final : public Component {};

TEST_F(ImageFilesTest, ACaptureTakesTheScreenAtTheFramesEndAndKeepsTheLastOne) {
  Screen::SetResolution(3, 2);
  // The alpha of 40 must not show up in the capture, which has three bytes per pixel.
  Screen::FillFrameBuffer({10, 20, 30, 40});
  // Screen rows count from the bottom, so y = 1 is the top row of a screen two pixels high.
  Screen::SetPixel(0, 1, {200, 100, 50, 0});  // top-left
  auto host = GameObject::Create("Host")->AddComponent<Host>();
  auto routine = host->StartRoutine(Res().ScreenShootToTex2d());
  // Starting the routine takes no picture yet; the capture waits for the end of the frame run
  // below.
  EXPECT_EQ(Res().GetScreenShot(), nullptr);
  Engine::Current().RunFrame();
  EXPECT_FALSE(routine.Running());
  auto shot = Res().GetScreenShot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Format(), TextureFormat::RGB24);
  EXPECT_FALSE(shot->MipChain());
  EXPECT_EQ(shot->Width(), 3);
  EXPECT_EQ(shot->Height(), 2);
  const std::vector<std::uint8_t> raw = shot->GetRawTextureData();
  // 3 x 2 pixels at 3 bytes each make 18 bytes without padding between rows. The pixel set at (0,
  // 1) comes first because the top row leads.
  EXPECT_EQ(raw, (std::vector<std::uint8_t>{200, 100, 50, 10, 20, 30, 10, 20, 30,  // top row first
                                            10, 20, 30, 10, 20, 30, 10, 20, 30}));
  // The pixels must also have been uploaded, not just read into the texture's memory.
  EXPECT_EQ(shot->UploadedBytes(), raw);

  host->StartRoutine(Res().ScreenShootToTex2d());
  Engine::Current().RunFrame();
  // A second capture makes a new texture instead of drawing over the first one. The older one
  // stays alive, so code that still shows it is not left with a destroyed texture.
  ASSERT_NE(Res().GetScreenShot(), shot);
  EXPECT_TRUE(shot->Alive());
}

TEST_F(ImageFilesTest, ScriptsCaptureThroughARoutine) {
  Screen::SetResolution(2, 1);
  lua::StateOwner state;
  lua::RegisterEngineBindings(state.L());
  RegisterResourcesBindings(state.L());
  lua::Stack<Handle<Component>>::Push(state.L(), GameObject::Create("Host")->AddComponent<Host>());
  lua_setglobal(state.L(), "host");
  lua::Run(state.L(), "r = host:StartCoroutine(Zentharo.ResMgr.Instance:ScreenShootToTex2d())", "=chunk");
  Engine::Current().RunFrame();
  // Two pixels of RGB24 from a screen nobody has drawn on give six zero bytes. The temp field and
  // GetScreenShot must give the script the same texture.
  EXPECT_TRUE(lua::Run<bool>(state.L(), R"(
    local res = Zentharo.ResMgr.Instance
    local shot = res:GetScreenShot()
    return not r.running and shot == res.temp and shot.width == 2 and not shot.mipChain and
        shot.format == Engine.TextureFormat.RGB24 and shot:GetRawTextureData() == '\0\0\0\0\0\0'
  )",
                             "=chunk"));
}

TEST_F(ImageFilesTest, ScriptsMakeTexturesReadTheScreenAndDecodeImages) {
  Screen::SetResolution(2, 2);
  Screen::SetPixel(1, 0, {7, 8, 9, 255});  // bottom-right
  lua::StateOwner state;
  lua::RegisterEngineBindings(state.L());
  RegisterResourcesBindings(state.L());
  // Pushed as a std::string, whose length is known, because image data contains zero bytes that
  // would cut a C string short.
  lua::Stack<std::string>::Push(state.L(), EncodePng(SolidImage(4, 1, 1, 1, 1)));
  lua_setglobal(state.L(), "png");
  // The rectangle takes the right-hand column: its top pixel is untouched, hence three zeros, and
  // its bottom one is 7, 8, 9. A rectangle wider than the texture raises an error. LoadImage
  // resizes the texture to the image's 4 by 1, and a failed LoadImage leaves that size alone.
  lua::Run(state.L(), R"(
    local T, F = Engine.Texture2D, Engine.TextureFormat
    local plain = T.New(1, 1)
    assert(plain.format == F.RGBA32 and plain.mipChain)
    local rgb = T.New(1, 2, F.RGB24, false)
    rgb:ReadPixels(Engine.Rect.New(1, 0, 1, 2), 0, 0)
    rgb:Apply()
    assert(rgb:GetRawTextureData() == '\0\0\0\7\8\9', 'the top row first')
    assert(not pcall(function() rgb:ReadPixels(Engine.Rect.New(0, 0, 2, 2), 0, 0) end))
    assert(plain:LoadImage(png) and plain.width == 4 and not plain:LoadImage('x') and plain.width == 4)
  )",
           "=chunk");
}

class FileSearchTest : public ImageFilesTest {
 protected:
  // files_/root: top.txt, a/b/target/, a/x/, b/x/, c/deep.txt
  void SetUp() override {
    // The base class has to start the environment first; the folders are then added to its
    // temporary directory.
    ImageFilesTest::SetUp();
    files_.Write("root/top.txt", "t");
    files_.Write("root/c/deep.txt", "d");
    for (const char* folder : {"root/a/b/target", "root/a/x", "root/b/x"})
      fs::create_directories(files_ / folder);
  }
  std::optional<std::string> Search(const std::string& name) {
    return ResMgr::GetLinkMultiplePath(Path("root"), name);
  }
  // Matches the line written for a folder searched in vain. A start folder that does not exist is
  // logged with other words and is not counted here.
  static int PathLines() { return CountLines(LogType::Error, "GetLinkMultiplePath not find path."); }
};

TEST_F(FileSearchTest, FindsTopFilesAndFoldersAtAnyDepthInNameOrder) {
  struct Case {
    const char* name;
    const char* found;
    int failedLevels;  // folders searched in vain before the hit (a/b/target, a/b, a/x, a, b/x, b)
  };
  // A folder's files are looked at before its subfolders, so top.txt costs no failed level.
  // Subfolders are taken by name, each compared and then entered before the next one. For "x" the
  // search goes into a, then through a/b and a/b/target in vain, and then meets a/x: two lines.
  // For deep.txt all of a and b fail first, which makes six.
  for (const auto& c : {Case{"top.txt", "root/top.txt", 0}, Case{"target", "root/a/b/target", 0},
                        Case{"x", "root/a/x", 2}, Case{"deep.txt", "root/c/deep.txt", 6}}) {
    SCOPED_TRACE(c.name);
    const int before = PathLines();
    EXPECT_EQ(Search(c.name), Path(c.found));
    EXPECT_EQ(PathLines() - before, c.failedLevels);
  }
}

TEST_F(FileSearchTest, MissesLogEachLevelAndAMissingStart) {
  EXPECT_EQ(Search("nothing"), std::nullopt);
  // root, a, a/b, a/b/target, a/x, b, b/x, c
  EXPECT_EQ(PathLines(), 8);
  // The start folder has its own line like the folders below it, and each line names its own
  // folder, so this text appears once.
  EXPECT_EQ(CountLines(LogType::Error,
                       "GetLinkMultiplePath not find path. \n dir: " + Path("root") + " \n resName: nothing"),
            1);

  // A missing start folder gives no result and its own message; it does not throw.
  EXPECT_EQ(ResMgr::GetLinkMultiplePath(Path("none"), "x"), std::nullopt);
  EXPECT_EQ(CountLines(LogType::Error,
                       "GetLinkMultiplePath not find dir. \n dir: " + Path("none") + " \n resName: x"),
            1);
}

TEST_F(FileSearchTest, LinksToFoldersMatchByNameButAreNotEntered) {
  // The link leads back to the root, so a search that entered it would go round in circles. It can
  // still be found by its own name.
  fs::create_directory_symlink(files_ / "root", files_ / "root/a/loop");
  EXPECT_EQ(Search("nothing"), std::nullopt);
  EXPECT_EQ(Search("loop"), Path("root/a/loop"));
  // "0link" sorts before the other folders, so if links were entered, deep.txt would be found
  // through it first. The expected path through c shows that it was passed over.
  fs::create_directory_symlink(files_ / "root/c", files_ / "root/0link");
  EXPECT_EQ(Search("deep.txt"), Path("root/c/deep.txt"));
}

TEST_F(FileSearchTest, ScriptsSearchReadImageFilesAndAskForMissingDownloads) {
  files_.Write("root/face.png", EncodePng(SolidImage(2, 3, 1, 1, 1)));
  lua::StateOwner state;
  RegisterResourcesBindings(state.L());
  lua_pushstring(state.L(), Path("root").c_str());
  lua_setglobal(state.L(), "root");
  // To a script, no result is nil and a list is nil until something is stored in it. The image has
  // 2 x 3 pixels at 4 bytes each. A script can read avatarFile but not add to it, and GetImage on
  // an unknown key raises an error that quotes the key.
  lua::Run(state.L(), R"(
    local res = Zentharo.ResMgr
    assert(res.GetLinkMultiplePath(root, 'target') == root .. '/a/b/target')
    assert(res.GetLinkMultiplePath(root, 'nothing') == nil)
    assert(res.avatarFile == nil)
    local face = res.Instance:GetTexture2DByFullPath(root .. '/face.png')
    assert(face.width == 2 and face.height == 3 and #face:GetRawTextureData() == 2 * 3 * 4)
    assert(res.avatarFile[root .. '/face.png'] == face)
    assert(not pcall(function() res.avatarFile.x = face end))
    assert(res.urlTextureList == nil)
    local ok, message = pcall(function() return res.Instance:GetImage('someone') end)
    assert(not ok and message:find("'someone'"), message)
  )",
           "=chunk");
}

}  // namespace
}  // namespace zt::resources
