/*
 * Boots a small package with three extra clips, then creates the routine host and the audio
 * manager that the tests drive. The helpers step the engine or read counts back from the resource
 * cache, the scene tree, the pool and the call trace. Content must be complete before the engine
 * starts, and the trace is cleared last so that tests see only their own calls.
 */
#include "audio_fixture.hpp"

#include "audio/hooks.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "resources/loaded_s_assets.hpp"

namespace zt::audio::testing {
namespace {

std::shared_ptr<platform::AudioClip> Clip(const std::string& name, float length, bool late = false) {
  platform::AudioClipData data;
  data.length = length;
  data.loadInBackground = late;
  return std::make_shared<platform::AudioClip>(name, data);
}

}  // namespace

AudioTest::AudioTest() {
  auto content = zt::testing::SmallContent();
  content.assets.push_back({kClick, Clip("click", 1), std::nullopt, {}});
  content.assets.push_back({kLate, Clip("late", 1, true), std::nullopt, {}});
  content.assets.push_back({kTheme, Clip("theme", 10), std::nullopt, {}});
  Start(content);
  host = platform::GameObject::Create("LuaGame")->AddComponent<RoutineHost>();
  // Asks the handle anew on each call, so a host that a test destroys or replaces is noticed
  // without setting the hook again.
  Hooks().routineHost = [this]() -> platform::Component* { return host.Get(); };
  manager = platform::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  platform::Trace().Clear();
}

void AudioTest::Seconds(double seconds) {
  // Four frames make a second: 2.75 gives 11 frames. The cast truncates, so callers use multiples
  // of 0.25.
  platform::Engine::Current().StepFrames(static_cast<int>(seconds * 4), 0.25);
}

std::uint32_t AudioTest::ClipCount(const std::string& clipName) {
  auto record = resources::LoadedSAssets::Find<platform::AudioClip>(clipName);
  return record ? record->RefCount : 0;
}

std::size_t AudioTest::SourceObjects() const {
  std::size_t count = 0;
  for (const auto& child : manager->Owner().Children())
    if (child && child->Name() == "AudioObject") ++count;
  return count;
}

std::set<std::int64_t> AudioTest::IdleSources() {
  std::set<std::int64_t> ids;
  if (const auto* pool = AudioManager::Pool()) {
    for (const auto& source : pool->Idle()) ids.insert(source.InstanceId());
    // The set merges repeated ids, so a size below the pool's count reveals a source that was put
    // back twice.
    EXPECT_EQ(ids.size(), pool->IdleCount()) << "a source is idle twice";
  }
  return ids;
}

std::vector<std::string> AudioTest::AudioTrace() {
  return platform::Trace().Texts("audio");
}

}  // namespace zt::audio::testing
