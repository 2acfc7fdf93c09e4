// The base of every scene. A scene runs one frame per Update; to hand over it
// creates its successor inside Update, stores it with SetNext and returns
// false. The frame loop then takes the successor with TakeNext.
#pragma once

#include <memory>

namespace Vamt {

class VamtScene {
 public:
  VamtScene() = default;
  VamtScene(const VamtScene&) = delete;
  VamtScene& operator=(const VamtScene&) = delete;
  // Deletes a successor that was stored but never taken.
  virtual ~VamtScene() = default;

  // One frame: input, logic and all drawing. true = stay, false = leave.
  virtual bool Update() = 0;
  // Called when the scene becomes the running scene through TakeNext.
  virtual void OnEnter() {}
  // Called on the running scene when it hands over.
  virtual void OnLeave() {}

  // Calls OnLeave on this scene, then OnEnter on the successor (while every
  // object of this scene still exists), and hands the successor out (null
  // when there is none).
  std::unique_ptr<VamtScene> TakeNext();

 protected:
  // Stores the successor, replacing (and deleting) one stored earlier.
  void SetNext(std::unique_ptr<VamtScene> next) { next_ = std::move(next); }
  bool HasNext() const { return next_ != nullptr; }

 private:
  std::unique_ptr<VamtScene> next_;
};

}  // namespace Vamt
