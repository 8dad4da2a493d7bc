#pragma once
// The classes of the UI package "HotUpdate" (the loading view and its dialog), bound to the
// package's items by URL. Each binds its members by child or controller index after the toolkit
// has built the item's children; a child of another class is an InvalidCastError.
#include <memory>
#include <string>

#include "platform/ui/g_button.hpp"
#include "platform/ui/g_component.hpp"
#include "platform/ui/g_graph.hpp"
#include "platform/ui/g_image.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/g_progress_bar.hpp"
#include "platform/ui/g_text_field.hpp"

namespace zt::update::HotUpdate {

inline constexpr const char* kPackageName = "HotUpdate";

class UI_progressBar : public platform::GProgressBar {
 public:
  static constexpr const char* kTypeName = "HotUpdate.UI_progressBar";
  static constexpr const char* URL = "ui://7j8fcjo5tp5n2";
  std::string TypeName() const override { return kTypeName; }
  static std::shared_ptr<UI_progressBar> CreateInstance();

  std::shared_ptr<platform::GImage> m_n6;
  std::shared_ptr<platform::GImage> m_bar;
  std::shared_ptr<platform::GGraph> m__graphSparking;

 protected:
  void ConstructFromDescription(const platform::PackageItem& item) override;
};

class UI_HotUpdate : public platform::GComponent {
 public:
  static constexpr const char* kTypeName = "HotUpdate.UI_HotUpdate";
  static constexpr const char* URL = "ui://7j8fcjo5tp5n0";
  std::string TypeName() const override { return kTypeName; }
  static std::shared_ptr<UI_HotUpdate> CreateInstance();

  std::shared_ptr<platform::Controller> m_c1;
  std::shared_ptr<platform::GLoader> m__bg;
  std::shared_ptr<UI_progressBar> m_progressBar;
  std::shared_ptr<platform::GTextField> m_txtUp;     // the upper status line
  std::shared_ptr<platform::GTextField> m_textDown;  // the lower status line (tips)
  // Declared for scripts; the binding leaves them unset.
  std::shared_ptr<platform::Transition> m_showTips;
  std::shared_ptr<platform::Transition> m_closeTips;

 protected:
  void ConstructFromDescription(const platform::PackageItem& item) override;
};

class UI_btnClose : public platform::GButton {
 public:
  static constexpr const char* kTypeName = "HotUpdate.UI_btnClose";
  static constexpr const char* URL = "ui://7j8fcjo5ea4wb";
  std::string TypeName() const override { return kTypeName; }
  static std::shared_ptr<UI_btnClose> CreateInstance();

  std::shared_ptr<platform::Controller> m_button;
  std::shared_ptr<platform::GImage> m_n1;

 protected:
  void ConstructFromDescription(const platform::PackageItem& item) override;
};

class UI_btn_loading : public platform::GButton {
 public:
  static constexpr const char* kTypeName = "HotUpdate.UI_btn_loading";
  static constexpr const char* URL = "ui://7j8fcjo5ap2qa";
  std::string TypeName() const override { return kTypeName; }
  static std::shared_ptr<UI_btn_loading> CreateInstance();

  std::shared_ptr<platform::Controller> m_color;
  std::shared_ptr<platform::GImage> m_n7;
  std::shared_ptr<platform::GImage> m_n8;
  std::shared_ptr<platform::GTextField> m_title;

 protected:
  void ConstructFromDescription(const platform::PackageItem& item) override;
};

class UI_Alert : public platform::GComponent {
 public:
  static constexpr const char* kTypeName = "HotUpdate.UI_Alert";
  static constexpr const char* URL = "ui://7j8fcjo5tp5n5";
  std::string TypeName() const override { return kTypeName; }
  static std::shared_ptr<UI_Alert> CreateInstance();

  std::shared_ptr<platform::Controller> m_c1;
  std::shared_ptr<platform::GLoader> m_bgMask;
  std::shared_ptr<platform::GLoader> m_bg;
  std::shared_ptr<UI_btnClose> m_btnClose;
  std::shared_ptr<UI_btn_loading> m_btnRight;
  std::shared_ptr<UI_btn_loading> m_btnLeft;
  std::shared_ptr<platform::GTextField> m_content;

 protected:
  void ConstructFromDescription(const platform::PackageItem& item) override;
};

// Registers every class above with the toolkit's object factory by URL, in the order
// UI_btn_loading, UI_btnClose, UI_HotUpdate, UI_progressBar, UI_Alert.
class HotUpdateBinder {
 public:
  static void BindAll();
};

}  // namespace zt::update::HotUpdate
