// A point in a layout's coordinates: points (1/72 inch), y growing downwards.
#pragma once

class PMPoint {
 public:
  constexpr PMPoint() = default;
  constexpr PMPoint(double x, double y) : x_(x), y_(y) {}
  constexpr double X() const { return x_; }
  constexpr double Y() const { return y_; }
  friend constexpr bool operator==(const PMPoint&, const PMPoint&) = default;

 private:
  double x_ = 0;
  double y_ = 0;
};
