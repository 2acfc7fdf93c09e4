// The play-history counters: an ordered map from a key text to a signed
// 64-bit count. A missing key counts as 0.
//
// The stored file keeps the keys in Shift-JIS (CP932) and in the order of
// those bytes, so the map is keyed by the CP932 bytes themselves: its order is
// the file's order ("総移動距離" before "総攻撃回数", which UTF-8 order would
// reverse) and a key read from the file is kept byte for byte, even one that
// is not valid CP932. The program names keys in UTF-8; every accessor taking
// a key converts it to CP932 first.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Keys with fixed roles.
inline constexpr const char* kLaunchCountKey = "ゲーム起動回数";
inline constexpr const char* kPlayTimeKey = "総プレイ時間";
inline constexpr const char* kDistanceKey = "総移動距離";

class PlayHistoryData {
 public:
  // Caps: most counters; the distance counter; the total play time (frames).
  static constexpr int64_t kCountCap = 999999999;
  static constexpr int64_t kDistanceCap = 9999999999;
  static constexpr int64_t kPlayTimeCap = 100000000000000000;

  // CP932 key bytes -> count, in byte order.
  using Entries = std::map<std::string, int64_t>;

  // count[key] = min(count[key] + n, cap), a missing key starting at 0, the
  // comparison signed. The sum saturates at the 64-bit limits (counts read
  // from a damaged file may be anywhere in range), so it never overflows;
  // for every sum in range the result is exactly the rule's.
  void AddCapped(std::string_view key, int64_t n, int64_t cap);
  // The count, 0 when the key is missing (the key is not added).
  int64_t Count(std::string_view key) const;
  // The count, adding the key with 0 when it is missing.
  int64_t CountAdding(std::string_view key);
  void Set(std::string_view key, int64_t count);

  // Entries by their CP932 key bytes, for the file and for iteration.
  const Entries& ByCp932Key() const { return entries_; }
  void SetByCp932Key(std::string cp932Key, int64_t count) {
    entries_[std::move(cp932Key)] = count;
  }

  // The map key of a UTF-8 key text. A text without a CP932 form (none of
  // the game's keys) is kept as its own bytes.
  static std::string ToStoredKey(std::string_view utf8Key);

 private:
  Entries entries_;
};
