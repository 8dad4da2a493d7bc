/*
 * Tests three runtime helpers: seeded random numbers, lookup of registered types by name, and the
 * Lua memory figure. Each works through static or free functions, so a seed or a memory probe set
 * in one test is still there for the next unless it is set again or cleared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "debuglib/reference.hpp"
#include "debuglib/type.hpp"
#include "debuglib/utility/assembly.hpp"
#include "debuglib/utility/lua_mem.hpp"
#include "debuglib/utility/random.hpp"
#include "expect_zt_exception.hpp"
#include "support/engine_fixture.hpp"

namespace zt::debuglib {

// Declared outside the unnamed namespace so that its qualified name is the plain
// "zt::debuglib::AssemblyProbe" that the lookup below spells out.
class AssemblyProbe : public IReference {
 public:
  void Clear() override {}
};

namespace Utility {
namespace {

TEST(RandomTest, ASeedRepeatsTheSequenceWithinTheRanges) {
  Random::SetSeed(42);
  const int first = Random::GetRandom(1000);
  const double fraction = Random::GetRandomDouble();
  // The repeat makes the same calls in the same order, an integer and then a double, since each
  // draw depends on those since the seed.
  Random::SetSeed(42);
  EXPECT_EQ(Random::GetRandom(1000), first);
  EXPECT_EQ(Random::GetRandomDouble(), fraction);
  for (int i = 0; i < 200; ++i) {
    // The upper bound is exclusive, so this range yields -3 to 2.
    const int value = Random::GetRandom(-3, 3);
    EXPECT_GE(value, -3);
    EXPECT_LT(value, 3);
    EXPECT_GE(Random::GetRandom(), 0);
  }
  // Equal bounds return that bound, although the upper one is otherwise excluded. Only an upper
  // bound below the lower one throws.
  EXPECT_EQ(Random::GetRandom(5, 5), 5);
  EXPECT_EQ(Random::GetRandom(0), 0);
  EXPECT_THROW(Random::GetRandom(-1), std::out_of_range);
  EXPECT_THROW(Random::GetRandom(2, 1), std::out_of_range);
  Bytes bytes(64, 0);
  Random::GetRandomBytes(&bytes);
  // 64 random bytes all being zero is too unlikely to matter, so a change shows that the buffer
  // was filled.
  EXPECT_NE(bytes, Bytes(64, 0));
}

TEST(AssemblyTest, TypesAreFoundByQualifiedNameAndGroupedByTheirLibrary) {
  const Type& probe = Type::Of<AssemblyProbe>();
  EXPECT_EQ(probe.Module(), "debuglib");
  const util::RegisteredType* found = Assembly::GetType("zt::debuglib::AssemblyProbe");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->index, probe.Index());
  // The part after the comma limits the search to one library. The probe belongs to "debuglib", so
  // "util" finds nothing even though the type name is right.
  EXPECT_EQ(Assembly::GetType("zt::debuglib::AssemblyProbe, debuglib"), found);
  EXPECT_EQ(Assembly::GetType("zt::debuglib::AssemblyProbe, util"), nullptr);
  EXPECT_EQ(Assembly::GetType("zt::debuglib::Nothing"), nullptr);
  ExpectZTException([] { Assembly::GetType(""); }, "Type name is invalid.");

  const std::vector<std::string> assemblies = Assembly::GetAssemblies();
  EXPECT_NE(std::find(assemblies.begin(), assemblies.end(), "debuglib"), assemblies.end());
  std::vector<const util::RegisteredType*> types;
  Assembly::GetTypes(&types);
  EXPECT_NE(std::find(types.begin(), types.end(), found), types.end());
  ExpectZTException([] { Assembly::GetTypes(nullptr); }, "Results is invalid.");
}

class LuaMemTest : public zt::testing::EngineTest {
 protected:
  // The probe is global, so it is taken out here; otherwise the next test would not start from 0.
  ~LuaMemTest() override { SetGetLuaMem(nullptr); }
};

TEST_F(LuaMemTest, ZeroUntilAProbeIsSetThenItsFigure) {
  EXPECT_EQ(LuaMem(), 0);
  SetGetLuaMem([] { return 2048.7f; });
  // The fraction is cut off, not rounded: 2048.7 gives 2048.
  EXPECT_EQ(LuaMem(), 2048);
  // From here the figure no longer comes from the lambda above: it is 1024, and drops to 0 once
  // the application is not playing.
  Init();
  EXPECT_EQ(LuaMem(), 1024);
  engine().GetApplication().isPlaying = false;
  EXPECT_EQ(LuaMem(), 0);
}

}  // namespace
}  // namespace Utility
}  // namespace zt::debuglib
