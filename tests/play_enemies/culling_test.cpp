// Enemy pictures that cannot show are not handed to the kit; one that its
// turn brings onto the screen, or a body that reaches farther than the head,
// still is.
#include <gtest/gtest.h>

#include "enemy_world.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/shobon.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;
using Strings = std::vector<std::string>;

TEST(PictureCulling, TurnedCornersAndTheWholeBodyCount) {
  EnemyWorld world(Original);
  // 32 by 32 pictures turned by 45 degrees: unturned each would lie wholly
  // off the screen, turned a corner reaches 22.6 pixels from the centre and
  // shows; the last one stays off.
  for (const V& at : {V(-21.9, 240), V(659.9, 240), V(320, 499.9), V(-25, 240)}) {
    auto carrot = world.Spawn<Carrot>(at);
    carrot->velocity = V();
    carrot->SetAngle(45);
  }
  // Waiting beyond the left edge, only its 354-pixel body reaches the screen.
  auto shobon = world.Spawn<Shobon>(V(-150, 240));
  shobon->state = 2;
  world.Frame();
  EXPECT_EQ(world.Draws(), (Strings{"carrot.png -21 240 1 45 0", "carrot.png 659 240 1 45 0",
                                    "carrot.png 320 499 1 45 0",
                                    "shobon_body2.png -150 240 1 0 1"}));
}

}  // namespace
}  // namespace enemy_test
