#pragma once
// A text field: one text shown as it stands.
#include <string>

#include "platform/ui/g_object.hpp"

namespace zt::platform {

class GTextField : public GObject {
 public:
  static constexpr const char* kTypeName = "GTextField";
  std::string TypeName() const override { return kTypeName; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace zt::platform
