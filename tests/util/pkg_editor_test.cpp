// Build-time package settings: read once from the project's pkg.txt, nothing cached on an error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "project_folder.hpp"
#include "util/errors.hpp"
#include "util/json_reading.hpp"
#include "util/pkg_editor.hpp"

namespace zt::util {
namespace {

class PkgEditorTest : public ProjectFolderTest {
 protected:
  PkgEditorTest() { PkgEditor::ResetConf(); }
  ~PkgEditorTest() override { PkgEditor::ResetConf(); }
  void WriteConf(const std::string& text) { temp().Write(PkgEditor::kConfPath, text); }
};

constexpr const char* kConf = R"({
  "cn": {"identifier": "com.zt.cn", "productName": "ZT", "manifestPath": "m", "gradlePath": "g",
         "stringsPath": "s", "configPath": "c", "sdkPath": "k"},
  "gl": {"identifier": "com.zt.gl", "extra": 1}
})";

TEST_F(PkgEditorTest, TheSettingsAreReadOnceAndKeptAfterward) {
  EXPECT_THROW(PkgEditor::GetConf(), FileNotFoundError);
  WriteConf("{\"cn\": ");
  EXPECT_THROW(PkgEditor::GetConf(), JsonError);
  WriteConf(kConf);
  const PkgEditor::Conf& conf = PkgEditor::GetConf();
  ASSERT_EQ(conf.size(), 2u) << "the fixed file is read: nothing was cached";
  EXPECT_EQ(conf.at("cn"), (PkgEditor::JsonItem{"com.zt.cn", "ZT", "m", "g", "s", "c", "k"}));
  EXPECT_EQ(conf.at("gl"), (PkgEditor::JsonItem{"com.zt.gl", "", "", "", "", "", ""}))
      << "missing fields read empty, unknown ones are ignored";
  WriteConf("{}");
  EXPECT_EQ(&PkgEditor::GetConf(), &conf);
  EXPECT_EQ(PkgEditor::GetConf().size(), 2u) << "never reloaded";
}

TEST_F(PkgEditorTest, SettingsOfTheWrongShapeAreRefusedNamingWhere) {
  struct Case {
    const char* text;
    const char* named;
  } cases[] = {
      {"[1]", "object"},
      {R"({"cn": "com.zt"})", "cn"},
      {R"({"cn": {"sdkPath": 3}})", "cn.sdkPath"},
  };
  for (const auto& c : cases) {
    WriteConf(c.text);
    try {
      PkgEditor::GetConf();
      ADD_FAILURE() << c.text;
    } catch (const JsonError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.named)) << c.text;
    }
  }
}

}  // namespace
}  // namespace zt::util
