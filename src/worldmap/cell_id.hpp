#pragma once
// Cells of the world map grid by id: cell (x, y), 0 <= y < 10000, is x * 10000 + y.
namespace zt::worldmap {

constexpr int CellId(int x, int y) {
  return x * 10000 + y;
}
constexpr int CellX(int id) {
  return id / 10000;
}
constexpr int CellY(int id) {
  return id % 10000;
}

}  // namespace zt::worldmap
