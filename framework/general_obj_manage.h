// A scene's object registry: it runs the Update of every processing object in
// update-layer order and the Draw of every drawing object in draw-layer
// order. Objects join at the end of an update pass (or at an explicit
// MergePending) and leave at the start of the next one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/general_obj.h"

namespace Vamt {

class GeneralObjManage {
 public:
  GeneralObjManage();
  ~GeneralObjManage();
  GeneralObjManage(const GeneralObjManage&) = delete;
  GeneralObjManage& operator=(const GeneralObjManage&) = delete;

  // Registers an object on both sides; it joins at the next merge. Adding the
  // same object twice registers it twice.
  void Add(const std::shared_ptr<GeneralObj>& object);
  // Registers a processing-only object (a manager).
  void AddProcObj(std::shared_ptr<ProcObj> object);
  // Asks for an object's removal; it is taken out at the start of the next
  // Update (one registration from each side per request).
  void Remove(std::shared_ptr<GeneralObj> object);

  // One frame: the queued removals in request order, then every Update in
  // ascending update layer (its result becomes the object's alive flag),
  // then MergePending.
  void Update();
  // Moves the objects added since the last merge into the ordered lists:
  // after every entry of a lower or equal layer, in the order of addition.
  void MergePending();
  // Draws every drawing object in ascending draw layer.
  void Draw();

  // Calls visit(const ProcObj&) for every processing object in update
  // order (managers included, pending ones not); for tools that trace a run.
  template <typename Visit>
  void ForEachUpdated(Visit visit) const {
    for (const auto& object : updateList_) visit(static_cast<const ProcObj&>(*object));
  }

 private:
  std::vector<std::shared_ptr<DrawObj>> drawList_;
  std::vector<std::shared_ptr<DrawObj>> pendingDraw_;
  std::vector<std::shared_ptr<ProcObj>> updateList_;
  std::vector<std::shared_ptr<ProcObj>> pendingUpdate_;
  std::vector<std::shared_ptr<GeneralObj>> removeQueue_;
  // The batch of removals being carried out, and its objects on each side.
  std::vector<std::shared_ptr<GeneralObj>> removing_;
  std::vector<std::pair<const DrawObj*, int>> drawKeys_;
  std::vector<std::pair<const ProcObj*, int>> procKeys_;
  bool drawSorted_ = false;
  bool updateSorted_ = false;
};

}  // namespace Vamt
