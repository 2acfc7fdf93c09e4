/*
 * Keeps the history counters keyed by CP932 bytes: each accessor maps its UTF-8 key through
 * StoredKeyOf's static cache, then reads or writes entries_.
 */
#include "game/state/play_history_data.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "game/state/cp932_text.h"

std::string PlayHistoryData::ToStoredKey(std::string_view utf8Key) {
  std::optional<std::string> cp932 = Utf8ToCp932(utf8Key);
  return cp932 ? std::move(*cp932) : std::string(utf8Key);
}

namespace {

struct KeyHash {
  using is_transparent = void;
  // With is_transparent here and std::equal_to<> in the map, find takes a string_view without
  // building a std::string.
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The stored form of a key text, converted once: counters are raised every
// frame of a run, and a lookup here allocates nothing.
const std::string& StoredKeyOf(std::string_view utf8Key) {
  static std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> cache;
  auto it = cache.find(utf8Key);
  if (it == cache.end()) {
    // Entries are only ever added to the cache, never removed.
    it = cache.emplace(std::string(utf8Key), PlayHistoryData::ToStoredKey(utf8Key)).first;
  }
  return it->second;
}

}  // namespace

void PlayHistoryData::AddCapped(std::string_view key, int64_t n, int64_t cap) {
  int64_t& count = entries_[StoredKeyOf(key)];
  int64_t sum;
  // Example: with count at the int64 maximum minus 1 and n = 5 the addition overflows, so sum
  // saturates at the maximum and the next line stores cap.
  if (__builtin_add_overflow(count, n, &sum)) {
    sum = n > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  count = std::min(sum, cap);
}

int64_t PlayHistoryData::Count(std::string_view key) const {
  auto it = entries_.find(StoredKeyOf(key));
  return it == entries_.end() ? 0 : it->second;
}

int64_t PlayHistoryData::CountAdding(std::string_view key) {
  return entries_[StoredKeyOf(key)];
}

void PlayHistoryData::Set(std::string_view key, int64_t count) {
  entries_[StoredKeyOf(key)] = count;
}
