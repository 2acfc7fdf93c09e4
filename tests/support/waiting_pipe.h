// A named pipe that a test puts where the game reads a file. Opening a pipe
// to read it waits until something opens its other end; should the game do
// that, the pipe's other end is opened after a few seconds, so that the game
// goes on and the test can fail instead of hanging.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class WaitingPipe {
 public:
  // Makes the pipe at `path` (its folder must exist).
  explicit WaitingPipe(std::string path);
  ~WaitingPipe();
  WaitingPipe(const WaitingPipe&) = delete;
  WaitingPipe& operator=(const WaitingPipe&) = delete;

  bool Made() const { return made_; }
  // Whether something was found waiting on the pipe and let go.
  bool Released() const { return released_; }

 private:
  void Watch();

  std::string path_;
  bool made_ = false;
  std::atomic<bool> released_{false};
  std::mutex lock_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace test_support
