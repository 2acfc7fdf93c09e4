#include <gtest/gtest.h>

#include "framework/geometry.h"
#include "framework/vect.h"

namespace Vamt {
namespace {

using V = Vect<double>;

TEST(Geometry, CircleAgainstSegment) {
  struct Case {
    V p;
    bool touches;
  };
  const V a(0, 0), b(10, 0);
  const Case cases[] = {
      {V(5, 2), true},      // exactly on the circle: touching the line counts
      {V(5, 2.5), false},
      {V(11.5, 0), true},   // 1.5 beyond b
      {V(12, 0), false},    // exactly 2 beyond b: the end test is strict
      {V(-1, 1), true},     // about 1.41 from a
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CircleTouchesSegment(c.p, 2.0, a, b), c.touches) << c.p.x << "," << c.p.y;
  }
  // A segment whose ends coincide touches nothing, even around that point.
  EXPECT_FALSE(CircleTouchesSegment(V(3, 3), 5.0, V(3, 3), V(3, 3)));
}

TEST(Geometry, CircleAgainstQuad) {
  const std::array<V, 4> clockwise{V(0, 0), V(100, 0), V(100, 100), V(0, 100)};
  const std::array<V, 4> anticlockwise{V(0, 0), V(0, 100), V(100, 100), V(100, 0)};
  struct Case {
    const std::array<V, 4>* quad;
    V p;
    bool touches;
  };
  const Case cases[] = {
      {&clockwise, V(50, 50), true},       // inside test
      {&clockwise, V(103, 50), true},      // edge test
      {&clockwise, V(106, 50), false},
      {&anticlockwise, V(50, 50), false},  // only the edge test counts
      {&anticlockwise, V(103, 50), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CircleTouchesQuad(c.p, 5.0, *c.quad), c.touches) << c.p.x << "," << c.p.y;
  }
}

TEST(Geometry, SetPolarUsesTheSinglePrecisionFactor) {
  V d(0, 0, 7);
  d.SetPolar(10, 30);
  EXPECT_EQ(d.x, 8.660254058124327);
  EXPECT_EQ(d.y, 4.999999964874112);
  EXPECT_EQ(d.z, 7);  // z is kept

  Vect<int> i(0, 0, 3);
  i.SetPolar(10, 30);
  EXPECT_EQ(i, Vect<int>(8, 4, 3));
  i.SetPolar(10, 210);  // truncation toward zero, not down
  EXPECT_EQ(i, Vect<int>(-8, -4, 3));
}

TEST(Geometry, SetTruncatesForIntAndFillSetsAll) {
  EXPECT_EQ(Vect<int>().Set(1.9f, -1.9f, 0.5f), Vect<int>(1, -1, 0));
  EXPECT_EQ(V().Set(0.1f, 2.0f, 3.0f).x, static_cast<double>(0.1f));
  EXPECT_EQ(V().Fill(4), V(4, 4, 4));
  EXPECT_EQ(ScreenCenter(), V(320, 240, 0));
}

}  // namespace
}  // namespace Vamt
