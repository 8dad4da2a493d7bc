#pragma once
// Template builders of this folder: Canvas (renderMode 0-2, sortingOrder), RectTransform (pivot,
// anchorMin, anchorMax, sizeDelta, each [x, y]) and Text (text, font as a built-in font path or a
// font name, fontSize, color [r, g, b, a]).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddUiComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
