#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "util/k_tool.hpp"
#include "util/type_registry.hpp"

namespace zt::util {
namespace registry_fixture {
enum class Weather { Sun = 1, Rain = 4 };
enum class Unlisted { A };
struct Plain {};
struct Elsewhere {};
}  // namespace registry_fixture

namespace {

using namespace registry_fixture;

TEST(TypeRegistry, TypesAreFoundByQualifiedNameWithTheirModule) {
  const RegisteredType& plain = TypeRegistry::Register<Plain>();
  EXPECT_EQ(&TypeRegistry::Register<Plain>(), &plain);  // once
  EXPECT_EQ(plain.fullName, "zt::util::registry_fixture::Plain");
  EXPECT_EQ(plain.module, "util");
  EXPECT_EQ(KTool::FindType("zt::util::registry_fixture::Plain"), &plain);
  EXPECT_EQ(TypeRegistry::Find(typeid(Plain)), &plain);
  EXPECT_EQ(KTool::FindType("zt::util::registry_fixture::Missing"), nullptr);

  const RegisteredType& elsewhere = TypeRegistry::Register<Elsewhere>("late_module");
  EXPECT_EQ(elsewhere.module, "late_module");
  EXPECT_EQ(KTool::FindType("zt::util::registry_fixture::Elsewhere"), &elsewhere);
  const auto modules = TypeRegistry::Modules();
  const auto util = std::find(modules.begin(), modules.end(), "util");
  const auto late = std::find(modules.begin(), modules.end(), "late_module");
  ASSERT_NE(late, modules.end());
  EXPECT_LT(util, late);  // load order
  EXPECT_EQ(TypeRegistry::Register<int>().module, "");
  EXPECT_EQ(KTool::FindType("int"), TypeRegistry::Find(typeid(int)));
}

TEST(TypeRegistry, EnumerationsByValueName) {
  TypeRegistry::RegisterEnum<Weather>({{"Sun", Weather::Sun}, {"Rain", Weather::Rain}});
  EXPECT_EQ(KTool::ToEnum<Weather>("Rain"), Weather::Rain);
  EXPECT_EQ(KTool::ToEnum<Weather>("Sun"), Weather::Sun);
  try {
    KTool::ToEnum<Weather>("rain");
    ADD_FAILURE() << "names are exact";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("'rain'"));
  }
  EXPECT_THROW(KTool::ToEnum<Unlisted>("A"), std::invalid_argument);
  EXPECT_TRUE(KTool::FindType("zt::util::registry_fixture::Weather")->isEnum);
}

}  // namespace
}  // namespace zt::util
