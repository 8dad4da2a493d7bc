/*
 * Registers under each type name a function that makes a component, overwrites its default
 * settings with the template's fields, and hands the component to the caller.
 */
#include "platform/ui/ui_builders.hpp"

#include <string>

#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"

namespace zt::platform {

void AddUiComponentBuilders(ComponentBuilders& builders) {
  builders.Add("Canvas", [](const ComponentFields& fields) {
    auto canvas = std::make_unique<Canvas>();
    auto& s = canvas->Settings();
    // Read as a number and checked before the cast, so the enum is not given a value outside 0 to
    // 2; a field of 3 throws. The canvas's own mode is the starting value.
    int mode = static_cast<int>(s.renderMode);
    fields.Read("renderMode", mode);
    if (mode < 0 || mode > 2) throw FieldKindError("renderMode", "no render mode " + std::to_string(mode));
    s.renderMode = static_cast<RenderMode>(mode);
    fields.Read("sortingOrder", s.sortingOrder);
    return canvas;
  });
  builders.Add("RectTransform", [](const ComponentFields& fields) {
    auto rect = std::make_unique<RectTransform>();
    auto& s = rect->Settings();
    fields.Read("pivot", s.pivot);
    fields.Read("anchorMin", s.anchorMin);
    fields.Read("anchorMax", s.anchorMax);
    fields.Read("sizeDelta", s.sizeDelta);
    return rect;
  });
  builders.Add("Text", [](const ComponentFields& fields) {
    auto text = std::make_unique<Text>();
    auto& s = text->Settings();
    fields.Read("text", s.text);
    std::string font;
    fields.Read("font", font);
    // A built-in path is tried first and a font name second; an empty field leaves the font as the
    // new Text had it.
    if (!font.empty()) {
      s.font = LoadBuiltinFont(font);
      if (!s.font) s.font = FindFontByName(font);
    }
    fields.Read("fontSize", s.fontSize);
    fields.Read("color", s.color);
    return text;
  });
}

}  // namespace zt::platform
