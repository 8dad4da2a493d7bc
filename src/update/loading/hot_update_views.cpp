/*
 * Creates the package's items as typed objects and fills in their member pointers. CreateInstance
 * asks the package for an item by name; while the toolkit builds it, ConstructFromDescription runs
 * and looks up children and controllers. BindAll has to run before the first CreateInstance,
 * because the factory learns from it which class belongs to which item.
 */
#include "update/loading/hot_update_views.hpp"

#include "platform/ui/object_cast.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"

namespace zt::update::HotUpdate {
namespace {

// The item by name from the package, as the class asked for.
template <class T>
std::shared_ptr<T> Create(const char* itemName) {
  // The second argument names the item, for example "HotUpdate/Alert", so that a failed cast can
  // be traced to it.
  return platform::CastObject<T>(platform::UIPackage::CreateObject(kPackageName, itemName),
                                 std::string(kPackageName) + "/" + itemName);
}

}  // namespace

std::shared_ptr<UI_progressBar> UI_progressBar::CreateInstance() {
  return Create<UI_progressBar>("progressBar");
}

void UI_progressBar::ConstructFromDescription(const platform::PackageItem& item) {
  // The base call has to come first: it builds the children that the lookups below rely on.
  GProgressBar::ConstructFromDescription(item);
  // The indexes follow the order of children in the package, so reordering them there means
  // changing the numbers here.
  m_n6 = GetChildAt<platform::GImage>(0);
  m_bar = GetChildAt<platform::GImage>(1);
  m__graphSparking = GetChildAt<platform::GGraph>(2);
}

std::shared_ptr<UI_HotUpdate> UI_HotUpdate::CreateInstance() {
  return Create<UI_HotUpdate>("HotUpdate");
}

void UI_HotUpdate::ConstructFromDescription(const platform::PackageItem& item) {
  GComponent::ConstructFromDescription(item);
  // Found by name, unlike the controllers of the other classes here, which are taken by index;
  // renaming it in the package affects this line.
  m_c1 = GetController("c1");
  m__bg = GetChildAt<platform::GLoader>(0);
  // Child 1 has to be built as UI_progressBar, so creating this view depends on that class being
  // registered too.
  m_progressBar = GetChildAt<UI_progressBar>(1);
  m_txtUp = GetChildAt<platform::GTextField>(2);
  m_textDown = GetChildAt<platform::GTextField>(3);
}

std::shared_ptr<UI_btnClose> UI_btnClose::CreateInstance() {
  return Create<UI_btnClose>("btnClose");
}

void UI_btnClose::ConstructFromDescription(const platform::PackageItem& item) {
  GButton::ConstructFromDescription(item);
  m_button = GetControllerAt(0);
  m_n1 = GetChildAt<platform::GImage>(0);
}

std::shared_ptr<UI_btn_loading> UI_btn_loading::CreateInstance() {
  return Create<UI_btn_loading>("btn_loading");
}

void UI_btn_loading::ConstructFromDescription(const platform::PackageItem& item) {
  GButton::ConstructFromDescription(item);
  m_color = GetControllerAt(0);
  m_n7 = GetChildAt<platform::GImage>(0);
  m_n8 = GetChildAt<platform::GImage>(1);
  m_title = GetChildAt<platform::GTextField>(2);
}

std::shared_ptr<UI_Alert> UI_Alert::CreateInstance() {
  return Create<UI_Alert>("Alert");
}

void UI_Alert::ConstructFromDescription(const platform::PackageItem& item) {
  GComponent::ConstructFromDescription(item);
  m_c1 = GetControllerAt(0);
  m_bgMask = GetChildAt<platform::GLoader>(0);
  m_bg = GetChildAt<platform::GLoader>(1);
  // The three buttons are also custom classes: the dialog needs both UI_btnClose and
  // UI_btn_loading registered before it is created.
  m_btnClose = GetChildAt<UI_btnClose>(2);
  m_btnRight = GetChildAt<UI_btn_loading>(3);
  m_btnLeft = GetChildAt<UI_btn_loading>(4);
  m_content = GetChildAt<platform::GTextField>(5);
}

void HotUpdateBinder::BindAll() {
  using platform::UIObjectFactory;
  // The URL is the link between class and package item; if an item's URL changes in the package,
  // the constant in the header has to follow.
  UIObjectFactory::SetPackageItemExtension<UI_btn_loading>(UI_btn_loading::URL);
  UIObjectFactory::SetPackageItemExtension<UI_btnClose>(UI_btnClose::URL);
  UIObjectFactory::SetPackageItemExtension<UI_HotUpdate>(UI_HotUpdate::URL);
  UIObjectFactory::SetPackageItemExtension<UI_progressBar>(UI_progressBar::URL);
  UIObjectFactory::SetPackageItemExtension<UI_Alert>(UI_Alert::URL);
}

}  // namespace zt::update::HotUpdate
