#include "framework/geometry.h"

#include <cmath>

namespace Vamt {

namespace {

double Dot(const Vect<double>& a, const Vect<double>& b) { return a.x * b.x + a.y * b.y; }

double Length(const Vect<double>& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

bool CircleTouchesSegment(const Vect<double>& p, double r, const Vect<double>& a,
                          const Vect<double>& b) {
  const Vect<double> d = b - a;
  const double len = Length(d);
  // A segment whose two ends are the same point touches nothing, not even a
  // circle around that very point. The enemies' hit shapes are tuned with
  // this, so it stays as it is (the direction would be 0/0 here, which no
  // comparison passes).
  if (len == 0.0) return false;
  const Vect<double> u(d.x / len, d.y / len, 0.0);

  const double dist = std::fabs(u.y * (p.x - a.x) - u.x * (p.y - a.y));
  if (!(r >= dist)) return false;

  const double s = Dot(p - b, u) * Dot(p - a, u);
  if (s <= 0.0) return true;  // the foot of the perpendicular lies on the segment

  return r > Length(p - a) || r > Length(p - b);
}

bool CircleTouchesQuad(const Vect<double>& p, double r, const std::array<Vect<double>, 4>& q) {
  for (int i = 0; i < 4; ++i) {
    if (CircleTouchesSegment(p, r, q[i], q[(i + 1) % 4])) return true;
  }
  // Inside test. It takes the corners as clockwise on screen: corners given
  // anticlockwise never pass it, so for them only the edge test above counts.
  // The hit shapes are written with that in mind; keep it.
  for (int i = 0; i < 4; ++i) {
    const Vect<double>& a = q[i];
    const Vect<double>& b = q[(i + 1) % 4];
    const double c = (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x);
    if (c > 0.0) return false;
  }
  return true;
}

}  // namespace Vamt
