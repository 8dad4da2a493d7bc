#pragma once
// The description of a UI package: its id and name, and its items (components, buttons, progress
// bars) with their controllers, children and transitions. Written by hand or by tools as XML:
//
//   <package id="7j8fcjo5" name="HotUpdate">
//     <component id="tp5n0" name="HotUpdate" width="750" height="1334">
//       <controller name="c1" pages="normal,tips"/>
//       <loader name="_bg" url="ui://7j8fcjo5bg001" width="750" height="1334"/>
//       <instance name="progressBar" src="tp5n2" x="75" y="1180"/>
//       <text name="txtUp" text="" visible="false"/>
//       <transition name="showTips"/>
//     </component>
//     <progressbar id="tp5n2" name="progressBar" width="600" height="24" max="100">
//       <image name="bar"/> <graph name="_graphSparking"/>
//     </progressbar>
//     <button id="ap2qa" name="btn_loading"> <text name="title"/> </button>
//     <image id="e0" name="1f600" width="32" height="32"/>
//   </package>
//
// Children are made in document order, so their indexes are fixed by the description. An
// <instance> is a copy of another item of the same package, named by its id in "src"; a button
// instance may set its "title". Unknown elements or attributes, bad numbers, duplicate ids or
// names, dangling or circular "src" references are errors. An <image> item is a picture of its
// natural size: it has no members, and no component can be made from it. <richtext> and <input>
// children carry a "text" as <text> does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

enum class ItemType { Component, Button, ProgressBar, Image };
enum class ChildKind { Image, Graph, Text, Loader, Instance, RichText, Input };

std::string_view ItemTypeName(ItemType type);  // "component", "button", "progressbar", "image"

struct ControllerDescription {
  std::string name;
  std::vector<std::string> pages;
};

struct ChildDescription {
  ChildKind kind = ChildKind::Image;
  std::string name;
  std::optional<float> x, y, width, height;
  bool visible = true;
  std::string text;                  // text fields, rich texts and inputs
  std::string url;                   // loaders
  std::string src;                   // instances: the item id
  std::optional<std::string> title;  // button instances
  int line = 0;                      // in the description, for errors
};

struct ItemDescription {
  std::string id;
  std::string name;
  ItemType type = ItemType::Component;
  float width = 0, height = 0;
  double min = 0, max = 100, value = 0;  // progress bars
  std::vector<ControllerDescription> controllers;
  std::vector<ChildDescription> children;
  std::vector<std::string> transitions;
  int line = 0;
};

struct PackageDescription {
  std::string id;
  std::string name;
  std::vector<ItemDescription> items;

  const ItemDescription* FindItem(std::string_view id) const;
  const ItemDescription* FindItemByName(std::string_view name) const;
};

// Parses and checks a description; PackageError names `sourceName` and the line for any fault.
PackageDescription ParsePackageDescription(std::string_view text, std::string_view sourceName);

}  // namespace zt::platform
