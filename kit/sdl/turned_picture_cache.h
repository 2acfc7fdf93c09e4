// Turned pictures kept between frames for SDL's software renderer. For a
// turned draw, that renderer crops and scales the picture, turns it into a
// new surface and blits that with the picture's blending and modulation,
// every time. For alpha and additive blending the turned surface depends
// only on the picture's pixels and the draw's source rectangle, whole-pixel
// size, angle, centre, flip and scale mode; this cache builds it once (with
// SDL's own rotation, kit/sdl/sdl_rotation.h) for a draw seen a second time,
// and from then on blits the kept copy the way the renderer would have
// blitted its own, so the pixels are the same. Draws that change every frame
// (a new angle each time) are left to SDL and cost only a lookup.
//
// Pictures are known by their texture: Forget() a texture before it is
// destroyed, and Clear() before the renderer is.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kit {

class TurnedPictureCache {
 public:
  // At most `maxEntries` kept pictures of at most `maxBytes` pixels' bytes
  // in all; the one drawn longest ago goes first, but none drawn in this
  // frame or the one before: when more draws repeat than fit, a new one is
  // left to SDL rather than pushing out one that is still in use.
  explicit TurnedPictureCache(size_t maxEntries = kDefaultEntries,
                              size_t maxBytes = kDefaultBytes);
  ~TurnedPictureCache();
  TurnedPictureCache(const TurnedPictureCache&) = delete;
  TurnedPictureCache& operator=(const TurnedPictureCache&) = delete;

  // Off drops every kept picture and draws nothing (on by default).
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // Draws what SDL_RenderCopyExF(renderer, picture, src, &dst, degrees,
  // nullptr, flip) would draw on the software renderer, from a kept turned
  // picture, and sets *result as SDL_RenderCopyExF's result. False when the
  // draw is left to the caller: the cache is off, the picture's blending is
  // neither alpha nor additive, SDL would not turn it, the draw was not seen
  // before, or the turned picture could not be made.
  bool Draw(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect* src,
            const SDL_FRect& dst, double degrees, SDL_RendererFlip flip, int* result);

  // Called once a frame (when it is shown).
  void NextFrame() { ++frame_; }

  // Drops the turned pictures of `picture`.
  void Forget(const SDL_Texture* picture);
  // Drops every kept picture.
  void Clear();

  size_t Entries() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }

  static constexpr size_t kDefaultEntries = 512;
  static constexpr size_t kDefaultBytes = size_t{48} << 20;

 private:
  // What the turned picture is made from.
  struct Key {
    const SDL_Texture* picture = nullptr;
    SDL_Rect src{};          // the source rectangle, inside the picture
    int w = 0, h = 0;        // the whole-pixel size it is scaled to
    uint32_t centreX = 0;    // the float centre's bits
    uint32_t centreY = 0;
    uint64_t degrees = 0;    // the angle's bits
    int flip = 0;
    int scaleMode = 0;
    bool operator==(const Key& other) const;
  };
  struct Entry {
    Key key;
    uint64_t hash = 0;
    SDL_Texture* turned = nullptr;
    SDL_Rect offset{};       // where it lands, from the draw's whole-pixel corner
    size_t bytes = 0;
    uint64_t lastUse = 0;    // the draw count when it was last drawn
    uint64_t lastFrame = 0;  // the frame it was last drawn in
  };

  static uint64_t HashOf(const Key& key);
  // The index of the entry for `hash`, or -1.
  int Find(uint64_t hash) const;
  // Whether `hash` was asked for before; remembers it either way.
  bool SeenBefore(uint64_t hash);
  // Makes the turned picture for `key`; false when it cannot be made.
  bool Build(SDL_Renderer* renderer, SDL_Texture* picture, const Key& key, uint64_t hash);
  void Remove(size_t index);
  // Finds in victims_ the entries drawn longest ago whose dropping makes
  // room for `bytes` more; false when that would drop one drawn lately.
  bool RoomFor(size_t bytes);

  bool enabled_ = true;
  size_t maxEntries_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  uint64_t frame_ = 2;
  std::vector<Entry> entries_;
  // Entry index by hash.
  std::unordered_map<uint64_t, uint32_t> index_;
  // The hashes of keys lately asked for, two to a pair of slots (the one
  // asked for last first): a draw whose hash is in its pair was seen before,
  // so that two draws that share a pair and take turns are both seen.
  static constexpr size_t kSeenSlots = 1024;
  std::array<uint64_t, kSeenSlots> seen_{};
  // Scratch of RoomFor, set aside once: a draw that a full cache leaves to
  // SDL is asked about every frame, and allocates nothing.
  std::vector<size_t> byAge_;
  std::vector<size_t> victims_;
};

}  // namespace kit
