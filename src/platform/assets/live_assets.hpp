#pragma once
// Every asset alive in the process, as the engine's memory profiler lists them. Assets join when
// made and leave when freed (a destroyed asset still held stays listed, with no payload left).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset.hpp"

namespace zt::platform {

// The profiler's kinds; assets of other types are only in the list of all objects.
enum class LiveKind {
  Texture,
  Mesh,
  Material,
  Shader,
  AnimationClip,
  AudioClip,
  Font,
  TextAsset,
  ScriptableObject,
  Other
};

LiveKind LiveKindOf(AssetType type);

struct LiveAsset {
  LiveKind kind;
  std::string typeName;  // the concrete type, "Texture2D"
  std::string name;
  std::int64_t size;  // payload bytes
};

// In order of creation. Assets may be made on any thread; list them on the main thread, where
// they are freed.
std::vector<LiveAsset> LiveAssets();

// Called by Asset only.
void RegisterLiveAsset(const Asset& asset);
void UnregisterLiveAsset(const Asset& asset);

}  // namespace zt::platform
