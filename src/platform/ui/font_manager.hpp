#pragma once
// The UI toolkit's fonts: text fields name a font by alias, and the font manager maps the alias to
// a registered font. A dynamic font wraps an engine font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/builtin_fonts.hpp"

namespace zt::platform {

class BaseFont {
 public:
  explicit BaseFont(std::string name) : name_(std::move(name)) {}
  virtual ~BaseFont() = default;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class DynamicFont final : public BaseFont {
 public:
  // `font` may be null (a font resource that is missing): the toolkit then draws with its default.
  DynamicFont(std::string name, std::shared_ptr<const BuiltinFont> font)
      : BaseFont(std::move(name)), font_(std::move(font)) {}
  const std::shared_ptr<const BuiltinFont>& NativeFont() const { return font_; }

 private:
  std::shared_ptr<const BuiltinFont> font_;
};

class FontManager {
 public:
  // Registers `font` under `alias`; a later registration of the same alias replaces it.
  static void RegisterFont(std::shared_ptr<BaseFont> font, std::string alias);
  static void UnregisterFont(std::string_view alias);
  // The font of that alias, or null.
  static std::shared_ptr<BaseFont> GetFont(std::string_view alias);
  // Registered aliases in registration order.
  static std::vector<std::string> Aliases();
  static void Clear();
};

}  // namespace zt::platform
