// The instance pool: takes and returns by handle, delayed returns falling due on the engine's
// scaled seconds, batched destroys driven by the script's frame deltas, and the teardown.
#include <gtest/gtest.h>

#include <limits>

#define GLM_ENABLE_EXPERIMENTAL  // glm::eulerAngleYXZ, the reference for the engine's Euler order
#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <set>
#include <vector>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/assets/builder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "resources/errors.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/object_manager.hpp"
#include "util/scene_bindings.hpp"

namespace zt::resources {
namespace {

using namespace platform;

// Replaces the rules and assets of the small content with two templates and an atlas, one rule for
// each directory they use. Mark has no components; Hit carries a SpriteRenderer, so tests that
// need a component or a sprite use Hit.
PackageSpec PoolContent() {
  PackageSpec content = testing::SmallContent();
  content.rules = ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/fx", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/atlas", "Strategy": 0, "MD5": false}
  ])");
  auto red = std::make_shared<Texture2D>("red", SolidImage(2, 2, 255, 0, 0));
  TemplateNode mark;
  mark.name = "Mark";
  TemplateNode hit;
  hit.name = "Hit";
  hit.components.push_back({"SpriteRenderer", nlohmann::json::object()});
  content.assets = {
      {"fx/mark.prefab", std::make_shared<ObjectTemplate>("Mark", mark), {}, {}},
      {"fx/hit.prefab", std::make_shared<ObjectTemplate>("Hit", hit), {}, {}},
      {"atlas/icons",
       std::make_shared<SpriteAtlas>("icons", red, std::vector<SpriteFrame>{{"a", {0, 0, 1, 1}}}),
       {},
       {}},
  };
  return content;
}

constexpr const char* kMark = "fx/mark.prefab";
constexpr const char* kHit = "fx/hit.prefab";

class ObjectPoolTest : public testing::LoadingTest {
 protected:
  // Init comes after Start, so the package is booted by the time the pool is set up.
  void SetUp() override {
    Start(PoolContent());
    Pool().Init();
  }
  ObjectManager& Pool() { return *ObjectManager::Instance(); }
  // Cuts the scaled time to whole seconds, the unit in which the pool's schedules are expressed.
  static int Now() { return static_cast<int>(Time::ScaledTime()); }
  // Engine frames of one second each until the scaled clock reads `second`.
  static void At(int second) {
    // A second that has already been reached is ignored, as the clock only runs forward. Only
    // engine frames run here; the pool's OnUpdate is not called by this helper.
    if (second > Now()) Engine::Current().StepFrames(second - Now(), 1.0);
  }
  // One script frame per second until `second`, each with a dt of one second; the seconds at
  // which `until` first held (0 when it never did).
  int TickUntil(int last, const std::function<bool()>& until) {
    // The clock moves first, then the pool updates, then the condition is read, so the result is
    // the second in which the pool acted. The earliest possible result is Now() + 1, which keeps 0
    // free to mean that it did not happen.
    while (Now() < last) {
      At(Now() + 1);
      Pool().OnUpdate(1.0f);
      if (until()) return Now();
    }
    return 0;
  }
  bool Known(int handle) { return Pool().GetObjData(handle) != nullptr; }
  // Returns a copy, so a comparison is not affected by later takes and returns.
  std::vector<int> FreeList(const std::string& name) { return Pool().m_SameNameObjectPools[name]; }
};

TEST_F(ObjectPoolTest, ReturnWithoutDelayIsPooledAndTakenBackAliveAndItsDestroySkipsIt) {
  At(10);
  const int h = Pool().CreateOrGetObj(kMark);
  auto object = Pool().GetObjById(h);
  ASSERT_TRUE(object);
  EXPECT_EQ(h, object->InstanceId());
  EXPECT_TRUE(Pool().GetObjData(h)->isUsed);

  Pool().RecycleObj(h, 0, false);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(object->Position(), glm::vec3(10000.0f));
  EXPECT_EQ(FreeList(kMark), std::vector<int>{h});
  // The destroy second is the return second plus the delay plus 8: 10 + 0 + 8 = 18.
  EXPECT_EQ(Pool().m_DestroyTimeList, std::vector<int>{18});

  // Taking the instance back leaves its destroy second on the schedule. When that second is
  // handled, the pool has to notice that the instance is in use and skip it.
  EXPECT_EQ(Pool().CreateOrGetObj(kMark), h);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(Pool().GetObjData(h)->isUsed);
  EXPECT_TRUE(FreeList(kMark).empty());
  // The destroy second comes and goes; the instance in use stays.
  EXPECT_EQ(TickUntil(30, [&] { return Pool().m_DestroyTimeList.empty(); }), 19);
  // Destroys take effect at the end of a frame, so a frame has to pass before a wrongly destroyed
  // object would show.
  Engine::Current().RunFrame();
  EXPECT_TRUE(object);
  EXPECT_TRUE(Known(h));
}

TEST_F(ObjectPoolTest, DelayedReturnStaysVisibleUntilDueAndIsDestroyedAtTheFirstCheckAfterItsSecond) {
  At(100);
  const int h = Pool().CreateOrGetObj(kMark);
  auto object = Pool().GetObjById(h);
  Pool().RecycleObj(h, 5, false);
  EXPECT_EQ(Pool().GetObjData(h)->RecycleTimeSamp, 100);
  // nextTimeSamp holds the nearest due second, here 100 + 5 = 105.
  EXPECT_EQ(Pool().nextTimeSamp, 105);
  EXPECT_EQ(TickUntil(120, [&] { return !object->ActiveSelf(); }), 105);
  EXPECT_EQ(FreeList(kMark), std::vector<int>{h});
  // Checks every third script second from 100 on: 103, 106, 109, 112, 115.
  EXPECT_EQ(TickUntil(120, [&] { return !Known(h); }), 115);
  EXPECT_TRUE(object);  // destroyed at the end of the frame
  Engine::Current().RunFrame();
  EXPECT_FALSE(object);
  EXPECT_TRUE(FreeList(kMark).empty());
}

// All 150 instances return in second 50 and so share destroy second 58. One check destroys at most
// 60 of them, which spreads the work over several checks: 150, 90, 30, 0.
TEST_F(ObjectPoolTest, OneDestroySecondOfManyHandlesDestroysSixtyPerCheckLastReturnedFirst) {
  At(50);
  std::vector<int> handles;
  for (int i = 0; i < 150; ++i) handles.push_back(Pool().CreateOrGetObj(kMark));
  for (int h : handles) Pool().RecycleObj(h, 0, false);
  At(58);
  const auto remaining = [&] {
    std::set<int> left;
    for (int h : handles)
      if (Known(h)) left.insert(h);
    return left;
  };
  // The handles are returned in the order they were created, so the front of the vector is also
  // the earliest returned.
  const auto firstOf = [&](std::size_t count) {
    return std::set<int>(handles.begin(), handles.begin() + count);
  };
  // A delta of three seconds fills the check interval at once, so each call is one full check
  // while the engine clock stays at 58.
  Pool().OnUpdate(3.0f);
  EXPECT_EQ(remaining(), firstOf(90));
  // Handles 149 down to 90 are gone; the rest wait in m_FreeTimeDestroyList with the next one to
  // destroy, index 89, in front.
  EXPECT_EQ(Pool().m_FreeTimeDestroyList.front(), handles[89]);
  Pool().OnUpdate(3.0f);
  EXPECT_EQ(remaining(), firstOf(30));
  Pool().OnUpdate(3.0f);
  EXPECT_TRUE(remaining().empty());
  EXPECT_TRUE(Pool().m_FreeTimeDestroyList.empty());
  EXPECT_TRUE(Pool().m_DestroyQueue.empty());
}

TEST_F(ObjectPoolTest, FreeInstancesAreHandedOutOldestReturnFirst) {
  const int a = Pool().CreateOrGetObj(kMark);
  const int b = Pool().CreateOrGetObj(kMark);
  const int other = Pool().CreateOrGetObj(kHit);
  // The Hit instance is returned between the two marks to show that the free lists are kept by
  // prefab name and do not mix.
  Pool().RecycleObj(b, 0, false);
  Pool().RecycleObj(other, 0, false);
  Pool().RecycleObj(a, 0, false);
  EXPECT_EQ(Pool().CreateOrGetObj(kMark), b);
  EXPECT_EQ(Pool().CreateOrGetObj(kMark), a);
  // Both free marks have been taken, so the pool has to create a new one.
  EXPECT_NE(Pool().CreateOrGetObj(kMark), a);
  EXPECT_EQ(Pool().CreateOrGetObj(kHit), other);
}

// The later due second is scheduled first: 100 + 10 = 110, then 101 + 1 = 102. The pool must
// follow the due seconds and not the order of the calls.
TEST_F(ObjectPoolTest, DueSecondsAreHandledInTheirOwnOrder) {
  At(100);
  const int late = Pool().CreateOrGetObj(kMark);
  Pool().RecycleObj(late, 10, false);
  At(101);
  const int early = Pool().CreateOrGetObj(kMark);
  Pool().RecycleObj(early, 1, false);
  EXPECT_EQ(Pool().nextTimeSamp, 102);
  EXPECT_EQ(TickUntil(120, [&] { return !Pool().GetObjById(early)->ActiveSelf(); }), 102);
  EXPECT_TRUE(Pool().GetObjById(late)->ActiveSelf());
  EXPECT_EQ(Pool().nextTimeSamp, 110);
  EXPECT_EQ(TickUntil(120, [&] { return !Pool().GetObjById(late)->ActiveSelf(); }), 110);
  // 0 means that no delayed return is waiting.
  EXPECT_EQ(Pool().nextTimeSamp, 0);
}

// Plays 1000 seconds with a return every third one, to show that the schedules and the records do
// not grow with playing time.
TEST_F(ObjectPoolTest, HandledSecondsLeaveTheSchedulesOverLongPlay) {
  std::vector<int> held;
  for (int second = 1; second <= 1000; ++second) {
    At(second);
    if (second % 3 == 0) {
      const int h = Pool().CreateOrGetObj(kMark);
      // The delays cycle through 1, 2 and 0: second 3 gives 1, second 6 gives 2, second 9 gives 0.
      // Immediate and delayed returns are thus mixed.
      Pool().RecycleObj(h, (second / 3) % 3, false);
    }
    Pool().OnUpdate(1.0f);
  }
  const int now = Now();
  // Delayed returns are handled in the very second they fall due, so whatever is left lies in the
  // future. Destroys wait for the next three-second check, so an entry may stay a little past its
  // second; hence the margin of 3 below.
  for (const auto& [due, handles] : Pool().m_WaitRecycleMap) EXPECT_GT(due, now);
  for (int due : Pool().m_WaitRecycleTimeSamp) EXPECT_GT(due, now);
  for (const auto& [second, handles] : Pool().m_DestroyQueue) EXPECT_GT(second, now - 3);
  for (int second : Pool().m_DestroyTimeList) EXPECT_GT(second, now - 3);
  EXPECT_LE(Pool().m_DestroyQueue.size(), 5u);
  EXPECT_LE(Pool().m_ObjectDict.size(), 5u);
}

TEST_F(ObjectPoolTest, ReturnsParkUnderTheRootOnlyWhileThereIsOne) {
  const int h = Pool().CreateOrGetObj(kMark);
  Pool().RecycleObjWithOutParent(h, 0);
  // The root made by Init serves as the parent of returned instances, and RemoveAtParent records
  // that this one was moved there.
  EXPECT_EQ(Pool().GetObjById(h)->Parent(), Pool().objectPool);
  EXPECT_TRUE(Pool().GetObjData(h)->RemoveAtParent);

  // DestroyAll also removes the root. The pool still creates and pools instances without it, but
  // has nowhere to park them.
  Pool().DestroyAll();
  const int g = Pool().CreateOrGetObj(kMark);
  Pool().RecycleObjWithOutParent(g, 0);  // no root: stays where it is
  EXPECT_TRUE(Pool().GetObjById(g)->Parent().Empty());

  // After Init again, a delayed return falls due as before.
  Pool().Init();
  At(20);
  const int d = Pool().CreateOrGetObj(kHit);
  Pool().RecycleObj(d, 2, true);
  // The move under the root happens at once, although the return itself is not due for two
  // seconds.
  EXPECT_EQ(Pool().GetObjById(d)->Parent(), Pool().objectPool);
  EXPECT_EQ(TickUntil(30, [&] { return !Pool().GetObjById(d)->ActiveSelf(); }), 22);
  EXPECT_EQ(FreeList(kHit), std::vector<int>{d});
  // Init leaves the free lists alone, so g is still there. Only two updates of one second have run
  // by now, one short of the first destroy check.
  EXPECT_EQ(FreeList(kMark), std::vector<int>{g});
}

// Puts one instance in each state the pool knows: in use, pooled, and waiting for a delayed
// return. The teardown has to reach all three as well as the root.
TEST_F(ObjectPoolTest, TeardownEmptiesLivePooledAndScheduledInstancesAndTheRoot) {
  At(5);
  const int live = Pool().CreateOrGetObj(kMark);
  const int pooled = Pool().CreateOrGetObj(kMark);
  const int scheduled = Pool().CreateOrGetObj(kHit);
  Pool().RecycleObj(pooled, 0, true);
  Pool().RecycleObj(scheduled, 4, false);
  std::vector<Handle<GameObject>> objects;
  // The handles are collected beforehand, because the pool no longer knows these ids after
  // DestroyAll.
  for (int h : {live, pooled, scheduled}) objects.push_back(Pool().GetObjById(h));
  ASSERT_TRUE(GameObject::Find("ObjectPool"));

  Pool().DestroyAll();
  EXPECT_TRUE(Pool().m_ObjectDict.empty());
  EXPECT_TRUE(Pool().m_SameNameObjectPools.empty());
  EXPECT_TRUE(Pool().m_WaitRecycleMap.empty() && Pool().m_WaitRecycleTimeSamp.empty());
  EXPECT_TRUE(Pool().m_DestroyQueue.empty() && Pool().m_DestroyTimeList.empty());
  EXPECT_EQ(Pool().nextTimeSamp, 0);
  EXPECT_EQ(Pool().GetObjData(live), nullptr);
  // The records vanish immediately, but the objects themselves only at the end of the frame.
  Engine::Current().RunFrame();
  for (const auto& object : objects) EXPECT_FALSE(object);
  EXPECT_FALSE(GameObject::Find("ObjectPool"));
}

TEST_F(ObjectPoolTest, RecordsOfObjectsDestroyedElsewhereAreDroppedWhenReturned) {
  const int h = Pool().CreateOrGetObj(kMark);
  // The object is destroyed without the pool being told, so its record stays until the handle is
  // returned. RecycleObj then drops it and schedules no destroy.
  DestroyImmediate(Pool().GetObjById(h));
  Pool().RecycleObj(h, 0, false);
  EXPECT_FALSE(Known(h));
  EXPECT_TRUE(Pool().m_DestroyTimeList.empty());
  Pool().RecycleObj(12345, 0, false);  // unknown: nothing
  EXPECT_TRUE(Pool().m_DestroyTimeList.empty());
}

TEST_F(ObjectPoolTest, ComponentsByTypeNameAndTheLineForAMissingInstance) {
  const int h = Pool().CreateOrGetObj(kHit);
  EXPECT_EQ(Pool().GetComponent(h, "SpriteRenderer"), Pool().GetObjById(h)->GetComponent<SpriteRenderer>());
  // Both misses give null, but only the unknown handle logs a line; an object that merely lacks
  // the component stays silent.
  EXPECT_EQ(Pool().GetComponent(h, "NoSuch"), nullptr);
  EXPECT_EQ(CountLines(LogType::Log, "没有找到该对象"), 0);
  EXPECT_EQ(Pool().GetComponent(h + 1000, "SpriteRenderer"), nullptr);
  EXPECT_EQ(CountLines(LogType::Log, "没有找到该对象"), 1);
}

TEST_F(ObjectPoolTest, AHandleThatWouldPassThirtyTwoBitsRaisesAndLeavesNoObject) {
  // The next id is 2147483647, the largest a 32-bit handle can carry, and it still has to work.
  // The one after it does not fit, so creation raises.
  Engine::Current().SkipInstanceIdsTo(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Pool().CreateOrGetObj(kMark), std::numeric_limits<std::int32_t>::max());
  EXPECT_THROW(Pool().CreateOrGetObj(kMark), ResourceError);
  EXPECT_EQ(Pool().m_ObjectDict.size(), 1u);
  // Gives a copy made by the failed call the chance to be removed at the end of the frame before
  // the scene is counted.
  Engine::Current().RunFrame();
  int copies = 0;
  for (const auto& object : Engine::Current().GetScene().AllObjects())
    if (object->Name() == "Mark(Clone)") ++copies;
  EXPECT_EQ(copies, 1);
  EXPECT_THROW(Pool().CreateOrGetObj("fx/none.prefab"), ResourceError);
}

// Rotations are compared as matrices because q and -q are different quaternions for the same
// rotation. The tolerance of 1e-5 applies to each element.
bool Near(const glm::mat4& actual, const glm::mat4& expected) {
  for (int c = 0; c < 4; ++c)
    if (!glm::all(glm::epsilonEqual(actual[c], expected[c], 1e-5f))) return false;
  return true;
}

TEST_F(ObjectPoolTest, RotationsAndReparentingByHandleFollowGlm) {
  const int h = Pool().CreateOrGetObj(kMark);
  const int parent = Pool().CreateOrGetObj(kMark);
  auto object = Pool().GetObjById(h);
  Pool().SetRota(h, 30, 45, 60);
  // SetRota takes degrees in the order x, y, z, while this glm function expects y first, so 45
  // comes before 30.
  const glm::mat4 set = glm::eulerAngleYXZ(glm::radians(45.0f), glm::radians(30.0f), glm::radians(60.0f));
  EXPECT_TRUE(Near(glm::mat4_cast(object->GetTransform().localRotation), set));
  Pool().Rotate(h, 0, 90, 0);
  // The new turn is multiplied on the right, so it is applied in the object's own, already rotated
  // axes.
  EXPECT_TRUE(Near(glm::mat4_cast(object->GetTransform().localRotation),
                   set * glm::eulerAngleY(glm::radians(90.0f))));

  Pool().SetRota(h, 0, 0, 0);
  Pool().SetPos(h, 1, 2, 3);
  Pool().SetPos(parent, 5, 0, 0);
  Pool().SetRota(parent, 0, 0, 90);
  Pool().SetScale(parent, 2);
  Pool().SetParentById(h, parent);
  const auto& local = object->GetTransform();
  const glm::vec3 expected = glm::inverse(Pool().GetObjById(parent)->LocalToWorld()) * glm::vec4(1, 2, 3, 1);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(local.localPosition, expected, 1e-5f)));
  // The same value by hand: (1, 2, 3) minus the parent's (5, 0, 0) is (-4, 2, 3); turning back by
  // 90 degrees about z gives (2, 4, 3); dividing by the scale 2 gives (1, 2, 1.5). The world
  // position stays the same, and the local scale becomes 1 / 2.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(local.localPosition, glm::vec3(1, 2, 1.5f), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(local.localScale, glm::vec3(0.5f), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(object->Position(), glm::vec3(1, 2, 3), 1e-5f)));
  EXPECT_TRUE(Near(glm::mat4_cast(object->WorldRotation()), glm::mat4(1.0f)));
}

TEST_F(ObjectPoolTest, AllInOneSetsTheSpriteFromItsAtlasAndSkipsUnknownHandles) {
  const int h = Pool().CreateOrGetObj(kHit);
  auto renderer = Pool().GetObjById(h)->GetComponent<SpriteRenderer>();
  Pool().SetAllInOne(h, true, "", {}, true, false, 0, 0, 0, false, 0, 0, 0, false, 0, 0, 0, false, 0, false,
                     true, "atlas/icons", "a", false, 0);
  ASSERT_NE(renderer->GetSprite(), nullptr);
  EXPECT_EQ(renderer->GetSprite()->Name(), "a");
  EXPECT_EQ(renderer->GetSprite(), Res().GetSprite("atlas/icons", "a"));  // the cached sprite
  // Without both names the sprite stays.
  Pool().SetAllInOne(h, true, "", {}, true, false, 0, 0, 0, false, 0, 0, 0, false, 0, 0, 0, false, 0, false,
                     true, "atlas/icons", "", false, 0);
  EXPECT_EQ(renderer->GetSprite()->Name(), "a");
  // Nearly every setting is switched on for a handle the pool does not know. The call must neither
  // raise nor touch h, which therefore stays active.
  Pool().SetAllInOne(h + 1000, false, "x", {}, true, true, 1, 1, 1, false, 0, 0, 0, false, 0, 0, 0, true, 3,
                     true, false, "", "", false, 0);
  EXPECT_TRUE(Pool().GetObjById(h)->ActiveSelf());
}

class ObjectPoolLuaTest : public ObjectPoolTest {
 protected:
  void SetUp() override {
    // The base starts the package and initialises the pool first, because the setup chunk below
    // already fetches the pool instance.
    ObjectPoolTest::SetUp();
    lua::RegisterEngineBindings(state_.L());
    util::RegisterSceneBindings(state_.L());
    RegisterResourcesBindings(state_.L());
    lua::Run(state_.L(), "pool = Zentharo.ObjectManager.Instance", "=setup");
  }
  template <class R = void>
  R Run(std::string_view code) {
    return lua::Run<R>(state_.L(), code, "=chunk");
  }
  // As a member of the derived class, the state is closed before the fixture's destructor clears
  // the component builders and hooks.
  lua::StateOwner state_;
};

TEST_F(ObjectPoolLuaTest, ScriptsDriveThePoolAndSeeItsSchedulesLive) {
  At(40);
  // h is a Lua global, so the later chunks can use the handle again.
  const int h = Run<int>("h = pool:CreateOrGetObj('fx/hit.prefab') return h");
  EXPECT_EQ(Run<std::string>("return pool.m_ObjectDict[h].PrefabName"), kHit);
  EXPECT_EQ(Run<std::string>("return pool:GetObjData(h).m_obj.name"), "Hit(Clone)");
  Run("pool:RecycleObj(h, 2, false)");
  // The return is due in second 40 + 2 = 42, and index 1 is the first handle in Lua's counting.
  EXPECT_EQ(Run<int>("return pool.m_WaitRecycleMap[42][1]"), h);
  EXPECT_EQ(Run<int>("return pool.nextTimeSamp"), 42);
  // The destroy is scheduled by the return call itself, before the delay has run out.
  EXPECT_EQ(Run<int>("return #pool.m_DestroyTimeList"), 1);
  // What a script removes is gone for the pool too.
  Run("pool.m_DestroyTimeList[1] = nil");
  EXPECT_TRUE(Pool().m_DestroyTimeList.empty());
  At(42);
  // Delayed returns follow the engine clock, which reads 42, so the small delta does not hold them
  // back. It only adds to m_delay, which is read as 0.5 below and is still short of a destroy
  // check.
  Run("pool:OnUpdate(0.5)");
  EXPECT_EQ(Run<int>("return pool.m_SameNameObjectPools['fx/hit.prefab'][1]"), h);
  EXPECT_EQ(Run<int>("return #pool.m_WaitRecycleTimeSamp"), 0);
  EXPECT_EQ(Run<float>("return pool.m_delay"), 0.5f);
  // The sum covers both constants: 60 destroys per check and 8 seconds until the destroy.
  EXPECT_EQ(Run<int>("return Zentharo.ObjectManager.DestoryCount + Zentharo.ObjectManager.DestoryDelay"), 68);
}

TEST_F(ObjectPoolLuaTest, ComponentsComeBackAsTheirOwnClass) {
  Run("h = pool:CreateOrGetObj('fx/hit.prefab')");
  EXPECT_EQ(Run<std::string>("return tostring(pool:GetComponent(h, 'SpriteRenderer')):match('^%w+')"),
            "SpriteRenderer");
  // rawequal shows that both calls give the same Lua object for one component, so scripts can
  // compare components or use them as table keys.
  EXPECT_TRUE(
      Run<bool>("return rawequal(pool:GetComponent(h, 'SpriteRenderer'), "
                "pool:GetComponent(h, 'SpriteRenderer'))"));
  EXPECT_TRUE(Run<bool>("return pool:GetComponent(h, 'NoSuch') == nil"));
}

TEST_F(ObjectPoolLuaTest, SettersTakeTransformsAsSceneObjects) {
  // In the long call a flag stands before each group of values and decides whether it is applied:
  // true, 1, 2, 3 sets the position, true, 2, 2, 2 the scale, true, 5 the layer and true, 7 the
  // sorting order. The first false makes the object inactive.
  const int h = Run<int>(R"(
    h = pool:CreateOrGetObj('fx/hit.prefab')
    parent = pool:NewObject()
    parent.name = 'Holder'
    pool:SetAllInOne(h, false, 'Renamed', parent, false, true, 1, 2, 3, false, 0, 0, 0, true, 2, 2, 2,
                     true, 5, false, false, '', '', true, 7)
    return h
  )");
  auto object = Pool().GetObjById(h);
  EXPECT_EQ(object->Name(), "Renamed");
  EXPECT_EQ(object->Parent()->Name(), "Holder");
  EXPECT_EQ(object->GetTransform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(object->GetTransform().localScale, glm::vec3(2));
  EXPECT_EQ(object->Layer(), 5);
  EXPECT_EQ(object->GetComponent<SpriteRenderer>()->Settings().sortingOrder, 7);
  EXPECT_FALSE(object->ActiveSelf());
  Run("pool:SetParent(h, nil)");
  EXPECT_TRUE(object->Parent().Empty());
  EXPECT_EQ(object->GetTransform().localPosition, glm::vec3(1, 2, 3));
  // These two calls raise for an unknown handle, and the message must name it. SetActive and
  // SetPos further down ignore one silently.
  for (const char* call : {"pool:SetObjLayer(99999, 3, true)", "pool:SetParentById(h, 99999)"}) {
    try {
      Run(call);
      ADD_FAILURE() << call << " did not raise";
    } catch (const lua::LuaError& e) {
      EXPECT_NE(std::string(e.Message()).find("99999"), std::string::npos) << e.Message();
    }
  }
  Run("pool:SetActive(99999, true) pool:SetPos(99999, 1, 1, 1)");  // unknown: nothing
}

}  // namespace
}  // namespace zt::resources
