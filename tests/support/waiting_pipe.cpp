#include "support/waiting_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace test_support {

namespace {

// Far longer than any read that does not wait takes, even under the
// sanitizers.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kRecheck = std::chrono::milliseconds(50);

}  // namespace

WaitingPipe::WaitingPipe(std::string path) : path_(std::move(path)) {
  made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  if (made_) watcher_ = std::thread([this] { Watch(); });
}

WaitingPipe::~WaitingPipe() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    done_ = true;
  }
  wake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

void WaitingPipe::Watch() {
  std::unique_lock<std::mutex> guard(lock_);
  if (wake_.wait_for(guard, kPatience, [this] { return done_; })) return;
  // A reader is waiting (or reading) exactly when the write end opens
  // without waiting; closing it again gives that reader the end of the file.
  do {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      released_ = true;
      ::close(fd);
    }
  } while (!wake_.wait_for(guard, kRecheck, [this] { return done_; }));
}

}  // namespace test_support
