/*
 * Keeps a text element's settings as one plain value, which callers edit in place through a
 * mutable reference and which the component hands on when it is copied to another object.
 */
#pragma once
// A UI text element: its text, drawn with a built-in or system font.
#include <memory>
#include <string>

#include "platform/assets/vectors.hpp"
#include "platform/scene/copyable_component.hpp"
#include "platform/ui/builtin_fonts.hpp"

namespace zt::platform {

struct TextSettings {
  std::string text;
  std::shared_ptr<const BuiltinFont> font;
  int fontSize = 14;
  Vec4 color{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};
  // The font takes part by pointer, so settings with equal but separately made fonts differ.
  bool operator==(const TextSettings&) const = default;
};

class Text final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "Text"; }
  TextSettings& Settings() { return settings_; }
  const TextSettings& Settings() const { return settings_; }
  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  TextSettings settings_;
};

}  // namespace zt::platform
