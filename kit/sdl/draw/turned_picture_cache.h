// Turned pictures for SDL's software renderer. For a turned draw, that
// renderer crops and scales the picture, turns it into a new surface and
// blits that with the picture's blending and modulation, every time. For
// alpha and additive blending the turned picture depends only on the
// picture's pixels and the draw's source rectangle, whole-pixel size, angle,
// centre, flip and scale mode. This turns it to the same pixels (with SDL's
// own scaling, and the kit's turn of kit/sdl/draw/picture_turn.h) without the
// renderer's surfaces, and keeps it for a draw seen a second time; the caller
// blits it unscaled as the renderer would have blitted its own, so the pixels
// are the same. Draws that change every frame (a new angle each time) are
// turned afresh into scratch room that is kept between draws; of one that
// the screen shows only part of, only that part is turned, row by row only
// where the picture can land.
//
// A draw that is scaled but not turned SDL scales into a new surface and
// blits that, every time, too; here it is scaled into room kept for the
// next draws of that size, with SDL's own scaling. Of a draw the screen
// shows only part of, at a size not drawn just before (a picture that grows
// every frame), only that part is scaled (kit/sdl/draw/linear_stretch.h), a band
// of rows at a time.
//
// A part gives the pixels the whole would give there: SDL makes each pixel
// of a turned or scaled picture from its own place alone.
//
// Pictures are known by an identity of the caller's: Forget() it before the
// picture's pixels go.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/sdl/draw/hash_index.h"
#include "kit/sdl/draw/linear_stretch.h"
#include "kit/sdl/draw/picture_turn.h"
#include "kit/sdl/draw/shown_spans.h"

namespace kit {

class TurnedPictureCache {
 public:
  // A picture as the kit keeps it: ARGB8888 pixels, and what it is known by.
  struct Picture {
    const void* id = nullptr;
    SDL_Surface* pixels = nullptr;
  };
  // A turned picture to blit unscaled: `w` x `h` pixels, `pitch` bytes from
  // row to row, landing with its top-left corner at (`x`, `y`), and for a
  // kept one where each row shows anything. Pixels not kept last until the
  // next call of Turn.
  struct Turned {
    const uint32_t* pixels = nullptr;
    const ShownSpan* spans = nullptr;
    int w = 0, h = 0, pitch = 0;
    int x = 0, y = 0;
    bool kept = false;
    // Made in bands of rows: `pixels` holds the first band (`h` rows), and
    // NextBand gives the rest.
    bool banded = false;
  };

  // At most `maxEntries` kept pictures of at most `maxBytes` pixels' bytes
  // in all; the one drawn longest ago goes first, but none drawn in this
  // frame or the one before: when more draws repeat than fit, a new one is
  // turned afresh rather than pushing out one that is still in use.
  explicit TurnedPictureCache(size_t maxEntries = kDefaultEntries,
                              size_t maxBytes = kDefaultBytes);
  ~TurnedPictureCache();
  TurnedPictureCache(const TurnedPictureCache&) = delete;
  TurnedPictureCache& operator=(const TurnedPictureCache&) = delete;

  // Off drops every kept picture and turns nothing (on by default).
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // The turned picture that SDL_RenderCopyExF(renderer, texture, src, &dst,
  // degrees, nullptr, flip) blits on the software renderer, for a texture of
  // `picture`'s pixels with `scaleMode`, drawn with alpha or additive
  // blending. False when the draw is left to the caller: the cache is off,
  // SDL would not turn it, the running SDL is not one whose pixels the
  // kit's turn gives (kit/sdl/draw/linked_sdl.h), or the draw is too large.
  // Of a draw that `screen` shows only part of, not drawn just before (at
  // an angle that changes every frame) or too large to keep, only that part
  // is turned, with the spans of its rows.
  bool Turn(const Picture& picture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
            SDL_RendererFlip flip, SDL_ScaleMode scaleMode, const SDL_Rect& screen,
            Turned* turned);

  // The same for a draw SDL does not turn (unflipped, at a whole number of
  // turns) but scales: the scaled picture SDL_RenderCopyExF blits on the
  // software renderer, smoothly scaled (it scales another way with nearest
  // pixels, and such draws are left to the caller), or of a draw that
  // `screen` shows only part of, that part of it alone. Its pixels last until
  // the next call of Turn or Scale. False when the draw is left to the
  // caller: also one SDL copies unscaled.
  // A part is scaled in bands of rows, each to be blitted before the next
  // is made, so that the rows go from the scaling to the screen in the
  // processor's cache.
  bool Scale(const Picture& picture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
             SDL_RendererFlip flip, SDL_ScaleMode scaleMode, const SDL_Rect& screen,
             Turned* scaled);
  // After a banded Scale: the next band of rows (at most kBandRows) of the
  // part being scaled into *band, in room that the next band takes over;
  // false once every row is made or when one cannot be.
  bool NextBand(Turned* band);

  // Called once a frame (when it is shown).
  void NextFrame() { ++frame_; }

  // Drops the turned pictures of the picture known as `id`.
  void Forget(const void* id);
  // Drops every kept picture.
  void Clear();

  size_t Entries() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }

  static constexpr size_t kDefaultEntries = 512;
  static constexpr size_t kDefaultBytes = size_t{48} << 20;

 private:
  // What the turned picture is made from.
  struct Key {
    const void* picture = nullptr;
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
    std::vector<uint32_t> turned;
    std::vector<ShownSpan> spans;  // of the turned picture's rows
    SDL_Rect offset{};       // where it lands, from the draw's whole-pixel corner
    size_t bytes = 0;        // the room its pixels hold
    uint64_t lastUse = 0;    // the draw count when it was last drawn
    uint64_t lastFrame = 0;  // the frame it was last drawn in
  };

  static uint64_t HashOf(const Key& key);
  // The checks and the key's fields (picture, source rectangle, whole-pixel
  // size, scale mode) that a turned and a scaled draw share; false when the
  // draw is left to the caller.
  bool KeyOfDraw(const Picture& picture, const SDL_Rect* src, const SDL_FRect& dst,
                 double degrees, SDL_ScaleMode scaleMode, Key* key) const;
  // The index of the entry for `hash`, or -1.
  int Find(uint64_t hash) const;
  // Whether `hash` was asked for in this frame or the one before;
  // remembers it either way. A draw met again only frames later (the same
  // angle of a spinning picture in another run) is not one that repeats.
  bool SeenBefore(uint64_t hash);
  // A turn about to be made: the source turned (scaled first where the draw
  // scales it) and the turn (its box, angle, centre, mirroring and mixing).
  struct Turning {
    picture_turn::PixelGrid source;
    picture_turn::TurnPlan plan;
  };
  // The turn `key` says; false when it cannot be made.
  bool PrepareTurn(const Picture& picture, const Key& key, Turning* turning);
  // Turns the whole box into scratch_.
  void TurnWhole(const Turning& turning);
  // Turns only the part `part` of the box (inside `screen`) into
  // shownPart_ and its spans into shownSpans_; false when it cannot.
  bool TurnPart(const Turning& turning, const SDL_Rect& part, const SDL_Rect& screen);
  // Makes room for a part of a picture that `screen` shows.
  void RoomForShownPart(const SDL_Rect& screen);
  // Keeps the turned picture in scratch_ for `key`, last in entries_;
  // false when there is no room for it.
  bool Keep(const Key& key, uint64_t hash, const SDL_Rect& box);
  // Drops the entry, keeping its room for a later one where there is room
  // to spare.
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
  // Dropped entries whose pixels' room the next kept pictures use, so that a
  // full cache that keeps one draw for another allocates nothing.
  static constexpr size_t kSpareEntries = 8;
  std::vector<Entry> spare_;
  size_t spareBytes_ = 0;
  // Entry index by hash.
  HashIndex index_;
  // The hashes of keys lately asked for, two to a pair of slots (the one
  // asked for last first): a draw whose hash is in its pair was seen before,
  // so that two draws that share a pair and take turns are both seen.
  static constexpr size_t kSeenSlots = 1024;
  struct Sighting {
    uint64_t hash = 0;   // zero: an empty slot
    uint64_t frame = 0;  // the frame it was last asked for in
  };
  std::array<Sighting, kSeenSlots> seen_{};
  // Scratch of RoomFor, set aside once: a draw that a full cache turns
  // afresh is asked about every frame, and allocates nothing.
  std::vector<size_t> byAge_;
  std::vector<size_t> victims_;
  // Sources scaled before they are turned, kept for the next draws of the
  // same size: a picture drawn at a few sizes at new angles every frame (a
  // snow flake) is scaled once. The one used longest ago makes room.
  struct Scaled {
    const void* picture = nullptr;
    SDL_Rect src{};
    int w = 0, h = 0;
    int scaleMode = 0;
    SDL_Surface* pixels = nullptr;  // at least w x h; the draw is top-left
    uint64_t lastUse = 0;
  };
  static constexpr size_t kScaledSlots = 16;
  // Sources of more pixels than this share one slot of their own, so that
  // the slots hold a few megabytes at most.
  static constexpr int kMostSlotPixels = 256 * 256;
  // The source `key` scales, scaled; nullptr when it cannot be made.
  const Scaled* ScaledSource(const Picture& picture, const Key& key);
  // Whether `slot` holds the source `key` scales, scaled.
  static bool Holds(const Scaled& slot, const Key& key);
  // The slot that holds it, or nullptr.
  Scaled* HeldScaled(const Key& key);
  static constexpr int kBandRows = 16;
  void ForgetScaled(const void* picture);
  std::array<Scaled, kScaledSlots> scaled_{};
  Scaled largeScaled_;
  // Room for a turned picture that is not kept; it grows to the largest draw
  // and stays.
  std::vector<uint32_t> scratch_;
  // The part of a scaled or turned picture the screen shows, with the spans
  // of a turned one's rows, in room that grows to the largest and stays.
  LinearStretch stretch_;
  // The part being scaled in bands: what from, and the rows still to make.
  struct Banding {
    SDL_Surface* pixels = nullptr;
    Key key;
    SDL_Rect part{};  // in the scaled picture
    SDL_Point at{};   // where the part lands
    int nextRow = 0;
  };
  Banding banding_;
  std::vector<uint32_t> shownPart_;
  std::vector<ShownSpan> shownSpans_;
};

}  // namespace kit
