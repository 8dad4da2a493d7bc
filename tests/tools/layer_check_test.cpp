/*
 * Tests the checker that compares include lines and target links with a declared graph of layers.
 * Most tests write small source files into a temporary tree, parse a graph from text and compare
 * the violations as printed lines. kGraph is the common base, and tests append lines to it to
 * create a cycle or an extra target. The remaining tests cover the program's exit codes and the
 * two parsers on their own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "layercheck/check.hpp"
#include "layercheck/quoted_includes.hpp"
#include "support/temp_dir.hpp"

namespace zt::layercheck {
namespace {

// base < mid < top, and side beside top; mid/sub is a target of its own that nobody links.
const std::string kGraph =
    "layer 0 src/base\nlayer 1 src/mid\nlayer 2 src/top\nlayer 2 src/side\n"
    "target base src/base\ntarget mid src/mid\ntarget sub src/mid/sub\ntarget top src/top\n"
    "target top_extra src/top\ntarget side src/side\n"
    "link mid base\nlink top mid\nlink top_extra base\nlink top ZLIB::ZLIB\n";

// A malformed line makes Graph::Parse throw, and the exception passes through to the test.
Graph ParseGraph(const std::string& text) {
  std::istringstream in(text);
  return Graph::Parse(in);
}

std::vector<std::string> Lines(const std::vector<Violation>& found) {
  std::vector<std::string> lines;
  for (const auto& v : found) lines.push_back(v.file + ":" + std::to_string(v.line) + ": " + v.what);
  return lines;
}

// A tree with one header per folder, plus the case's own file.
class LayerTree {
 public:
  // Gives the quoted paths in the cases something to resolve to. A path with no file in the tree,
  // such as "protocol/protocol.pb.h", brings no violation.
  LayerTree() {
    for (const char* header :
         {"src/base/b.hpp", "src/mid/m.hpp", "src/mid/sub/s.hpp", "src/top/t.hpp", "src/side/x.hpp"}) {
      dir_.Write(header, "#pragma once\n");
    }
  }
  void Write(const std::string& file, const std::string& content) { dir_.Write(file, content); }
  // Only files under src are scanned, and they are named relative to the temporary folder, so
  // expectations do not depend on where that folder lies.
  std::vector<std::string> Check(const std::string& graph = kGraph) const {
    return Lines(CheckIncludes(ParseGraph(graph), dir_.Path(), {"src"}));
  }
  const testing::TempDir& Dir() const { return dir_; }

 private:
  testing::TempDir dir_;
};

struct IncludeCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* file;
  const char* content;
  std::vector<std::string> expected;  // "file:line: " followed by the start of the reason
};

// GoogleTest finds this through the argument's namespace and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const IncludeCase& c, std::ostream* out) {
  *out << c.name;
}

class IncludeCheck : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeCheck, NamesFileLineAndReason) {
  const IncludeCase& c = GetParam();
  LayerTree tree;
  tree.Write(c.file, c.content);
  auto found = tree.Check();
  // Fatal on purpose: the loop below indexes expected by found's positions.
  ASSERT_EQ(found.size(), c.expected.size()) << ::testing::PrintToString(found);
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i].starts_with(c.expected[i])) << found[i];
}

// src/top belongs to two targets, top linking mid and top_extra linking base, so a file there may
// include from both folders. Layers alone do not permit an include: side shares layer 2 with top,
// yet it is refused because top does not link it. The sub target links nothing, so even base, a
// layer below, is refused.
INSTANTIATE_TEST_SUITE_P(
    Tree, IncludeCheck,
    ::testing::Values(
        IncludeCase{"DownToLinkedTargets",
                    "src/top/a.cpp",
                    "#include \"mid/m.hpp\"\n#include \"base/b.hpp\"\n#include <vector>\n",
                    {}},
        IncludeCase{
            "OwnFolderByEitherPath", "src/top/a.cpp", "#include \"t.hpp\"\n#include \"top/t.hpp\"\n", {}},
        IncludeCase{
            "GeneratedHeaderIsNotChecked", "src/base/a.cpp", "#include \"protocol/protocol.pb.h\"\n", {}},
        IncludeCase{
            "Upward",
            "src/base/b.cpp",
            "// the base\n#include <vector>\n  #  include \"top/t.hpp\"\n",
            {"src/base/b.cpp:3: \"top/t.hpp\" points up, from src/base (layer 0) to src/top (layer 2)"}},
        IncludeCase{"UpwardByRelativePath",
                    "src/mid/a.hpp",
                    "#pragma once\n#include \"../top/t.hpp\"\n",
                    {"src/mid/a.hpp:2: \"../top/t.hpp\" points up"}},
        IncludeCase{"SubfolderTargetNotLinked",
                    "src/top/a.cpp",
                    "#include \"mid/m.hpp\"\n#include \"mid/sub/s.hpp\"\n",
                    {"src/top/a.cpp:2: \"mid/sub/s.hpp\" reaches src/mid/sub, which top does not link"}},
        IncludeCase{"SameLayerNotLinked",
                    "src/top/a.cpp",
                    "#include \"side/x.hpp\"\n",
                    {"src/top/a.cpp:1: \"side/x.hpp\" reaches src/side, which top does not link"}},
        IncludeCase{"TransitiveIsNotEnough",
                    "src/mid/sub/a.cpp",
                    "#include \"base/b.hpp\"\n",
                    {"src/mid/sub/a.cpp:1: \"base/b.hpp\" reaches src/base, which sub does not link"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both folders are in layer 2 and the link exists, so neither of the other rules objects. Only the
// link back from top to side makes this include point up.
TEST(LayerCheck, AnIncludeAlongALinkThatClosesACyclePointsUp) {
  LayerTree tree;
  tree.Write("src/side/a.cpp", "#include \"top/t.hpp\"\n");
  auto found = tree.Check(kGraph + "link side top\nlink top side\n");
  ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
  EXPECT_EQ(found[0], "src/side/a.cpp:1: \"top/t.hpp\" points up: src/top depends on src/side");
}

TEST(LayerCheck, AFolderOutsideEveryLayerOrTargetIsNamed) {
  LayerTree tree;
  tree.Write("src/extra/e.cpp", "#include \"base/b.hpp\"\n");
  tree.Write("src/loose/l.cpp", "\n");
  auto found = tree.Check(kGraph + "target extra src/extra\nlink extra base\n");
  EXPECT_EQ(found, (std::vector<std::string>{"src/extra/e.cpp:1: \"base/b.hpp\" src/extra lies in no layer",
                                             "src/loose/l.cpp:0: belongs to no target"}));
}

TEST(LayerCheck, LinksObeyTheLayersAndNoCycle) {
  // The base graph also links ZLIB::ZLIB, which is not one of its targets, and that is no fault.
  EXPECT_TRUE(CheckLinks(ParseGraph(kGraph)).empty());
  EXPECT_EQ(
      Lines(CheckLinks(ParseGraph(kGraph + "link base side\n"))),
      (std::vector<std::string>{"src/base/CMakeLists.txt:0: links src/side, which points up, from src/base "
                                "(layer 0) to src/side (layer 2)"}));
  // In a cycle each of the two links is reported, under the folder it starts from.
  EXPECT_EQ(Lines(CheckLinks(ParseGraph(kGraph + "link side top\nlink top side\n"))),
            (std::vector<std::string>{
                "src/side/CMakeLists.txt:0: links src/top, which points up: src/top depends on src/side",
                "src/top/CMakeLists.txt:0: links src/side, which points up: src/side depends on src/top"}));
}

// The result tells three outcomes apart: 0 with no output, 1 with a line per fault, and 2 when the
// graph file cannot be read, with its name in the output.
TEST(LayerCheck, TheProgramPrintsEachFaultAndFailsOnlyWhenThereIsOne) {
  LayerTree tree;
  tree.Write("layers.txt", kGraph);
  tree.Write("src/top/a.cpp", "#include \"base/b.hpp\"\n");
  std::ostringstream clean;
  EXPECT_EQ(RunCheck(tree.Dir() / "layers.txt", tree.Dir().Path(), {"src"}, clean), 0);
  EXPECT_EQ(clean.str(), "");

  tree.Write("src/base/b.cpp", "#include \"b.hpp\"\n#include \"top/t.hpp\"\n");
  std::ostringstream faults;
  EXPECT_EQ(RunCheck(tree.Dir() / "layers.txt", tree.Dir().Path(), {"src"}, faults), 1);
  EXPECT_EQ(faults.str(),
            "src/base/b.cpp:2: \"top/t.hpp\" points up, from src/base (layer 0) to src/top (layer 2)\n");

  std::ostringstream unreadable;
  EXPECT_EQ(RunCheck(tree.Dir() / "missing.txt", tree.Dir().Path(), {"src"}, unreadable), 2);
  EXPECT_NE(unreadable.str().find("missing.txt"), std::string::npos) << unreadable.str();
}

TEST(LayerGraph, AMalformedLineIsNamed) {
  for (const char* text : {"link top\n", "layer one src/a\n", "folder a b\n", "target a b c\n"}) {
    try {
      ParseGraph(std::string("# comment\n") + text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
  }
}

TEST(QuotedIncludes, TakesOnlyQuotedDirectives) {
  std::istringstream in(
      "#include <vector>\n// #include \"commented.hpp\"\n#include \"a.hpp\"\n\t# include \"b/c.hpp\" // why\n"
      "#include \"unclosed.hpp\n#define include \"d.hpp\"\n");
  auto found = ReadQuotedIncludes(in);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].line, 3);
  EXPECT_EQ(found[0].path, "a.hpp");
  EXPECT_EQ(found[1].line, 4);
  EXPECT_EQ(found[1].path, "b/c.hpp");
}

}  // namespace
}  // namespace zt::layercheck
