// The three kinds of per-frame objects: a ProcObj is updated every frame, a
// DrawObj is drawn every frame, and a GeneralObj, the base of every visible
// game object, is both. Each carries its layer numbers (lower first).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/draw_control.h"

class Mediator;

namespace Vamt {

class ProcObj {
 public:
  explicit ProcObj(int updateLayer) : updateLayer_(updateLayer) {}
  virtual ~ProcObj() = default;
  ProcObj(const ProcObj&) = delete;
  ProcObj& operator=(const ProcObj&) = delete;

  // One frame of the object's own processing; false once it has finished.
  virtual bool Update() = 0;

  int UpdateLayer() const { return updateLayer_; }
  // The result of the last Update (true before the first).
  bool IsAlive() const { return alive_; }
  void SetAlive(bool alive) {
    if (alive_ && !alive) {
      ++deaths_;
      if (deathTally_) ++*deathTally_;
    }
    alive_ = alive;
  }
  // How many times any object's alive flag has gone from true to false;
  // a manager that has seen no new death has nothing to drop.
  static uint64_t DeathCount() { return deaths_; }
  // A count that this object's deaths also add to: its manager's own, so
  // that the manager of thousands of enemies is not walked for every ship
  // that leaves. Null when no manager keeps one.
  uint64_t* DeathTally() const { return deathTally_; }
  void SetDeathTally(uint64_t* tally) { deathTally_ = tally; }
  const std::weak_ptr<Mediator>& GetMediator() const { return mediator_; }
  void SetMediator(std::weak_ptr<Mediator> mediator) {
    mediator_ = std::move(mediator);
    mediatorPointer_ = mediator_.lock().get();
  }
  // The mediator while it lives, else nullptr, without taking a share of it:
  // for the paths that thousands of objects run every frame. The game runs
  // on one thread, so the mediator cannot go between the test and the use.
  Mediator* LiveMediator() const { return mediator_.expired() ? nullptr : mediatorPointer_; }

 private:
  const int updateLayer_;
  std::weak_ptr<Mediator> mediator_;
  Mediator* mediatorPointer_ = nullptr;
  uint64_t* deathTally_ = nullptr;
  bool alive_ = true;
  static inline uint64_t deaths_ = 0;
};

class DrawObj {
 public:
  // Takes the drawer of its layer; a layer outside 0..15 has none.
  explicit DrawObj(int drawLayer)
      : drawer_(DrawControlRegistry::Instance().GetDrawControl(drawLayer)),
        drawLayer_(drawLayer) {}
  virtual ~DrawObj() = default;
  DrawObj(const DrawObj&) = delete;
  DrawObj& operator=(const DrawObj&) = delete;

  virtual void Draw() = 0;

  int DrawLayer() const { return drawLayer_; }
  // The drawer of the object's layer (nullptr outside 0..15).
  const std::shared_ptr<DrawControl>& Drawer() const { return drawer_; }

 private:
  std::shared_ptr<DrawControl> drawer_;
  const int drawLayer_;
};

// Made as a shared object. A share of its ProcObj part (as the registry and
// the managers keep) owns the whole object.
class GeneralObj : public DrawObj, public ProcObj {
 public:
  GeneralObj(int drawLayer, int updateLayer) : DrawObj(drawLayer), ProcObj(updateLayer) {}
};

// The layer each side of the registry sorts by.
inline int LayerOf(const DrawObj& object) { return object.DrawLayer(); }
inline int LayerOf(const ProcObj& object) { return object.UpdateLayer(); }

}  // namespace Vamt
