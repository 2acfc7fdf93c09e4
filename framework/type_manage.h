// The manager of one kind of game object: it keeps the live objects of its
// kind in the order they were added, hands each the run's mediator and
// registers it with the scene's registry, and, updated after every object
// (update layer 5), drops the objects that have finished.
#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/general_obj.h"
#include "framework/general_obj_manage.h"
#include "framework/layers.h"

namespace Vamt {

template <typename T>
class TypeManage : public ProcObj {
  static_assert(std::is_base_of_v<GeneralObj, T>);

 public:
  static constexpr int kUpdateLayer = layer::kManageUpdate;
  // A list, so that positions stay valid while objects are added or erased
  // during a walk.
  using List = std::list<std::shared_ptr<T>>;

  explicit TypeManage(const std::shared_ptr<GeneralObjManage>& registry)
      : ProcObj(kUpdateLayer), registry_(registry) {}

  ~TypeManage() override {
    for (const auto& object : objects_) ForgetTally(*object);
  }

  // Erases every object whose alive flag is false, in list order. A manager
  // is never removed. The walk is skipped when none of its objects has died
  // and none joined dead since the last one.
  bool Update() override {
    const bool died = sharesObjects_ ? ProcObj::DeathCount() != seenDeaths_ : tally_ != seenTally_;
    if (!joinedDead_ && !died) return true;
    joinedDead_ = false;
    seenDeaths_ = ProcObj::DeathCount();
    seenTally_ = tally_;
    for (auto it = objects_.begin(); it != objects_.end();) {
      if ((*it)->IsAlive()) {
        ++it;
      } else {
        it = Erase(it);
      }
    }
    return true;
  }

  // Takes an object over (a null one is ignored).
  virtual void Add(std::shared_ptr<T> object) {
    if (object) Push(std::move(object));
  }

  // The live objects themselves, not a copy.
  virtual List& GetList() { return objects_; }

  // Gives the object the manager's mediator, appends it and registers it.
  void Push(std::shared_ptr<T> object) {
    object->SetMediator(GetMediator());
    if (!object->IsAlive()) joinedDead_ = true;
    // An object that another manager already counts is followed through
    // every object's deaths instead.
    if (!object->DeathTally()) {
      object->SetDeathTally(&tally_);
    } else if (object->DeathTally() != &tally_) {
      sharesObjects_ = true;
      seenDeaths_ = ProcObj::DeathCount();
      joinedDead_ = true;
    }
    objects_.push_back(object);
    Joined(std::prev(objects_.end()));
    if (auto registry = registry_.lock()) registry->Add(object);
  }

  // Queues the object's removal from the registry and takes it out of the
  // list; returns the position after it.
  typename List::iterator Erase(typename List::iterator position) {
    if (auto registry = registry_.lock()) registry->Remove(*position);
    Leaving(position);
    ForgetTally(**position);
    return objects_.erase(position);
  }

 protected:
  // Told of an object just appended, and of one about to be taken out, for
  // managers that keep an index of some of their objects.
  virtual void Joined(typename List::iterator) {}
  virtual void Leaving(typename List::iterator) {}

 private:
  // An object leaving the manager, or outliving it, stops adding to its count.
  void ForgetTally(T& object) {
    if (object.DeathTally() == &tally_) object.SetDeathTally(nullptr);
  }

  List objects_;
  std::weak_ptr<GeneralObjManage> registry_;
  // Deaths of the objects that this manager counts, and how many it has seen.
  uint64_t tally_ = 0;
  uint64_t seenTally_ = 0;
  // Set once an object counted by another manager joins: from then on every
  // object's death is a reason to walk.
  bool sharesObjects_ = false;
  uint64_t seenDeaths_ = 0;
  bool joinedDead_ = false;
};

// Makes a manager, registers it on the processing side of the registry and
// gives it the run's mediator, in this order.
template <typename Manage, typename... Args>
std::shared_ptr<Manage> MakeManage(const std::shared_ptr<GeneralObjManage>& registry,
                                   std::weak_ptr<Mediator> mediator, Args&&... args) {
  auto manage = std::make_shared<Manage>(registry, std::forward<Args>(args)...);
  registry->AddProcObj(manage);
  manage->SetMediator(std::move(mediator));
  return manage;
}

}  // namespace Vamt
