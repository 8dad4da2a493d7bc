/*
 * Turns the XML text of a UI package into a description, reporting faults with the source name
 * and, where known, the line. Expat calls back for each element, and the nesting depth decides
 * whether it is read as the package, an item, or a member of the item read last. The handlers take
 * the attributes they know out of a map, and whatever is left over is an error. References between
 * items are checked after the whole text is read, because an item may name a later one.
 */
#include "platform/ui/package_description.hpp"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "platform/ui/ui_errors.hpp"

namespace zt::platform {

std::string_view ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Component:
      return "component";
    case ItemType::Button:
      return "button";
    case ItemType::ProgressBar:
      return "progressbar";
    case ItemType::Image:
      return "image";
  }
  return "component";
}

// The result points into the items list, so adding an item can invalidate it. Null when no item
// has the id.
const ItemDescription* PackageDescription::FindItem(std::string_view itemId) const {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.id == itemId; });
  return it == items.end() ? nullptr : &*it;
}

const ItemDescription* PackageDescription::FindItemByName(std::string_view itemName) const {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.name == itemName; });
  return it == items.end() ? nullptr : &*it;
}

namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

const std::map<std::string_view, ItemType>& ItemElements() {
  static const std::map<std::string_view, ItemType> elements = {{"component", ItemType::Component},
                                                                {"button", ItemType::Button},
                                                                {"progressbar", ItemType::ProgressBar},
                                                                {"image", ItemType::Image}};
  return elements;
}

const std::map<std::string_view, ChildKind>& ChildElements() {
  static const std::map<std::string_view, ChildKind> elements = {
      {"image", ChildKind::Image},   {"graph", ChildKind::Graph},       {"text", ChildKind::Text},
      {"loader", ChildKind::Loader}, {"instance", ChildKind::Instance}, {"richtext", ChildKind::RichText},
      {"input", ChildKind::Input}};
  return elements;
}

// Builds the description from expat's callbacks. Faults are kept as text and stop the parser:
// no exception may pass through expat's C frames.
class Reader {
 public:
  Reader(std::string_view sourceName) : source_(sourceName) {}

  // A reader serves one parse: the description is moved out at the end and the other state is not
  // reset.
  PackageDescription Parse(std::string_view text) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                        &XML_ParserFree);
    if (!parser) throw PackageError(Where(0) + "out of memory");
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
      throw PackageError(Where(0) + "description too large");
    parser_ = parser.get();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &Reader::OnStart, &Reader::OnEnd);
    XML_SetCharacterDataHandler(parser_, &Reader::OnText);
    // The whole text goes in as one final buffer, so an element still open at its end is an error.
    const bool parsed =
        XML_Parse(parser_, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    // Checked before expat's own result: a stop from a callback also makes XML_Parse fail, and
    // expat would only report that parsing was aborted.
    if (!error_.empty()) throw PackageError(error_);
    if (!parsed) {
      throw PackageError(Where(static_cast<int>(XML_GetCurrentLineNumber(parser_))) +
                         XML_ErrorString(XML_GetErrorCode(parser_)));
    }
    if (!sawPackage_) throw PackageError(Where(0) + "no <package> element");
    CheckInstances();
    return std::move(package_);
  }

 private:
  // Expat takes plain C functions, so the reader comes back to them as the user data set in Parse.
  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<Reader*>(self)->Guarded([&](Reader& r) { r.Start(name, attributes); });
  }
  static void OnEnd(void* self, const XML_Char*) {
    // Balances the increment in Start, so the next sibling is read at the same depth.
    static_cast<Reader*>(self)->Guarded([](Reader& r) { --r.depth_; });
  }
  static void OnText(void* self, const XML_Char* text, int length) {
    static_cast<Reader*>(self)->Guarded([&](Reader& r) {
      std::string_view chunk(text, static_cast<std::size_t>(length));
      // Expat may deliver one text in several chunks. Each can be judged alone, since a single
      // character other than white space is enough to fail; the indentation between elements
      // passes.
      if (chunk.find_first_not_of(" \t\r\n") != std::string_view::npos) r.Fail("text outside attributes");
    });
  }

  template <class F>
  void Guarded(F&& step) {
    // Expat may still make some callbacks after a stop. Skipping them keeps the first fault as the
    // one reported.
    if (!error_.empty()) return;
    try {
      step(*this);
    } catch (const std::exception& e) {
      error_ = e.what();
      XML_StopParser(parser_, XML_FALSE);
    }
  }

  int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }
  std::string Where(int line) const {
    return "UI package " + source_ + (line > 0 ? " line " + std::to_string(line) : "") + ": ";
  }
  [[noreturn]] void Fail(const std::string& why) const { throw PackageError(Where(Line()) + why); }

  void Start(std::string_view element, const XML_Char** raw) {
    Attributes attributes;
    // Expat passes names and values in turn, ended by a null: the name is at i, its value at i +
    // 1.
    for (int i = 0; raw[i]; i += 2) attributes.emplace(raw[i], raw[i + 1]);
    // The depth before this element: 0 for the package, 1 for an item, 2 for a member. An element
    // inside a member has depth 3 and fails.
    const int depth = depth_++;
    if (depth == 0) return StartPackage(element, attributes);
    if (depth == 1) return StartItem(element, attributes);
    if (depth == 2) return StartMember(element, attributes);
    Fail("<" + std::string(element) + "> cannot have children here");
  }

  void StartPackage(std::string_view element, Attributes& a) {
    if (element != "package") Fail("the root element must be <package>, not <" + std::string(element) + ">");
    sawPackage_ = true;
    package_.id = Required(a, "id");
    package_.name = Required(a, "name");
    NoOthers(a, element);
  }

  void StartItem(std::string_view element, Attributes& a) {
    auto type = ItemElements().find(element);
    if (type == ItemElements().end()) Fail("unknown item element <" + std::string(element) + ">");
    ItemDescription item;
    item.type = type->second;
    item.line = Line();
    item.id = Required(a, "id");
    item.name = Required(a, "name");
    // Looked up before the item is added, so it cannot match itself. Unique ids let an instance's
    // src name exactly one item.
    if (package_.FindItem(item.id)) Fail("duplicate item id \"" + item.id + "\"");
    if (package_.FindItemByName(item.name)) Fail("duplicate item name \"" + item.name + "\"");
    item.width = Number(a, "width").value_or(0);
    item.height = Number(a, "height").value_or(0);
    // The range is taken for progress bars only; a "min" on a button stays in the map and NoOthers
    // rejects it.
    if (item.type == ItemType::ProgressBar) {
      item.min = Number(a, "min").value_or(0);
      item.max = Number(a, "max").value_or(100);
      item.value = Number(a, "value").value_or(0);
    }
    NoOthers(a, element);
    package_.items.push_back(std::move(item));
  }

  void StartMember(std::string_view element, Attributes& a) {
    // There is an item to take: depth 2 is reached only inside an element that StartItem has
    // added, as a failed item stops the reading.
    ItemDescription& item = package_.items.back();
    if (item.type == ItemType::Image) Fail("the image \"" + item.name + "\" cannot have members");
    if (element == "controller") {
      ControllerDescription controller;
      controller.name = Required(a, "name");
      controller.pages = SplitPages(Take(a, "pages").value_or(""));
      NoOthers(a, element);
      item.controllers.push_back(std::move(controller));
      return;
    }
    if (element == "transition") {
      item.transitions.push_back(Required(a, "name"));
      NoOthers(a, element);
      return;
    }
    auto kind = ChildElements().find(element);
    if (kind == ChildElements().end()) Fail("unknown element <" + std::string(element) + ">");
    ChildDescription child;
    child.kind = kind->second;
    child.line = Line();
    child.name = Take(a, "name").value_or("");
    // Position and size stay unset when absent, while an item's own size falls back to 0.
    child.x = Number(a, "x");
    child.y = Number(a, "y");
    child.width = Number(a, "width");
    child.height = Number(a, "height");
    child.visible = Flag(a, "visible").value_or(true);
    if (child.kind == ChildKind::Text || child.kind == ChildKind::RichText || child.kind == ChildKind::Input)
      child.text = Take(a, "text").value_or("");
    if (child.kind == ChildKind::Loader) child.url = Take(a, "url").value_or("");
    if (child.kind == ChildKind::Instance) {
      child.src = Required(a, "src");
      // Stays unset when absent, so CheckInstances can tell an instance without a title from one
      // whose title is empty.
      child.title = Take(a, "title");
    }
    NoOthers(a, element);
    item.children.push_back(std::move(child));
  }

  // Every instance names an item of this package, and no item contains itself.
  void CheckInstances() const {
    // This pass has to come first: it proves that every src resolves, and the walk below
    // dereferences FindItem's result without a check.
    for (const auto& item : package_.items) {
      for (const auto& child : item.children) {
        if (child.kind != ChildKind::Instance) continue;
        const ItemDescription* target = package_.FindItem(child.src);
        if (!target) throw PackageError(Where(child.line) + "no item with id \"" + child.src + "\"");
        if (target->type == ItemType::Image)
          throw PackageError(Where(child.line) + "\"" + target->name + "\" is an image, not a component");
        if (child.title && target->type != ItemType::Button)
          throw PackageError(Where(child.line) + "a title needs a button, \"" + target->name + "\" is a " +
                             std::string(ItemTypeName(target->type)));
      }
    }
    // Items whose whole subtree has been walked. An item used in many places is walked once.
    std::set<std::string> done;
    // Walks depth first, with path holding the ids from the starting item down to the current one.
    // If A holds B and B holds A, the path grows to A, B, and the second visit of A finds it there
    // and fails.
    std::function<void(const ItemDescription&, std::vector<std::string>&)> visit =
        [&](const ItemDescription& item, std::vector<std::string>& path) {
          if (done.count(item.id)) return;
          if (std::find(path.begin(), path.end(), item.id) != path.end())
            throw PackageError(Where(item.line) + "item \"" + item.name + "\" contains itself");
          path.push_back(item.id);
          for (const auto& child : item.children)
            if (child.kind == ChildKind::Instance) visit(*package_.FindItem(child.src), path);
          // Taken off again so that two siblings made from the same item do not count as a cycle.
          path.pop_back();
          done.insert(item.id);
        };
    for (const auto& item : package_.items) {
      std::vector<std::string> path;
      visit(item, path);
    }
  }

  // Removes the attribute as it reads it, which is what lets NoOthers find the unknown ones.
  static std::optional<std::string> Take(Attributes& a, std::string_view key) {
    auto it = a.find(key);
    if (it == a.end()) return std::nullopt;
    std::string value = std::move(it->second);
    a.erase(it);
    return value;
  }
  std::string Required(Attributes& a, std::string_view key) const {
    auto value = Take(a, key);
    // An attribute that is present but empty counts as missing.
    if (!value || value->empty()) Fail("missing attribute \"" + std::string(key) + "\"");
    return *value;
  }
  std::optional<float> Number(Attributes& a, std::string_view key) const {
    auto text = Take(a, key);
    if (!text) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The number must fill the whole text: "12px" stops at the p and fails, as does a leading
    // space. from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value))
      Fail("attribute \"" + std::string(key) + "\" is not a number: \"" + *text + "\"");
    return value;
  }
  // The spelling is exact, so "True" fails; an absent flag leaves the default to the caller.
  std::optional<bool> Flag(Attributes& a, std::string_view key) const {
    auto text = Take(a, key);
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    Fail("attribute \"" + std::string(key) + "\" must be true or false, not \"" + *text + "\"");
  }
  void NoOthers(const Attributes& a, std::string_view element) const {
    // Call it after the last Take. The map is sorted, so with several leftovers the alphabetically
    // first is named.
    if (!a.empty()) Fail("unknown attribute \"" + a.begin()->first + "\" on <" + std::string(element) + ">");
  }
  static std::vector<std::string> SplitPages(std::string_view text) {
    std::vector<std::string> pages;
    // Without this an empty text would give one page with an empty name instead of no pages.
    if (text.empty()) return pages;
    std::size_t start = 0;
    while (true) {
      std::size_t comma = text.find(',', start);
      // Empty parts are kept: "up,,down" gives "up", an empty name and "down", and a trailing
      // comma adds an empty last page.
      pages.emplace_back(
          text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) return pages;
      start = comma + 1;
    }
  }

  std::string source_;
  // Not owned: Parse holds the parser and frees it on return, so Line and Fail work only while
  // Parse runs.
  XML_Parser parser_ = nullptr;
  PackageDescription package_;
  // The first fault's full message; empty while there is none.
  std::string error_;
  // How many elements are open at the moment.
  int depth_ = 0;
  bool sawPackage_ = false;
};

}  // namespace

// The source name is used only in error messages.
PackageDescription ParsePackageDescription(std::string_view text, std::string_view sourceName) {
  return Reader(sourceName).Parse(text);
}

}  // namespace zt::platform
