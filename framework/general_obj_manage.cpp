#include "framework/general_obj_manage.h"

#include <algorithm>

#include "framework/sort_by_layer.h"

namespace Vamt {

namespace {

constexpr size_t kReservedEntries = 128;

// A long run keeps thousands of objects (the Formula mode's enemies gather),
// of mixed classes in no order, so each visit's virtual call is mispredicted
// and costs as long as the object's first line takes to come: the first two
// lines of an object a few places ahead are asked for early. Measured with
// the enemy crowd benchmark: nearer or farther, or more lines, is slower.
constexpr size_t kPrefetchAhead = 4;
constexpr int kPrefetchLines = 2;

// Always inlined: the compiler finds a function whose only effects are
// prefetches to have none, and drops its calls.
template <typename T>
[[gnu::always_inline]] inline void PrefetchAhead(const std::vector<std::shared_ptr<T>>& list,
                                                 size_t i) {
  if (i + kPrefetchAhead >= list.size()) return;
  const char* object = reinterpret_cast<const char*>(list[i + kPrefetchAhead].get());
  for (int line = 0; line < kPrefetchLines; ++line) __builtin_prefetch(object + 64 * line);
}

// Takes out of `entries`, for each key, as many of its first entries as the
// key counts; `keys` is sorted by object and its counts are used up.
template <typename T>
void EraseCounted(std::vector<std::shared_ptr<T>>& entries,
                  std::vector<std::pair<const T*, int>>& keys) {
  if (keys.empty()) return;
  const auto gone = [&keys](const std::shared_ptr<T>& e) {
    const auto key = std::lower_bound(
        keys.begin(), keys.end(), e.get(),
        [](const std::pair<const T*, int>& k, const T* object) { return k.first < object; });
    if (key == keys.end() || key->first != e.get() || key->second == 0) return false;
    --key->second;
    return true;
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
}

// The objects of a batch of removal requests, each with its number of
// requests, sorted by object.
template <typename T>
void CountRequests(const std::vector<std::shared_ptr<GeneralObj>>& requests,
                   std::vector<std::pair<const T*, int>>& keys) {
  keys.clear();
  for (const auto& object : requests) keys.emplace_back(static_cast<const T*>(object.get()), 1);
  std::sort(keys.begin(), keys.end());
  size_t kept = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (kept > 0 && keys[kept - 1].first == keys[i].first) {
      ++keys[kept - 1].second;
    } else {
      keys[kept++] = keys[i];
    }
  }
  keys.resize(kept);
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
  removing_.clear();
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
  // Removals: each request takes out the first remaining registration of
  // its object from each side, in one pass over each list for all of them.
  // The batch leaves the queue before the objects' last shares go (oldest
  // request first), so a destructor that asks for another removal starts
  // the next batch.
  while (!removeQueue_.empty()) {
    removing_.swap(removeQueue_);
    CountRequests(removing_, drawKeys_);
    EraseCounted(drawList_, drawKeys_);
    CountRequests(removing_, drawKeys_);
    EraseCounted(pendingDraw_, drawKeys_);
    CountRequests(removing_, procKeys_);
    EraseCounted(updateList_, procKeys_);
    CountRequests(removing_, procKeys_);
    EraseCounted(pendingUpdate_, procKeys_);
    for (auto& object : removing_) object.reset();
    removing_.clear();
  }

  // The list does not change here: additions wait in the pending lists and
  // removals in the queue.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    PrefetchAhead(updateList_, i);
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
  for (size_t i = 0; i < drawList_.size(); ++i) {
    PrefetchAhead(drawList_, i);
    drawList_[i]->Draw();
  }
}

}  // namespace Vamt
