// The child process that answers one question through a pipe.
#include "kit/sdl/child_answer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// The threads of this process, from /proc; 0 when it cannot be read.
int ThreadCount() {
  const int fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[1024];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  // The 20th field; the second (the command's name, in brackets) may hold
  // spaces, so counting starts after its closing bracket.
  const char* at = std::strrchr(text, ')');
  if (!at) return 0;
  for (int field = 2; field < 20 && at; ++field) at = std::strchr(at + 1, ' ');
  return at ? std::atoi(at + 1) : 0;
}

}  // namespace

ChildAnswer::~ChildAnswer() { Reap(true); }

bool ChildAnswer::Start(int (*ask)()) {
  // A fork has only the calling thread: another's locks would stay taken.
  if (pid_ > 0 || ask == nullptr || ThreadCount() != 1) return false;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (pid == 0) {
    close(ends[0]);
    const auto answer = static_cast<uint8_t>(ask());
    ssize_t written;
    do {
      written = write(ends[1], &answer, 1);
    } while (written < 0 && errno == EINTR);
    // Nothing of the parent's is flushed or torn down twice.
    _exit(0);
  }
  close(ends[1]);
  pid_ = pid;
  pipe_ = ends[0];
  return true;
}

std::optional<int> ChildAnswer::Wait(int timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  std::optional<int> answer;
  const int64_t until = NowMs() + timeoutMs;
  for (;;) {
    pollfd ready{pipe_, POLLIN, 0};
    const int left = static_cast<int>(std::max<int64_t>(0, until - NowMs()));
    const int polled = poll(&ready, 1, left);
    if (polled < 0 && errno == EINTR) continue;
    if (polled > 0) {
      uint8_t byte = 0;
      ssize_t got;
      do {
        got = read(pipe_, &byte, 1);
      } while (got < 0 && errno == EINTR);
      if (got == 1) answer = byte;
    }
    break;
  }
  // A child that answered ends by itself; one that did not is ended.
  Reap(!answer.has_value());
  return answer;
}

void ChildAnswer::Reap(bool kill) {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  if (pid_ <= 0) return;
  if (kill) ::kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace kit
