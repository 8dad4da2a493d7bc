/*
 * Groups plain value structs into one EngineFactsState, which callers read and write directly
 * through EngineFacts::State(). Methods exist only where more is needed: a range check and trace
 * record for the quality level, a fallback for the heap figures, and the reset. The defaults sit
 * in the member initialisers, so a reset is just the assignment of a fresh state. No lock guards
 * the record, and no code here keeps related fields in step, so whoever sets one fact must set
 * those that go with it.
 */
#pragma once
// The engine facts the debugger pages show beyond the application, screen, time and device facts:
// graphics device, quality settings, profiler figures, battery, sensors, mouse, IME, cursor,
// resolutions, cutouts and the engine's version. The defaults describe the headless engine (no
// GPU, no sensors, no battery); tests and the runner set what they need. Process-wide, main thread
// only.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/screen.hpp"

namespace zt::platform {

// Equality covers the refresh rate too, so 1080 x 1920 at 60 and the same size at 120 are
// different resolutions.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  bool operator==(const Resolution&) const = default;
};

// Enumerated values are kept as the engine names them.
struct GraphicsFacts {
  int deviceID = 0;
  std::string deviceName = "Headless Renderer";
  std::string deviceVendor = "Headless";
  std::string deviceType = "Null";
  std::string deviceVersion = "Headless 1.0";
  bool multiThreaded = false;
  std::string renderingThreadingMode = "Direct";
  std::string hRDDisplaySupportFlags = "None";
  int shaderLevel = 50;
  // The largest 32-bit int, so no level compares above it.
  int globalMaximumLOD = 2147483647;
  std::string globalRenderPipeline = "";
  std::string minOpenGLESVersion = "Minimum";
  std::string activeTier = "Tier3";
  std::string activeColorGamut = "sRGB";
  bool preserveFrameBufferAlpha = false;
  std::string nPOTSupport = "Full";
  int maxTextureSize = 16384;
  int supportedRenderTargetCount = 8;
  int supportedRandomWriteTargetCount = 8;
  std::string copyTextureSupport = "Basic, Copy3D, DifferentTypes, TextureToRT, RTToTexture";
  bool usesReversedZBuffer = true;
  int maxCubemapSize = 16384;
  bool graphicsUVStartsAtTop = true;
  int constantBufferOffsetAlignment = 256;
  bool hasHiddenSurfaceRemovalOnGPU = false;
  bool hasDynamicUniformArrayIndexingInFragmentShaders = true;
  bool hasMipMaxLevel = true;
  bool usesLoadStoreActions = false;
  int maxComputeBufferInputsCompute = 8;
  int maxComputeBufferInputsDomain = 8;
  int maxComputeBufferInputsFragment = 8;
  int maxComputeBufferInputsGeometry = 8;
  int maxComputeBufferInputsHull = 8;
  int maxComputeBufferInputsVertex = 8;
  int maxComputeWorkGroupSize = 1024;
  int maxComputeWorkGroupSizeX = 1024;
  int maxComputeWorkGroupSizeY = 1024;
  int maxComputeWorkGroupSizeZ = 64;
  bool supportsSparseTextures = false;
  bool supports3DTextures = true;
  bool supportsShadows = true;
  bool supportsRawShadowDepthSampling = true;
  bool supportsComputeShader = true;
  bool supportsInstancing = true;
  bool supports2DArrayTextures = true;
  bool supportsMotionVectors = true;
  bool supportsCubemapArrayTextures = true;
  bool supports3DRenderTextures = true;
  // A number where its neighbours are flags; narrowing it to bool would lose values above 1.
  int supportsTextureWrapMirrorOnce = 1;
  bool supportsGraphicsFence = true;
  bool supportsAsyncCompute = true;
  int supportsMultiSampledTextures = 1;
  bool supportsAsyncGPUReadback = true;
  bool supports32bitsIndexBuffer = true;
  bool supportsHardwareQuadTopology = false;
  bool supportsMipStreaming = true;
  bool supportsMultiSampleAutoResolve = true;
  bool supportsSeparatedRenderTargetsBlend = true;
  bool supportsSetConstantBuffer = true;
  bool supportsGeometryShaders = true;
  bool supportsRayTracing = false;
  bool supportsTessellationShaders = true;
  bool supportsCompressed3DTextures = true;
  bool supportsConservativeRaster = true;
  bool supportsGPURecorder = false;
  bool supportsMultiSampled2DArrayTextures = true;
  bool supportsMultiview = true;
  bool supportsRenderTargetArrayIndexFromVertexShader = true;
};

// The names list decides which levels exist. SetQualityLevel changes only level and leaves the
// other settings as they are, so a test that wants the figures of another level sets them itself.
struct QualityFacts {
  std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  // An index into names, so 2 is "Medium". SetQualityLevel keeps it in range, but a direct write
  // or a shorter names list is not checked.
  int level = 2;
  std::string activeColorSpace = "Linear";
  std::string desiredColorSpace = "Linear";
  int maxQueuedFrames = 2;
  int pixelLightCount = 4;
  int masterTextureLimit = 0;
  std::string anisotropicFiltering = "Enable";
  int antiAliasing = 0;
  bool softParticles = false;
  bool softVegetation = true;
  bool realtimeReflectionProbes = true;
  bool billboardsFaceCameraPosition = true;
  float resolutionScalingFixedDPIFactor = 1;
  bool textureStreamingEnabled = false;
  bool textureStreamingAddAllCameras = true;
  float textureStreamingMemoryBudget = 512;
  int textureStreamingRenderersPerFrame = 512;
  int textureStreamingMaxLevelReduction = 2;
  int textureStreamingMaxFileIORequests = 1024;
  std::string shadowmaskMode = "DistanceShadowmask";
  std::string shadowQuality = "All";
  std::string shadowResolution = "Medium";
  std::string shadowProjection = "StableFit";
  float shadowDistance = 40;
  float shadowNearPlaneOffset = 3;
  int shadowCascades = 2;
  // One cut makes two cascades, which fits the default shadowCascades of 2.
  float shadowCascade2Split = 0.3333333;
  // Three cuts in ascending order make four cascades; this stays separate from the single cut
  // above, and changing shadowCascades alters neither.
  glm::vec3 shadowCascade4Split = glm::vec3(0.06666667f, 0.2f, 0.4666667f);
  std::string skinWeights = "FourBones";
  int vSyncCount = 0;
  float lODBias = 1;
  int maximumLODLevel = 0;
  int particleRaycastBudget = 256;
  int asyncUploadTimeSlice = 2;
  int asyncUploadBufferSize = 16;
  bool asyncUploadPersistentBuffer = true;
};

// Sizes in bytes. The process heap figures read the C library's allocator while unset.
struct ProfilerFacts {
  bool supported = false;
  bool enabled = false;
  bool enableBinaryLog = false;
  std::string logFile;
  bool enableAllocationCallstacks = false;
  int areaCount = 14;
  std::int64_t maxUsedMemory = 0;
  // Read this through EngineFacts::ProcessHeapUsedSize, since the field itself is empty until
  // someone sets it. The measured value is not stored back here, so each call measures again. A
  // set 0 counts as a figure and is returned as 0.
  std::optional<std::int64_t> processHeapUsedSize;
  std::optional<std::int64_t> processHeapSize;
  std::int64_t usedHeapSize = 0;
  std::int64_t totalAllocatedMemory = 0;
  std::int64_t totalReservedMemory = 0;
  std::int64_t totalUnusedReservedMemory = 0;
  std::int64_t allocatedMemoryForGraphicsDriver = 0;
  // 256 * 1024 bytes, that is 256 KiB.
  std::int64_t tempAllocatorSize = 262144;
};

// Has its own deviceName and deviceType, apart from the fields of the same names in GraphicsFacts:
// the machine here, the renderer there.
struct SystemFacts {
  std::string deviceName = "headless";
  std::string deviceType = "Desktop";
  std::string processorType = "Headless CPU";
  std::string operatingSystemFamily = "Linux";
  std::string operatingSystem = "Linux";
  // Not derived from batteryLevel: a test that sets the level to 0.5 still shows "Unknown" until
  // it sets the status as well.
  std::string batteryStatus = "Unknown";
  float batteryLevel = -1;  // below 0: the device does not report it
  bool supportsAudio = true;
  bool supportsLocationService = false;
  bool supportsAccelerometer = false;
  // Independent of GyroscopeFacts::enabled, so simulating a working gyroscope means setting both.
  bool supportsGyroscope = false;
  bool supportsVibration = false;
};

struct EnvironmentFacts {
  std::string companyName = "Zentharo";
  std::string engineVersion = "headless-1.0";
  std::string cloudProjectId;
  std::string buildGuid;
  std::string backgroundLoadingPriority = "BelowNormal";
  bool splashScreenIsFinished = true;
  bool runInBackground = true;
  std::string installName;
  std::string installMode = "Store";
  std::string sandboxType = "NotSandboxed";
  bool isConsolePlatform = false;
  bool isBatchMode = true;
  std::string absoluteURL;
};

// The current resolution and the list of resolutions are separate values that agree only in their
// defaults. Changing currentResolution does not add it to the list.
struct DisplayFacts {
  // In the order width, height, refresh rate: a portrait screen 1080 wide and 1920 high.
  Resolution currentResolution{1080, 1920, 60};
  bool fullScreen = true;
  std::string fullScreenMode = "FullScreenWindow";
  float brightness = 1;
  bool cursorVisible = true;
  std::string cursorLockState = "None";
  // The defaults allow three of the four orientations; only upside-down portrait is off.
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = false;
  std::vector<Rect> cutouts;
  std::vector<Resolution> resolutions{{1080, 1920, 60}};
};

// One accelerometer sample. Samples go in InputFacts::accelerationEvents, while
// InputFacts::acceleration is a separate single value that does not follow them.
struct AccelerationEvent {
  glm::vec3 acceleration{0, 0, 0};
  float deltaTime = 0;
};

struct GyroscopeFacts {
  bool enabled = false;
  // One sixtieth of a second, matching the 60 in the default display resolution.
  float updateInterval = 0.0166667f;
  // GLM's four-value constructor takes w first by default, so this is the identity rotation.
  // Writing {0, 0, 0, 1} in x, y, z, w order would give a half turn about z instead.
  glm::quat attitude{1, 0, 0, 0};
  glm::vec3 gravity{0, 0, 0};
  glm::vec3 rotationRate{0, 0, 0};
  glm::vec3 rotationRateUnbiased{0, 0, 0};
  glm::vec3 userAcceleration{0, 0, 0};
};

struct CompassFacts {
  bool enabled = false;
  float headingAccuracy = 0;
  float magneticHeading = 0;
  glm::vec3 rawVector{0, 0, 0};
  // A double where the other readings are floats: past 16777216 a float can no longer hold every
  // whole number, so large times would lose precision.
  double timestamp = 0;
  float trueHeading = 0;
};

// The defaults describe a touch device with no mouse. Setting mousePosition does not turn on
// mousePresent, so a test that simulates a mouse sets both.
struct InputFacts {
  bool backButtonLeavesApp = false;
  std::string deviceOrientation = "Portrait";
  bool mousePresent = false;
  glm::vec3 mousePosition{0, 0, 0};
  glm::vec2 mouseScrollDelta{0, 0};
  std::string inputString;
  bool imeIsSelected = false;
  std::string imeCompositionMode = "Auto";
  bool compensateSensors = true;
  glm::vec2 compositionCursorPos{0, 0};
  std::string compositionString;
  bool touchSupported = true;
  bool touchPressureSupported = false;
  bool stylusTouchSupported = false;
  bool simulateMouseWithTouches = true;
  glm::vec3 acceleration{0, 0, 0};
  std::vector<AccelerationEvent> accelerationEvents;
  GyroscopeFacts gyroscope;
  CompassFacts compass;
};

struct SceneFacts {
  int sceneCountInBuildSettings = 1;
  int handle = 1;
  std::string path;
  // Zero-based, so it stays below sceneCountInBuildSettings: with the default count of 1, index 0
  // is the only one that fits.
  int buildIndex = 0;
  bool isDirty = false;
  bool isSubScene = false;
};

struct TimeFacts {
  float maximumDeltaTime = 0.3333333f;
  float maximumParticleDeltaTime = 0.03f;
  // Not linked to captureDeltaTime: a test that sets a rate of 30 also has to set the delta, about
  // 0.0333, for the two to agree.
  int captureFramerate = 0;
  float captureDeltaTime = 0;
};

// A group added here is covered by EngineFacts::Reset without further work, provided its members
// have initialisers. The state can be copied, so a test can save it and assign it back later.
struct EngineFactsState {
  GraphicsFacts graphics;
  QualityFacts quality;
  ProfilerFacts profiler;
  SystemFacts system;
  EnvironmentFacts environment;
  DisplayFacts display;
  InputFacts input;
  SceneFacts scene;
  TimeFacts time;
};

class EngineFacts {
 public:
  // Returns the live record and not a copy. Bind it with auto&, because plain auto makes a copy
  // and writes to that copy are lost.
  static EngineFactsState& State();
  // Back to the headless defaults.
  static void Reset();
  // Switches the quality level; recorded in the call trace. An index outside the names is ignored.
  static void SetQualityLevel(int index, bool applyExpensiveChanges);
  // The process heap in use and reserved, from the set figures or else the allocator.
  static std::int64_t ProcessHeapUsedSize();
  // Falls back separately from the used size. If a test sets only processHeapUsedSize, this still
  // comes from the allocator, and the used figure can then be larger than the reserved one.
  static std::int64_t ProcessHeapSize();
};

}  // namespace zt::platform
