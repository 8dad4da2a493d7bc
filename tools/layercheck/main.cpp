// layer-check <graph file> <project folder>: checks src/ and apps/ against the allowed graph.
#include <iostream>

#include "layercheck/check.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: layer-check <graph file> <project folder>\n";
    return 2;
  }
  try {
    return zt::layercheck::RunCheck(argv[1], argv[2], {"src", "apps"}, std::cout);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}
