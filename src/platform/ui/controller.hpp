#pragma once
// A controller of a component: a named list of pages with one selected, which the component's
// design uses to switch its look (a button's up and down states, a dialog's layouts).
#include <string>
#include <vector>

namespace zt::platform {

class Controller {
 public:
  Controller(std::string name, std::vector<std::string> pages);

  const std::string& name() const { return name_; }
  const std::vector<std::string>& pages() const { return pages_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // -1 when the controller has no pages.
  int selectedIndex() const { return selectedIndex_; }
  // std::out_of_range for an index outside the pages.
  void SetSelectedIndex(int index);
  // The selected page's name; "" when there is none.
  std::string selectedPage() const;
  // std::out_of_range for a name that is not a page.
  void SetSelectedPage(const std::string& page);

 private:
  std::string name_;
  std::vector<std::string> pages_;
  int selectedIndex_;
};

}  // namespace zt::platform
