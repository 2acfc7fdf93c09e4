// The stable linear-time sort of the registry's lists by layer.
#pragma once

#include <array>
#include <cassert>
#include <iterator>
#include <utility>
#include <vector>

namespace Vamt {

// Layers 0 to 16 each have a bucket of their own.
constexpr int kLayerBuckets = 17;

// The bucket of a layer. Layers are 0..15 in the game; one outside 0..16 is
// a programming error (asserted in debug builds) and, in a release build,
// sorts with the nearest end instead of writing outside the buckets.
inline int LayerBucket(int layer) {
  assert(layer >= 0 && layer < kLayerBuckets && "layer outside 0..16");
  if (layer < 0) return 0;
  if (layer >= kLayerBuckets) return kLayerBuckets - 1;
  return layer;
}

// Sorts a range of shared entries (pointers to objects that LayerOf takes) by
// layer: stable, so entries of one layer keep their order.
template <typename It>
void SortByLayer(It first, It last) {
  using Entry = typename std::iterator_traits<It>::value_type;
  std::array<std::vector<Entry>, kLayerBuckets> buckets;
  for (It it = first; it != last; ++it) {
    buckets[static_cast<size_t>(LayerBucket(LayerOf(**it)))].push_back(std::move(*it));
  }
  for (std::vector<Entry>& bucket : buckets) {
    for (Entry& entry : bucket) *first++ = std::move(entry);
  }
}

}  // namespace Vamt
