// A rectangle in a layout's coordinates (see PMPoint): left, top, right, bottom.
#pragma once

#include "PMPoint.h"

class PMRect {
 public:
  constexpr PMRect() = default;
  constexpr PMRect(double left, double top, double right, double bottom)
      : left_(left), top_(top), right_(right), bottom_(bottom) {}
  constexpr double Left() const { return left_; }
  constexpr double Top() const { return top_; }
  constexpr double Right() const { return right_; }
  constexpr double Bottom() const { return bottom_; }
  constexpr double Width() const { return right_ - left_; }
  constexpr double Height() const { return bottom_ - top_; }
  constexpr PMPoint LeftTop() const { return PMPoint(left_, top_); }
  constexpr bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }
  friend constexpr bool operator==(const PMRect&, const PMRect&) = default;

 private:
  double left_ = 0;
  double top_ = 0;
  double right_ = 0;
  double bottom_ = 0;
};
