// RecordMask: the record files store every field XOR-masked with a fixed mask
// word. The values are this game's own; a file is readable only with the same
// values, so they must never change.
#pragma once

#include <cstdint>

namespace RecordMask {

// Replay file: version, date-time fields, entry counts, hero time limit.
inline constexpr uint32_t kHeaderMask = 0x6D2B79F5u;
// Replay file: the record's score, mode and level (its name bytes with the
// low byte), the seed, every log entry's value.
inline constexpr uint32_t kDataMask = 0x9E3779B9u;
// Replay file: every log entry's button byte (low byte only).
inline constexpr uint32_t kButtonMask = 0x000000A5u;
// Score file: each record's score, mode and level (name bytes: low byte).
inline constexpr uint32_t kScoreMask = 0x7F4A7C15u;
// Play-history file: every byte of the 32-byte key field.
inline constexpr uint8_t kHistoryKeyMask = 0x5Cu;
// Play-history file: every count.
inline constexpr uint64_t kHistoryCountMask = 0xC2B2AE3D27D4EB4Full;

}  // namespace RecordMask
