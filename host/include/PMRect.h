// A rectangle in a layout's coordinates (see PMPoint): left, top, right, bottom.
#pragma once

#include "PMPoint.h"

// Keeps four edges exactly as given, without reordering them, so a rectangle can be inverted and
// then has a negative width or height. Moving and growing return a new rectangle. The two headers
// include each other, and either can come first because PMPoint is complete before this class
// begins.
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
  constexpr PMPoint Center() const { return PMPoint((left_ + right_) / 2, (top_ + bottom_) / 2); }
  // Zero width or height counts as empty, yet Contains still accepts points on such a rectangle's
  // edges.
  constexpr bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }
  // Edges included.
  constexpr bool Contains(const PMPoint& point) const {
    return point.X() >= left_ && point.X() <= right_ && point.Y() >= top_ && point.Y() <= bottom_;
  }
  // The same rectangle moved by (dx, dy).
  constexpr PMRect Moved(double dx, double dy) const { return PMRect(left_ + dx, top_ + dy, right_ + dx, bottom_ + dy); }
  // The rectangle grown by `margin` on every side (shrunk when negative).
  constexpr PMRect Grown(double margin) const {
    // Shrinking too far crosses the edges: 0 to 10 with margin -6 gives left 6 and right 4, which
    // IsEmpty reports as empty.
    return PMRect(left_ - margin, top_ - margin, right_ + margin, bottom_ + margin);
  }
  friend constexpr bool operator==(const PMRect&, const PMRect&) = default;

 private:
  double left_ = 0;
  double top_ = 0;
  double right_ = 0;
  double bottom_ = 0;
};

constexpr void PMPoint::ConstrainTo(const PMRect& rect) {
  // With left 10 and right 4 the limit becomes 10, so x 7 and x 12 both end at 10; the raw right
  // edge would pull them to 4.
  const double right = rect.Right() < rect.Left() ? rect.Left() : rect.Right();
  const double bottom = rect.Bottom() < rect.Top() ? rect.Top() : rect.Bottom();
  if (x_ < rect.Left()) x_ = rect.Left();
  if (x_ > right) x_ = right;
  if (y_ < rect.Top()) y_ = rect.Top();
  if (y_ > bottom) y_ = bottom;
}
