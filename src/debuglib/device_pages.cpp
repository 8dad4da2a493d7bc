// The system, environment, screen and graphics pages.
#include <filesystem>

#include "debuglib/debugger_component.hpp"
#include "debuglib/fact_page.hpp"
#include "debuglib/utility/converter.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/device/engine_facts.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/screen.hpp"

namespace zt::debuglib {

using platform::Application;
using platform::EngineFacts;
using platform::Screen;
using platform::SystemInfo;
using Utility::Text;

namespace {

// Returns a reference into the shared engine state, as do the three functions after it. The row
// functions below call these when they run, not when the page is built, so a row shows the value
// held at that moment.
const platform::SystemFacts& System() {
  return EngineFacts::State().system;
}
const platform::EnvironmentFacts& Environment() {
  return EngineFacts::State().environment;
}
const platform::DisplayFacts& Display() {
  return EngineFacts::State().display;
}
const platform::GraphicsFacts& Graphics() {
  return EngineFacts::State().graphics;
}

// Passed by name as the function of the Battery Level row, so it takes no arguments and reads the
// level itself.
std::string BatteryLevel() {
  const float level = System().batteryLevel;
  // A negative level means that there is no reading. Zero is not negative, so an empty battery
  // still shows as zero percent; a level of 0.85 shows as 85 percent, since P0 multiplies by 100
  // and leaves out decimals.
  return level < 0 ? "Unavailable" : Text::Format("{0:P0}", level);
}

// Gives, for example, "1920 x 1080 @ 60Hz". It serves the current resolution and, handed to Joined
// as a function, each entry of the supported list, so both rows always read alike.
std::string ResolutionText(const platform::Resolution& resolution) {
  return Text::Format("{0} x {1} @ {2}Hz", resolution.width, resolution.height, resolution.refreshRate);
}

// Pixels with their length on the screen; without a DPI the lengths are unknown.
std::string LengthText(int pixels) {
  // This is the DPI that ComponentInitialized stored in the converter. Inches come from dividing
  // pixels by it, so a value of zero or less gives no usable length. The pixel count is still
  // shown, and the text keeps its three parts with both lengths marked as unavailable.
  if (Utility::Converter::ScreenDpi() <= 0) return Text::Format("{0} px / Unavailable / Unavailable", pixels);
  const auto length = static_cast<float>(pixels);
  // At 96 DPI, 1920 pixels read as "1920 px / 20.00 in / 50.80 cm": 1920 / 96 is 20 inches, and 20
  // times 2.54 is 50.8 centimetres. The pixel part is printed from the integer, so it carries no
  // decimals.
  return Text::Format("{0} px / {1:F2} in / {2:F2} cm", pixels,
                      Utility::Converter::GetInchesFromPixels(length),
                      Utility::Converter::GetCentimetersFromPixels(length));
}

// The timeout shares one integer with two special values, so those have to be recognised before
// the number is shown as it is.
std::string SleepTimeoutText() {
  const int timeout = Screen::SleepTimeout();
  if (timeout == platform::kSleepNever) return "Never Sleep";
  if (timeout == platform::kSleepSystemSetting) return "System Setting";
  // An ordinary timeout, printed as a bare number without a unit.
  return Show(timeout);
}

// Turns a list into one line of text for a single row. The second argument can be a function or a
// lambda, as long as it takes one item and returns a std::string, because the separator in front
// of it is a plain character pointer and two of those cannot be added. An empty list gives an
// empty text.
template <class T, class F>
std::string Joined(const std::vector<T>& items, F text) {
  std::string joined;
  // The separator goes in front of an item and depends on whether there is text already, so the
  // first item gets none and nothing has to be trimmed at the end: "a", "b" and "c" become "a; b;
  // c".
  for (const T& item : items) joined += (joined.empty() ? "" : "; ") + text(item);
  return joined;
}

// Spells out the enumerators by hand, as C++ offers no plain way to get their names at run time. A
// new enumerator needs a case here; without one it is shown as a number. Leaving out a default
// label lets a compiler that checks enum switches point to the gap.
std::string OrientationName(platform::ScreenOrientation orientation) {
  switch (orientation) {
    case platform::ScreenOrientation::Portrait:
      return "Portrait";
    case platform::ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case platform::ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case platform::ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
    case platform::ScreenOrientation::AutoRotation:
      return "AutoRotation";
  }
  // Reached by a value that has no case above, for instance one cast from an integer; its number
  // is more use on the page than an empty text.
  return Show(static_cast<int>(orientation));
}

// Works like OrientationName: one case for each known enumerator, and no default label, so that a
// new one can be noticed at compile time.
std::string ReachabilityName(platform::NetworkReachability reachability) {
  switch (reachability) {
    case platform::NetworkReachability::NotReachable:
      return "NotReachable";
    case platform::NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case platform::NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // The cast is needed because a scoped enum does not convert to int by itself.
  return Show(static_cast<int>(reachability));
}

}  // namespace

// Hands the base class a title and a list of rows, each a label with a function that makes its
// text. The functions capture nothing, so they do not depend on this object or on anything local
// to the constructor. A lambda that returns a field of System() returns a copy, because its
// deduced return type drops the reference. Values come from two places, the SystemInfo calls and
// the system part of the engine facts, so a row has to be changed at its own source. The MHz and
// MB suffixes are added to the numbers as they come, without conversion.
SystemInformationWindow::SystemInformationWindow()
    : FactPage(
          "<b>System Information</b>",
          {
              {"Device Unique ID", [] { return SystemInfo::DeviceUniqueIdentifier(); }},
              {"Device Name", [] { return System().deviceName; }},
              {"Device Type", [] { return System().deviceType; }},
              {"Device Model", [] { return SystemInfo::DeviceModel(); }},
              {"Processor Type", [] { return System().processorType; }},
              {"Processor Count", [] { return Show(SystemInfo::ProcessorCount()); }},
              {"Processor Frequency",
               [] { return Text::Format("{0} MHz", SystemInfo::ProcessorFrequency()); }},
              {"System Memory Size", [] { return Text::Format("{0} MB", SystemInfo::SystemMemorySize()); }},
              {"Operating System Family", [] { return System().operatingSystemFamily; }},
              {"Operating System", [] { return System().operatingSystem; }},
              {"Battery Status", [] { return System().batteryStatus; }},
              {"Battery Level", BatteryLevel},
              {"Supports Audio", [] { return Show(System().supportsAudio); }},
              {"Supports Location Service", [] { return Show(System().supportsLocationService); }},
              {"Supports Accelerometer", [] { return Show(System().supportsAccelerometer); }},
              {"Supports Gyroscope", [] { return Show(System().supportsGyroscope); }},
              {"Supports Vibration", [] { return Show(System().supportsVibration); }},
          }) {}

// Mixes values from Application, SystemInfo and the environment part of the engine facts. Debugger
// Version is the exception: it is a constant of DebuggerComponent, which is why this source needs
// that header. It is a character pointer and is wrapped in std::string, so that the row function
// returns a string object as its neighbours do. Is Editor and Is Debug Build use the same calls as
// OpensFor, so these two rows show why the debugger did or did not start active under the scene's
// OnlyOpenInEditor or OnlyOpenWhenDevelopment setting, provided the answers have not changed
// since.
EnvironmentInformationWindow::EnvironmentInformationWindow()
    : FactPage(
          "<b>Environment Information</b>",
          {
              {"Product Name", [] { return Application::ProductName(); }},
              {"Company Name", [] { return Environment().companyName; }},
              {"Game Identifier", [] { return Application::Identifier(); }},
              {"Debugger Version", [] { return std::string(DebuggerComponent::DebuggerVersion); }},
              {"Application Version", [] { return Application::Version(); }},
              {"Engine Version", [] { return Environment().engineVersion; }},
              {"Platform", [] { return std::string(platform::PlatformName(Application::Platform())); }},
              {"System Language", [] { return std::string(platform::LanguageName(SystemInfo::Language())); }},
              {"Cloud Project Id", [] { return Environment().cloudProjectId; }},
              {"Build Guid", [] { return Environment().buildGuid; }},
              {"Target Frame Rate", [] { return Show(Application::TargetFrameRate()); }},
              {"Internet Reachability", [] { return ReachabilityName(Application::InternetReachability()); }},
              {"Background Loading Priority", [] { return Environment().backgroundLoadingPriority; }},
              {"Is Playing", [] { return Show(Application::IsPlaying()); }},
              {"Splash Screen Is Finished", [] { return Show(Environment().splashScreenIsFinished); }},
              {"Run In Background", [] { return Show(Environment().runInBackground); }},
              {"Install Name", [] { return Environment().installName; }},
              {"Install Mode", [] { return Environment().installMode; }},
              {"Sandbox Type", [] { return Environment().sandboxType; }},
              {"Is Mobile Platform", [] { return Show(Application::IsMobilePlatform()); }},
              {"Is Console Platform", [] { return Show(Environment().isConsolePlatform); }},
              {"Is Editor", [] { return Show(Application::IsEditor()); }},
              {"Is Debug Build", [] { return Show(Application::IsDebugBuild()); }},
              {"Is Focused", [] { return Show(Application::IsFocused()); }},
              {"Is Batch Mode", [] { return Show(Environment().isBatchMode); }},
          }) {}

// Current Resolution comes from the display facts, but width and height come from Screen, so the
// rows need not agree. Screen DPI is read afresh, whereas the lengths beside the pixel counts use
// the DPI stored at initialisation; a later change shows in the first and not in the second.
// Cutouts wraps Show in a lambda because Show takes several types, and its bare name would not
// tell Joined which one to use; ResolutionText has a single signature and is passed directly.
// Without cutouts or listed resolutions the row's text is empty.
ScreenInformationWindow::ScreenInformationWindow()
    : FactPage(
          "<b>Screen Information</b>",
          {
              {"Current Resolution", [] { return ResolutionText(Display().currentResolution); }},
              {"Screen Width", [] { return LengthText(Screen::Width()); }},
              {"Screen Height", [] { return LengthText(Screen::Height()); }},
              {"Screen DPI", [] { return Text::Format("{0:F2}", Screen::Dpi()); }},
              {"Screen Orientation", [] { return OrientationName(Screen::Orientation()); }},
              {"Is Full Screen", [] { return Show(Display().fullScreen); }},
              {"Full Screen Mode", [] { return Display().fullScreenMode; }},
              {"Sleep Timeout", SleepTimeoutText},
              {"Brightness", [] { return Show(Display().brightness); }},
              {"Cursor Visible", [] { return Show(Display().cursorVisible); }},
              {"Cursor Lock State", [] { return Display().cursorLockState; }},
              {"Auto Landscape Left", [] { return Show(Display().autorotateToLandscapeLeft); }},
              {"Auto Landscape Right", [] { return Show(Display().autorotateToLandscapeRight); }},
              {"Auto Portrait", [] { return Show(Display().autorotateToPortrait); }},
              {"Auto Portrait Upside Down", [] { return Show(Display().autorotateToPortraitUpsideDown); }},
              {"Safe Area", [] { return Show(Screen::SafeArea()); }},
              {"Cutouts",
               [] { return Joined(Display().cutouts, [](const platform::Rect& r) { return Show(r); }); }},
              {"Support Resolutions", [] { return Joined(Display().resolutions, ResolutionText); }},
          }) {}

// Nearly every row passes one field of the graphics facts through Show, so a new row needs a field
// there whose type Show accepts. Two rows differ in their source: Device Vendor ID and Memory Size
// read the SystemInfo state, so changing the graphics facts does not affect them. Memory Size is
// also the one row built with Format, to add its MB suffix. Labels are plain text with no link to
// the field names, so the compiler cannot notice a label paired with the wrong field; keep the two
// together when rows are moved or copied.
GraphicsInformationWindow::GraphicsInformationWindow()
    : FactPage(
          "<b>Graphics Information</b>",
          {
              {"Device ID", [] { return Show(Graphics().deviceID); }},
              {"Device Name", [] { return Show(Graphics().deviceName); }},
              {"Device Vendor ID", [] { return Show(SystemInfo::State().graphicsDeviceVendorID); }},
              {"Device Vendor", [] { return Show(Graphics().deviceVendor); }},
              {"Device Type", [] { return Show(Graphics().deviceType); }},
              {"Device Version", [] { return Show(Graphics().deviceVersion); }},
              {"Memory Size", [] { return Text::Format("{0} MB", SystemInfo::State().graphicsMemorySize); }},
              {"Multi Threaded", [] { return Show(Graphics().multiThreaded); }},
              {"Rendering Threading Mode", [] { return Show(Graphics().renderingThreadingMode); }},
              {"HRD Display Support Flags", [] { return Show(Graphics().hRDDisplaySupportFlags); }},
              {"Shader Level", [] { return Show(Graphics().shaderLevel); }},
              {"Global Maximum LOD", [] { return Show(Graphics().globalMaximumLOD); }},
              {"Global Render Pipeline", [] { return Show(Graphics().globalRenderPipeline); }},
              {"Min OpenGLES Version", [] { return Show(Graphics().minOpenGLESVersion); }},
              {"Active Tier", [] { return Show(Graphics().activeTier); }},
              {"Active Color Gamut", [] { return Show(Graphics().activeColorGamut); }},
              {"Preserve Frame Buffer Alpha", [] { return Show(Graphics().preserveFrameBufferAlpha); }},
              {"NPOT Support", [] { return Show(Graphics().nPOTSupport); }},
              {"Max Texture Size", [] { return Show(Graphics().maxTextureSize); }},
              {"Supported Render Target Count", [] { return Show(Graphics().supportedRenderTargetCount); }},
              {"Supported Random Write Target Count",
               [] { return Show(Graphics().supportedRandomWriteTargetCount); }},
              {"Copy Texture Support", [] { return Show(Graphics().copyTextureSupport); }},
              {"Uses Reversed ZBuffer", [] { return Show(Graphics().usesReversedZBuffer); }},
              {"Max Cubemap Size", [] { return Show(Graphics().maxCubemapSize); }},
              {"Graphics UV Starts At Top", [] { return Show(Graphics().graphicsUVStartsAtTop); }},
              {"Constant Buffer Offset Alignment",
               [] { return Show(Graphics().constantBufferOffsetAlignment); }},
              {"Has Hidden Surface Removal On GPU",
               [] { return Show(Graphics().hasHiddenSurfaceRemovalOnGPU); }},
              {"Has Dynamic Uniform Array Indexing In Fragment Shaders",
               [] { return Show(Graphics().hasDynamicUniformArrayIndexingInFragmentShaders); }},
              {"Has Mip Max Level", [] { return Show(Graphics().hasMipMaxLevel); }},
              {"Uses Load Store Actions", [] { return Show(Graphics().usesLoadStoreActions); }},
              {"Max Compute Buffer Inputs Compute",
               [] { return Show(Graphics().maxComputeBufferInputsCompute); }},
              {"Max Compute Buffer Inputs Domain",
               [] { return Show(Graphics().maxComputeBufferInputsDomain); }},
              {"Max Compute Buffer Inputs Fragment",
               [] { return Show(Graphics().maxComputeBufferInputsFragment); }},
              {"Max Compute Buffer Inputs Geometry",
               [] { return Show(Graphics().maxComputeBufferInputsGeometry); }},
              {"Max Compute Buffer Inputs Hull", [] { return Show(Graphics().maxComputeBufferInputsHull); }},
              {"Max Compute Buffer Inputs Vertex",
               [] { return Show(Graphics().maxComputeBufferInputsVertex); }},
              {"Max Compute Work Group Size", [] { return Show(Graphics().maxComputeWorkGroupSize); }},
              {"Max Compute Work Group Size X", [] { return Show(Graphics().maxComputeWorkGroupSizeX); }},
              {"Max Compute Work Group Size Y", [] { return Show(Graphics().maxComputeWorkGroupSizeY); }},
              {"Max Compute Work Group Size Z", [] { return Show(Graphics().maxComputeWorkGroupSizeZ); }},
              {"Supports Sparse Textures", [] { return Show(Graphics().supportsSparseTextures); }},
              {"Supports 3D Textures", [] { return Show(Graphics().supports3DTextures); }},
              {"Supports Shadows", [] { return Show(Graphics().supportsShadows); }},
              {"Supports Raw Shadow Depth Sampling",
               [] { return Show(Graphics().supportsRawShadowDepthSampling); }},
              {"Supports Compute Shader", [] { return Show(Graphics().supportsComputeShader); }},
              {"Supports Instancing", [] { return Show(Graphics().supportsInstancing); }},
              {"Supports 2D Array Textures", [] { return Show(Graphics().supports2DArrayTextures); }},
              {"Supports Motion Vectors", [] { return Show(Graphics().supportsMotionVectors); }},
              {"Supports Cubemap Array Textures",
               [] { return Show(Graphics().supportsCubemapArrayTextures); }},
              {"Supports 3D Render Textures", [] { return Show(Graphics().supports3DRenderTextures); }},
              {"Supports Texture Wrap Mirror Once",
               [] { return Show(Graphics().supportsTextureWrapMirrorOnce); }},
              {"Supports Graphics Fence", [] { return Show(Graphics().supportsGraphicsFence); }},
              {"Supports Async Compute", [] { return Show(Graphics().supportsAsyncCompute); }},
              {"Supports Multi-sampled Textures",
               [] { return Show(Graphics().supportsMultiSampledTextures); }},
              {"Supports Async GPU Readback", [] { return Show(Graphics().supportsAsyncGPUReadback); }},
              {"Supports 32bits Index Buffer", [] { return Show(Graphics().supports32bitsIndexBuffer); }},
              {"Supports Hardware Quad Topology",
               [] { return Show(Graphics().supportsHardwareQuadTopology); }},
              {"Supports Mip Streaming", [] { return Show(Graphics().supportsMipStreaming); }},
              {"Supports Multi-sample Auto Resolve",
               [] { return Show(Graphics().supportsMultiSampleAutoResolve); }},
              {"Supports Separated Render Targets Blend",
               [] { return Show(Graphics().supportsSeparatedRenderTargetsBlend); }},
              {"Supports Set Constant Buffer", [] { return Show(Graphics().supportsSetConstantBuffer); }},
              {"Supports Geometry Shaders", [] { return Show(Graphics().supportsGeometryShaders); }},
              {"Supports Ray Tracing", [] { return Show(Graphics().supportsRayTracing); }},
              {"Supports Tessellation Shaders", [] { return Show(Graphics().supportsTessellationShaders); }},
              {"Supports Compressed 3D Textures",
               [] { return Show(Graphics().supportsCompressed3DTextures); }},
              {"Supports Conservative Raster", [] { return Show(Graphics().supportsConservativeRaster); }},
              {"Supports GPU Recorder", [] { return Show(Graphics().supportsGPURecorder); }},
              {"Supports Multi-sampled 2D Array Textures",
               [] { return Show(Graphics().supportsMultiSampled2DArrayTextures); }},
              {"Supports Multiview", [] { return Show(Graphics().supportsMultiview); }},
              {"Supports Render Target Array Index From Vertex Shader",
               [] { return Show(Graphics().supportsRenderTargetArrayIndexFromVertexShader); }},
          }) {}

}  // namespace zt::debuglib
