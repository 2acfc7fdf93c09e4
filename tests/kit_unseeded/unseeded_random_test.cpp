#include <gtest/gtest.h>

#include "kit/kit.h"

// A generator that nothing has seeded behaves as if seeded with 4357. This
// program holds only this test, so nothing seeds the generator before it.
TEST(PlatformRandom, UnseededUseIsSeed4357) {
  const int expected[] = {294, 162, 319, 303, 252};
  for (int e : expected) EXPECT_EQ(kit::PlatformRandom(440), e);
}
