/*
 * Holds the screen centre in a function-local constant built once.
 */
#include "framework/vect.h"

namespace Vamt {

const Vect<double>& ScreenCenter() {
  static const Vect<double> centre(320.0, 240.0, 0.0);
  return centre;
}

}  // namespace Vamt
