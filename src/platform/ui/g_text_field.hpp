#pragma once
// A text field: one text shown as it stands, in the font its alias names.
#include <memory>
#include <string>

#include "platform/ui/font_manager.hpp"
#include "platform/ui/g_object.hpp"

namespace zt::platform {

class GTextField : public GObject {
 public:
  static constexpr const char* kTypeName = "GTextField";
  std::string TypeName() const override { return kTypeName; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // The font alias; resolved through the font manager whenever the field draws.
  const std::string& font() const { return font_; }
  void SetFont(std::string alias) { font_ = std::move(alias); }
  // The font registered under the alias now, or null (the toolkit's default font draws).
  std::shared_ptr<BaseFont> ResolvedFont() const { return FontManager::GetFont(font_); }

 private:
  std::string text_;
  std::string font_;
};

}  // namespace zt::platform
