// A question answered in a short-lived child process, for one whose asking
// leaves behind what the game should not carry: a library that stays loaded
// and keeps its threads and memory once it has been opened. The child is a
// fork of this process that asks, writes its answer to a pipe and ends.
#pragma once

#include <sys/types.h>

#include <optional>

namespace kit {

class ChildAnswer {
 public:
  ChildAnswer() = default;
  ChildAnswer(const ChildAnswer&) = delete;
  ChildAnswer& operator=(const ChildAnswer&) = delete;
  // Kills and reaps a child still running.
  ~ChildAnswer();

  // Forks a child that calls `ask` and answers with its result (0 to 255).
  // False when no child could be started, one already was, or this process
  // has more than one thread (the child would have only the calling one,
  // and another's locks would stay taken in it).
  bool Start(int (*ask)());
  // Whether Start has started a child whose answer is not yet taken.
  bool Started() const { return pid_ > 0; }
  // The child's answer, waiting for it up to `timeoutMs` from now; none when
  // none was started, or the child ended without answering or did not answer
  // in time (it is then killed). The child is reaped either way.
  std::optional<int> Wait(int timeoutMs);

 private:
  void Reap(bool kill);

  pid_t pid_ = -1;
  int pipe_ = -1;  // the read end
};

}  // namespace kit
