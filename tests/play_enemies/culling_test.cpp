// Enemy pictures that cannot show are not handed to the kit; one that its
// turn brings onto the screen, a body that reaches farther than the head, or
// an after-image still on the screen when its enemy is not, still is.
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

// A Formula carrot knocked at x 630 flies off right at 9 pixels a frame and
// leaves a trail that moves every third frame: what each frame draws once
// the body can no longer show (a 32 by 32 picture reaches 22.6 pixels).
TEST(PictureCulling, AfterImagesOnTheScreenOutliveTheirEnemysPicture) {
  struct Row {
    int frame;
    Strings draws;
  };
  const std::string kept = "carrot_eff.png 630 240 1 0 0";
  const Row rows[] = {
      // The body at 666: off; the newest after-image, at 648, still shows.
      {5, {kept, kept, kept, kept, kept, kept, kept, kept, "carrot_eff.png 648 222 1 36 0"}},
      // The newest after-image at 675 is off with the body.
      {6, {kept, kept, kept, kept, kept, kept, kept, "carrot_eff.png 648 222 1 36 0"}},
  };
  EnemyWorld world(Formula);
  auto carrot = world.Spawn<Carrot>(V(630, 240));
  carrot->velocity = V();
  world.AddPlayer(V(625, 240), 30, -10)->attackTimer = 1;
  int frame = 0;
  for (const Row& row : rows) {
    while (frame < row.frame) {
      world.Frame();
      ++frame;
    }
    EXPECT_EQ(carrot->state, 0);
    EXPECT_EQ(world.Draws(), row.draws) << "frame " << row.frame;
  }
}

}  // namespace
}  // namespace enemy_test
