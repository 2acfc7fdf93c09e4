// A question asked in a child process: its answer comes back; a child that
// ends without answering, or does not answer in time, gives none (and is
// ended and reaped, so that the wait returns); one child at a time.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "kit/sdl/child_answer.h"

namespace kit::testing {
namespace {

TEST(ChildAnswerTest, TheChildsAnswerOrNone) {
  struct Case {
    const char* what;
    int (*ask)();
    std::optional<int> answer;
    int waitMs;
  };
  const Case cases[] = {
      {"answers", [] { return 2; }, 2, 10000},
      {"answers zero", [] { return 0; }, 0, 10000},
      {"ends without answering", []() -> int { _exit(0); }, std::nullopt, 10000},
      {"is killed", [] {
         raise(SIGKILL);
         return 1;
       }, std::nullopt, 10000},
      {"never answers", []() -> int {
         for (;;) pause();
       }, std::nullopt, 200},
  };
  for (const Case& c : cases) {
    ChildAnswer child;
    ASSERT_TRUE(child.Start(c.ask)) << c.what;
    EXPECT_TRUE(child.Started()) << c.what;
    EXPECT_EQ(child.Wait(c.waitMs), c.answer) << c.what;
    EXPECT_FALSE(child.Started()) << c.what;
    EXPECT_EQ(child.Wait(0), std::nullopt) << c.what;
  }
}

TEST(ChildAnswerTest, OneChildAtATime) {
  ChildAnswer child;
  ASSERT_TRUE(child.Start([] { return 1; }));
  EXPECT_FALSE(child.Start([] { return 3; }));
  EXPECT_EQ(child.Wait(10000), 1);
  // Taken: a new question may be asked.
  ASSERT_TRUE(child.Start([] { return 4; }));
  EXPECT_EQ(child.Wait(10000), 4);
  EXPECT_FALSE(child.Start(nullptr));
}

}  // namespace
}  // namespace kit::testing
