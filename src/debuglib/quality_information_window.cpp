#include "debuglib/quality_information_window.hpp"

#include <functional>
#include <span>

#include "debuglib/utility_text.hpp"
#include "platform/device/engine_facts.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::EngineFacts;
using platform::imgui::Gui;
using platform::imgui::GuiStyle;

namespace {

struct QualityRow {
  const char* title;
  std::function<std::string(const platform::QualityFacts&)> value;
};

const QualityRow kRendering[] = {
    {"Active Color Space", [](const platform::QualityFacts& f) { return Show(f.activeColorSpace); }},
    {"Desired Color Space", [](const platform::QualityFacts& f) { return Show(f.desiredColorSpace); }},
    {"Max Queued Frames", [](const platform::QualityFacts& f) { return Show(f.maxQueuedFrames); }},
    {"Pixel Light Count", [](const platform::QualityFacts& f) { return Show(f.pixelLightCount); }},
    {"Master Texture Limit", [](const platform::QualityFacts& f) { return Show(f.masterTextureLimit); }},
    {"Anisotropic Filtering", [](const platform::QualityFacts& f) { return Show(f.anisotropicFiltering); }},
    {"Anti Aliasing", [](const platform::QualityFacts& f) { return Show(f.antiAliasing); }},
    {"Soft Particles", [](const platform::QualityFacts& f) { return Show(f.softParticles); }},
    {"Soft Vegetation", [](const platform::QualityFacts& f) { return Show(f.softVegetation); }},
    {"Realtime Reflection Probes",
     [](const platform::QualityFacts& f) { return Show(f.realtimeReflectionProbes); }},
    {"Billboards Face Camera Position",
     [](const platform::QualityFacts& f) { return Show(f.billboardsFaceCameraPosition); }},
    {"Resolution Scaling Fixed DPI Factor",
     [](const platform::QualityFacts& f) { return Show(f.resolutionScalingFixedDPIFactor); }},
    {"Texture Streaming Enabled",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingEnabled); }},
    {"Texture Streaming Add All Cameras",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingAddAllCameras); }},
    {"Texture Streaming Memory Budget",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingMemoryBudget); }},
    {"Texture Streaming Renderers Per Frame",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingRenderersPerFrame); }},
    {"Texture Streaming Max Level Reduction",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingMaxLevelReduction); }},
    {"Texture Streaming Max File IO Requests",
     [](const platform::QualityFacts& f) { return Show(f.textureStreamingMaxFileIORequests); }},
};
const QualityRow kShadows[] = {
    {"Shadowmask Mode", [](const platform::QualityFacts& f) { return Show(f.shadowmaskMode); }},
    {"Shadow Quality", [](const platform::QualityFacts& f) { return Show(f.shadowQuality); }},
    {"Shadow Resolution", [](const platform::QualityFacts& f) { return Show(f.shadowResolution); }},
    {"Shadow Projection", [](const platform::QualityFacts& f) { return Show(f.shadowProjection); }},
    {"Shadow Distance", [](const platform::QualityFacts& f) { return Show(f.shadowDistance); }},
    {"Shadow Near Plane Offset",
     [](const platform::QualityFacts& f) { return Show(f.shadowNearPlaneOffset); }},
    {"Shadow Cascades", [](const platform::QualityFacts& f) { return Show(f.shadowCascades); }},
    {"Shadow Cascade 2 Split", [](const platform::QualityFacts& f) { return Show(f.shadowCascade2Split); }},
    {"Shadow Cascade 4 Split", [](const platform::QualityFacts& f) { return Show(f.shadowCascade4Split); }},
};
const QualityRow kOther[] = {
    {"Skin Weights", [](const platform::QualityFacts& f) { return Show(f.skinWeights); }},
    {"VSync Count", [](const platform::QualityFacts& f) { return Show(f.vSyncCount); }},
    {"LOD Bias", [](const platform::QualityFacts& f) { return Show(f.lODBias); }},
    {"Maximum LOD Level", [](const platform::QualityFacts& f) { return Show(f.maximumLODLevel); }},
    {"Particle Raycast Budget",
     [](const platform::QualityFacts& f) { return Show(f.particleRaycastBudget); }},
    {"Async Upload Time Slice",
     [](const platform::QualityFacts& f) { return Utility::Text::Format("{0} ms", f.asyncUploadTimeSlice); }},
    {"Async Upload Buffer Size",
     [](const platform::QualityFacts& f) {
       return Utility::Text::Format("{0} MB", f.asyncUploadBufferSize);
     }},
    {"Async Upload Persistent Buffer",
     [](const platform::QualityFacts& f) { return Show(f.asyncUploadPersistentBuffer); }},
};

void DrawBox(const char* header, std::span<const QualityRow> rows) {
  const platform::QualityFacts& quality = EngineFacts::State().quality;
  Gui::Label(header);
  Gui::BeginBox();
  for (const QualityRow& row : rows) ScrollableDebuggerWindowBase::DrawItem(row.title, row.value(quality));
  Gui::EndBox();
}

}  // namespace

void QualityInformationWindow::OnDrawScrollableWindow() {
  const platform::QualityFacts& quality = EngineFacts::State().quality;
  Gui::Label("<b>Quality Level</b>");
  Gui::BeginBox();
  const int current = quality.level;
  const bool known = current >= 0 && current < static_cast<int>(quality.names.size());
  DrawItem("Current Quality Level", known ? quality.names[current] : Show(current));
  m_ApplyExpensiveChanges =
      Gui::Toggle(m_ApplyExpensiveChanges, "Apply expensive changes on quality level change.");
  const int picked = Gui::SelectionGrid(current, quality.names, 3, GuiStyle::Toggle);
  if (picked != current) EngineFacts::SetQualityLevel(picked, m_ApplyExpensiveChanges);
  Gui::EndBox();
  DrawBox("<b>Rendering Information</b>", kRendering);
  DrawBox("<b>Shadows Information</b>", kShadows);
  DrawBox("<b>Other Information</b>", kOther);
}

}  // namespace zt::debuglib
