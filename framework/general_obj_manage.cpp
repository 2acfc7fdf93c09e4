#include "framework/general_obj_manage.h"

#include <algorithm>

#include "framework/sort_by_layer.h"

namespace Vamt {

namespace {

constexpr size_t kReservedEntries = 128;

template <typename T>
void EraseFirst(std::vector<std::shared_ptr<T>>& entries, const T* object) {
  const auto it = std::find_if(entries.begin(), entries.end(),
                               [object](const std::shared_ptr<T>& e) { return e.get() == object; });
  if (it != entries.end()) entries.erase(it);
}

// One side of the merge.
template <typename T>
void MergeSide(std::vector<std::shared_ptr<T>>& list, std::vector<std::shared_ptr<T>>& pending,
               bool& sorted) {
  if (pending.empty()) return;
  if (sorted && list.size() >= pending.size()) {
    // Few join a long ordered list: each goes before the first entry of a
    // higher layer.
    for (std::shared_ptr<T>& entry : pending) {
      const int bucket = LayerBucket(LayerOf(*entry));
      const auto at = std::upper_bound(
          list.begin(), list.end(), bucket,
          [](int b, const std::shared_ptr<T>& e) { return b < LayerBucket(LayerOf(*e)); });
      list.insert(at, std::move(entry));
    }
  } else {
    for (std::shared_ptr<T>& entry : pending) list.push_back(std::move(entry));
    SortByLayer(list.begin(), list.end());
    sorted = true;
  }
  pending.clear();
}

}  // namespace

GeneralObjManage::GeneralObjManage() {
  drawList_.reserve(kReservedEntries);
  updateList_.reserve(kReservedEntries);
}

GeneralObjManage::~GeneralObjManage() {
  drawList_.clear();
  pendingDraw_.clear();
  updateList_.clear();
  pendingUpdate_.clear();
  removeQueue_.clear();
}

void GeneralObjManage::Add(const std::shared_ptr<GeneralObj>& object) {
  pendingDraw_.push_back(object);
  AddProcObj(object);
}

void GeneralObjManage::AddProcObj(std::shared_ptr<ProcObj> object) {
  pendingUpdate_.push_back(std::move(object));
}

void GeneralObjManage::Remove(std::shared_ptr<GeneralObj> object) {
  removeQueue_.push_back(std::move(object));
}

void GeneralObjManage::Update() {
  // Removals, oldest request first. Taken out of the queue before the
  // object's last share may go, so a destructor that asks for another
  // removal finds the queue in order.
  while (!removeQueue_.empty()) {
    std::shared_ptr<GeneralObj> object = std::move(removeQueue_.front());
    removeQueue_.erase(removeQueue_.begin());
    const DrawObj* drawSide = object.get();
    const ProcObj* procSide = object.get();
    EraseFirst(drawList_, drawSide);
    EraseFirst(pendingDraw_, drawSide);
    EraseFirst(updateList_, procSide);
    EraseFirst(pendingUpdate_, procSide);
  }

  // The list does not change here: additions wait in the pending lists and
  // removals in the queue.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    ProcObj& object = *updateList_[i];
    object.SetAlive(object.Update());
  }

  MergePending();
}

void GeneralObjManage::MergePending() {
  MergeSide(drawList_, pendingDraw_, drawSorted_);
  MergeSide(updateList_, pendingUpdate_, updateSorted_);
}

void GeneralObjManage::Draw() {
  for (size_t i = 0; i < drawList_.size(); ++i) drawList_[i]->Draw();
}

}  // namespace Vamt
