// OnEnable and OnDisable: when they run, in which order, and the activation numbers they stamp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using ::testing::ElementsAreArray;

// A base of the fixture, listed before EngineTest. Bases are destroyed in reverse order, so the
// engine goes first and the callbacks of its shutdown still find the log alive.
struct EnableLog {
  std::vector<std::string> log;
  std::vector<std::uint64_t> activations;
};

// Writes to a log it does not own, as "<tag>.<callback>"; the log has to outlive the component.
class EnableProbe : public Component {
 public:
  EnableProbe(EnableLog& out, std::string tag) : out_(out), tag_(std::move(tag)) {}
  void Awake() override { out_.log.push_back(tag_ + ".Awake"); }
  void OnEnable() override {
    out_.log.push_back(tag_ + ".OnEnable");
    // Read inside the callback, so the number must already be stamped when OnEnable runs.
    out_.activations.push_back(ActivationNumber());
  }
  void OnDisable() override { out_.log.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { out_.log.push_back(tag_ + ".OnDestroy"); }

 private:
  EnableLog& out_;
  std::string tag_;
};

class EnableTest : public EnableLog, public EngineTest {
 public:
  using EngineTest::RestartEngine;
  // Parent P (probe "P") with child C (probe "C").
  void Build(bool parentActive = true) {
    parent = GameObject::Create("P");
    // Set before any component is added. With false, AddComponent then runs Awake but no OnEnable,
    // which is how the cases with an inactive parent begin.
    parent->SetActive(parentActive);
    child = GameObject::Create("C", parent);
    p = parent->AddComponent<EnableProbe>(*this, "P");
    c = child->AddComponent<EnableProbe>(*this, "C");
  }
  Handle<GameObject> parent, child;
  Handle<EnableProbe> p, c;
};

// One row of the table: the state to build, the action to take on it and the complete log expected
// afterwards.
struct EnableCase {
  const char* name;
  bool parentActive;
  std::function<void(EnableTest&)> act;
  std::vector<std::string> expected;  // after the two Awake calls (and any OnEnable they bring)
};

TEST_F(EnableTest, CallbacksFollowTheLiveStateInHierarchyOrder) {
  const std::vector<EnableCase> cases = {
      {"inactive parent, then activated",
       false,
       [](EnableTest& t) { t.parent->SetActive(true); },
       {"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable"}},
      {"component switched off and on",
       true,
       [](EnableTest& t) {
         // Three calls but two entries, C.OnDisable and C.OnEnable, since the repeated switch-off
         // changes nothing.
         t.c->SetEnabled(false);
         t.c->SetEnabled(false);  // no change, no call
         t.c->SetEnabled(true);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}},
      {"disabled component stays quiet through its parent's toggle",
       true,
       [](EnableTest& t) {
         // C is already off when the parent is toggled, so the toggle adds entries for P alone:
         // the component's own switch outlasts the object's.
         t.c->SetEnabled(false);
         t.parent->SetActive(false);
         t.parent->SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable", "P.OnDisable", "P.OnEnable"}},
      {"parent toggled",
       true,
       [](EnableTest& t) {
         // The parent comes before the child in both directions; disabling does not run in
         // reverse.
         t.parent->SetActive(false);
         t.parent->SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable", "P.OnEnable",
        "C.OnEnable"}},
      // Woken asleep as AddComponent wakes: Awake at once, OnEnable when the object activates.
      {"added asleep below an inactive parent, woken, then activated",
       false,
       [](EnableTest& t) {
         // The false adds M asleep. Wake then runs Awake although the parent is inactive, and
         // OnEnable follows on activation, after that of C, which was added to the same object
         // earlier.
         auto m = t.child->AddComponent(std::make_unique<EnableProbe>(t, "M"), false);
         t.child->Wake(*m);
         t.parent->SetActive(true);
       },
       {"P.Awake", "C.Awake", "M.Awake", "P.OnEnable", "C.OnEnable", "M.OnEnable"}},
      {"child moved below an inactive object",
       true,
       [](EnableTest& t) {
         // The child stays active itself but now hangs below an inactive object, so C is disabled;
         // P, which did not move, logs nothing.
         auto off = GameObject::Create("Off");
         off->SetActive(false);
         t.child->SetParent(off);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable"}},
      {"destroyed while enabled",
       true,
       [](EnableTest& t) { platform::DestroyImmediate(*t.parent); },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "P.OnDestroy", "C.OnDisable",
        "C.OnDestroy"}},
      {"destroyed while its object is inactive",
       false,
       [](EnableTest& t) { platform::DestroyImmediate(*t.c); },
       {"P.Awake", "C.Awake", "C.OnDestroy"}},
      {"engine shut down",
       true,
       [](EnableTest& t) { t.RestartEngine(); },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "P.OnDestroy", "C.OnDisable",
        "C.OnDestroy"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    activations.clear();
    // Built after the log is cleared, so each expected list starts with the entries of Build:
    // P.Awake, P.OnEnable, C.Awake, C.OnEnable for an active parent, or just the two Awake calls
    // for an inactive one.
    Build(k.parentActive);
    k.act(*this);
    EXPECT_THAT(log, ElementsAreArray(k.expected));
    // Each activation must get a higher number than the one before it, across components and
    // repeated enables. Starting at 1 makes cases with fewer than two activations pass without a
    // comparison.
    for (std::size_t i = 1; i < activations.size(); ++i) EXPECT_LT(activations[i - 1], activations[i]);
    // Clears the scene for the next case, including extra roots such as "Off". The destroyed
    // probes log once more, hence the clear that follows.
    for (const auto& root : engine().GetScene().RootObjects()) platform::DestroyImmediate(*root);
    log.clear();
  }
}

class ThrowingEnable : public Component {
 public:
  void OnEnable() override { throw std::runtime_error("enable failed"); }
};

TEST_F(EnableTest, AnExceptionFromOnEnableIsLoggedAndTheComponentStaysEnabled) {
  auto object = GameObject::Create("Boom");
  auto probe = object->AddComponent<ThrowingEnable>();
  ASSERT_TRUE(probe);
  // The exception neither reaches the caller of AddComponent nor undoes the enabling.
  EXPECT_TRUE(probe->IsActiveAndEnabled());
  auto entries = platform::Console().Entries();
  ASSERT_FALSE(entries.empty());
  // The message is the exception's type without its namespace, then its text; the stack trace
  // names object, component type and callback.
  EXPECT_EQ(entries.back().message, "runtime_error: enable failed");
  EXPECT_EQ(entries.back().stackTrace, "Boom.ThrowingEnable.OnEnable");
}

// A component its caller made: awake at once, or asleep (no callbacks, no frames) until woken.
TEST_F(EnableTest, AComponentAddedAsleepWakesOnlyWhenWoken) {
  Build();
  log.clear();
  auto made = std::make_unique<EnableProbe>(*this, "M");
  auto added = child->AddComponent(std::move(made), false);
  ASSERT_TRUE(added);
  EXPECT_FALSE(added->Awakened());
  EXPECT_FALSE(added->IsActiveAndEnabled());
  // The toggle and the two frames would give an awake component OnDisable, OnEnable and updates. P
  // and C log theirs, while M stays silent.
  parent->SetActive(false);
  parent->SetActive(true);
  Step(2);
  EXPECT_THAT(log, ElementsAreArray({"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
  log.clear();
  child->Wake(*added);
  child->Wake(*added);  // once only
  EXPECT_THAT(log, ElementsAreArray({"M.Awake", "M.OnEnable"}));
  EXPECT_TRUE(added->IsActiveAndEnabled());
  // Only the object that holds the component may wake it; through the parent the call throws, even
  // though the component is already awake.
  EXPECT_THROW(parent->Wake(*added), std::invalid_argument);

  // Without the second argument a ready-made component wakes at once, as one built by type does.
  auto awake = child->AddComponent(std::make_unique<EnableProbe>(*this, "N"));
  EXPECT_TRUE(awake->Awakened());
  EXPECT_THROW(parent->AddComponent(nullptr), std::invalid_argument);
}

class Named : public Component {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  // The lookup goes by this name and not by the C++ class, so two components can share one and a
  // test can pick it freely.
  std::string TypeName() const override { return name_; }

 private:
  std::string name_;
};

TEST_F(EnableTest, ComponentsByTypeNameFindTheFirstLiveOneInOrder) {
  auto object = GameObject::Create("O");
  auto first = object->AddComponent<Named>("Marker");
  auto second = object->AddComponent<Named>("Marker");
  EXPECT_EQ(object->ComponentByType("Marker"), first);
  // Takes effect at once, so the lookup on the next line already passes over the destroyed
  // component and finds the second.
  platform::DestroyImmediate(first);
  EXPECT_EQ(object->ComponentByType("Marker"), second);
  // An unknown name gives null and does not throw.
  EXPECT_EQ(object->ComponentByType("Other"), nullptr);
}

}  // namespace
}  // namespace zt::testing
