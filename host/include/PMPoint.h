// A point in a layout's coordinates: points (1/72 inch), y growing downwards.
#pragma once

#include <vector>

class PMRect;

class PMPoint {
 public:
  constexpr PMPoint() = default;
  constexpr PMPoint(double x, double y) : x_(x), y_(y) {}
  constexpr double X() const { return x_; }
  constexpr double Y() const { return y_; }
  constexpr void SetX(double x) { x_ = x; }
  constexpr void SetY(double y) { y_ = y; }
  // Moves the point to the nearest point of `rect` (edges included); a
  // point inside stays where it is. An empty rectangle pins the point to its
  // left/top corner in the direction it is empty.
  constexpr void ConstrainTo(const PMRect& rect);
  friend constexpr bool operator==(const PMPoint&, const PMPoint&) = default;

 private:
  double x_ = 0;
  double y_ = 0;
};

// Points handed to placing, in order.
using PMPointList = std::vector<PMPoint>;

// ConstrainTo is defined in PMRect.h, which needs PMPoint first.
#include "PMRect.h"
