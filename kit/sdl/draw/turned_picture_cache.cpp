// Turned pictures for SDL's software renderer: the lookup, the turn (the
// same steps the software renderer takes for a turned draw) and the keeping.
#include "kit/sdl/draw/turned_picture_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "kit/sdl/draw/linked_sdl.h"
#include "kit/sdl/draw/picture_turn.h"

namespace kit {

namespace {

// Beyond these the renderer's own conversions to int would overflow; such
// draws are left to it.
constexpr double kMostDegrees = 1e9;
constexpr float kMostCoordinate = 1e9f;
// The widest or tallest draw kept, in whole pixels.
constexpr int kMostSide = 8192;

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDull;
}

bool Finite(float value) { return std::isfinite(value) && std::fabs(value) < kMostCoordinate; }


}  // namespace

bool TurnedPictureCache::Key::operator==(const Key& other) const {
  return picture == other.picture && src.x == other.src.x && src.y == other.src.y &&
         src.w == other.src.w && src.h == other.src.h && w == other.w && h == other.h &&
         centreX == other.centreX && centreY == other.centreY && degrees == other.degrees &&
         flip == other.flip && scaleMode == other.scaleMode;
}

TurnedPictureCache::TurnedPictureCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(std::max<size_t>(maxEntries, 1)), maxBytes_(maxBytes), index_(maxEntries_) {
  entries_.reserve(maxEntries_);
  spare_.reserve(kSpareEntries);
  byAge_.reserve(maxEntries_);
  victims_.reserve(maxEntries_);
}

TurnedPictureCache::~TurnedPictureCache() {
  for (Scaled& slot : scaled_) SDL_FreeSurface(slot.pixels);
  SDL_FreeSurface(largeScaled_.pixels);
}

void TurnedPictureCache::SetEnabled(bool on) {
  if (!on) Clear();
  enabled_ = on;
}

uint64_t TurnedPictureCache::HashOf(const Key& key) {
  uint64_t hash = reinterpret_cast<uintptr_t>(key.picture);
  for (const uint64_t value :
       {uint64_t(uint32_t(key.src.x)), uint64_t(uint32_t(key.src.y)), uint64_t(uint32_t(key.src.w)),
        uint64_t(uint32_t(key.src.h)), uint64_t(uint32_t(key.w)), uint64_t(uint32_t(key.h)),
        uint64_t(key.centreX), uint64_t(key.centreY), key.degrees, uint64_t(key.flip),
        uint64_t(key.scaleMode)}) {
    hash = Mix(hash, value);
  }
  // The steps above carry a field's high bits (an angle's exponent) hardly
  // into the low bits; spread every bit over all of them.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  hash ^= hash >> 33;
  // Zero marks an empty slot of the seen table.
  return hash | 1;
}

int TurnedPictureCache::Find(uint64_t hash) const {
  return index_.Find(hash);
}

bool TurnedPictureCache::SeenBefore(uint64_t hash) {
  // The lowest bit is always set; the pair is chosen by the others.
  Sighting* pair = &seen_[(hash >> 1) % (kSeenSlots / 2) * 2];
  if (pair[1].hash == hash) std::swap(pair[0], pair[1]);
  if (pair[0].hash == hash) {
    const bool lately = pair[0].frame + 1 >= frame_;
    pair[0].frame = frame_;
    return lately;
  }
  pair[1] = pair[0];
  pair[0] = Sighting{hash, frame_};
  return false;
}

bool TurnedPictureCache::KeyOfDraw(const Picture& picture, const SDL_Rect* src,
                                   const SDL_FRect& dst, double degrees, SDL_ScaleMode scaleMode,
                                   Key* key) const {
  if (!enabled_ || !picture.pixels || !linked_sdl::MatchesKitPixels()) return false;
  if (picture.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (!std::isfinite(degrees) || std::fabs(degrees) >= kMostDegrees) return false;
  if (!Finite(dst.x) || !Finite(dst.y) || !Finite(dst.w) || !Finite(dst.h)) return false;
  key->picture = picture.id;
  const SDL_Rect whole{0, 0, picture.pixels->w, picture.pixels->h};
  key->src = whole;
  if (src && !SDL_IntersectRect(src, &whole, &key->src)) return false;
  // The whole-pixel size the renderer works with.
  key->w = static_cast<int>(dst.w);
  key->h = static_cast<int>(dst.h);
  key->scaleMode = static_cast<int>(scaleMode);
  return key->w > 0 && key->h > 0 && key->w <= kMostSide && key->h <= kMostSide;
}

bool TurnedPictureCache::Turn(const Picture& picture, const SDL_Rect* src, const SDL_FRect& dst,
                              double degrees, SDL_RendererFlip flip, SDL_ScaleMode scaleMode,
                              const SDL_Rect& screen, Turned* turned) {
  Key key;
  if (!KeyOfDraw(picture, src, dst, degrees, scaleMode, &key)) return false;
  // SDL copies unturned, unflipped draws without turning them.
  if (flip == SDL_FLIP_NONE && static_cast<int>(degrees / 360) == degrees / 360) return false;
  // The float centre the renderer turns about.
  const SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
  key.centreX = std::bit_cast<uint32_t>(centre.x);
  key.centreY = std::bit_cast<uint32_t>(centre.y);
  key.degrees = std::bit_cast<uint64_t>(degrees);
  key.flip = static_cast<int>(flip);

  const uint64_t hash = HashOf(key);
  const int index = Find(hash);
  SDL_Rect box{};
  // Another key of the same hash (most unlikely) is turned but not kept.
  if (index >= 0 && entries_[static_cast<size_t>(index)].key == key) {
    Entry& entry = entries_[static_cast<size_t>(index)];
    entry.lastUse = ++clock_;
    entry.lastFrame = frame_;
    box = entry.offset;
    turned->pixels = entry.turned.data();
    turned->spans = SpansOrNull(entry.spans);
    turned->kept = true;
  } else {
    Turning turning;
    if (!PrepareTurn(picture, key, &turning)) return false;
    box = turning.plan.box;
    // The renderer blits its turned surface at the draw's whole-pixel corner
    // plus the turned box's offset.
    const SDL_Rect onScreen{static_cast<int>(dst.x) + box.x, static_cast<int>(dst.y) + box.y,
                            box.w, box.h};
    const bool seen = index < 0 && SeenBefore(hash);
    const bool fits = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4 <= maxBytes_ / 4;
    SDL_Rect shown;
    // Part of it hidden and too large to keep, or not drawn just before (at
    // an angle that changes every frame): only the part shown is turned.
    if (SDL_IntersectRect(&onScreen, &screen, &shown) && !SDL_RectEquals(&shown, &onScreen) &&
        (!fits || !seen) &&
        TurnPart(turning,
                 SDL_Rect{shown.x - onScreen.x, shown.y - onScreen.y, shown.w, shown.h}, screen)) {
      *turned = Turned{shownPart_.data(), shownSpans_.data(), shown.w, shown.h, shown.w * 4,
                       shown.x, shown.y, false};
      return true;
    }
    if (!fits) return false;
    TurnWhole(turning);
    turned->kept = seen && Keep(key, hash, box);
    turned->pixels = turned->kept ? entries_.back().turned.data() : scratch_.data();
    turned->spans = turned->kept ? SpansOrNull(entries_.back().spans) : nullptr;
  }
  turned->w = box.w;
  turned->h = box.h;
  turned->pitch = box.w * 4;
  turned->x = static_cast<int>(dst.x) + box.x;
  turned->y = static_cast<int>(dst.y) + box.y;
  return true;
}

bool TurnedPictureCache::PrepareTurn(const Picture& picture, const Key& key, Turning* turning) {
  turning->plan = picture_turn::PlanTurn(
      key.w, key.h, std::bit_cast<double>(key.degrees),
      {std::bit_cast<float>(key.centreX), std::bit_cast<float>(key.centreY)},
      key.scaleMode != SDL_ScaleModeNearest, (key.flip & SDL_FLIP_HORIZONTAL) != 0,
      (key.flip & SDL_FLIP_VERTICAL) != 0);
  if (turning->plan.box.w <= 0 || turning->plan.box.h <= 0) return false;
  // A source scaled before it is turned may take at most a quarter of the
  // room.
  const size_t sourceBytes = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
  if (sourceBytes > maxBytes_ / 4) return false;

  // The renderer copies the source rectangle unblended into a surface of the
  // draw's whole-pixel size, scaled with the picture's scale mode, before it
  // turns it; SDL's stretches are those it uses. Unscaled, it turns the
  // source rectangle's pixels as they are.
  SDL_Surface* const from = picture.pixels;
  turning->source = {static_cast<uint8_t*>(from->pixels) +
                         static_cast<ptrdiff_t>(key.src.y) * from->pitch +
                         static_cast<ptrdiff_t>(key.src.x) * 4,
                     key.w, key.h, from->pitch};
  if (key.src.w != key.w || key.src.h != key.h) {
    const Scaled* scaled = ScaledSource(picture, key);
    if (!scaled) return false;
    turning->source = {static_cast<uint8_t*>(scaled->pixels->pixels), key.w, key.h,
                       scaled->pixels->pitch};
  }
  return true;
}

void TurnedPictureCache::TurnWhole(const Turning& turning) {
  const SDL_Rect& box = turning.plan.box;
  scratch_.assign(static_cast<size_t>(box.w) * static_cast<size_t>(box.h), 0);
  const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(scratch_.data()), box.w, box.h,
                                   box.w * 4};
  picture_turn::TurnPicture(turning.source, to, turning.plan);
}

bool TurnedPictureCache::TurnPart(const Turning& turning, const SDL_Rect& part,
                                  const SDL_Rect& screen) {
  RoomForShownPart(screen);
  const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(shownPart_.data()), part.w, part.h,
                                   part.w * 4};
  return picture_turn::TurnPartOfPicture(turning.source, to, turning.plan, part,
                                         shownSpans_.data());
}

bool TurnedPictureCache::Scale(const Picture& picture, const SDL_Rect* src, const SDL_FRect& dst,
                               double degrees, SDL_RendererFlip flip, SDL_ScaleMode scaleMode,
                               const SDL_Rect& screen, Turned* scaled) {
  Key key;
  if (!KeyOfDraw(picture, src, dst, degrees, scaleMode, &key)) return false;
  // What SDL copies without turning; it scales that into a surface of the
  // draw's whole-pixel size (SDL_SoftStretchLinear, as for a turn) and blits
  // it at the draw's whole-pixel corner, cut to the screen. With nearest
  // pixels it scales while it blends instead.
  if (flip != SDL_FLIP_NONE || static_cast<int>(degrees / 360) != degrees / 360) return false;
  if (scaleMode == SDL_ScaleModeNearest) return false;
  if (key.w == key.src.w && key.h == key.src.h) return false;
  scaled->spans = nullptr;
  scaled->kept = false;
  const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), key.w, key.h};
  const Scaled* made = HeldScaled(key);
  const bool fits = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4 <= maxBytes_ / 4;
  SDL_Rect shown;
  // Part of it hidden and too large to keep, or at a size not drawn just
  // before: only the part shown is scaled.
  if (!made && SDL_IntersectRect(&whole, &screen, &shown) && !SDL_RectEquals(&shown, &whole) &&
      (!fits || !SeenBefore(HashOf(key)))) {
    RoomForShownPart(screen);
    banding_ = Banding{picture.pixels, key, {shown.x - whole.x, shown.y - whole.y, shown.w, shown.h},
                       {shown.x, shown.y}, 0};
    if (NextBand(scaled)) return true;
  }
  if (!made && fits) made = ScaledSource(picture, key);
  if (!made) return false;
  scaled->pixels = static_cast<const uint32_t*>(made->pixels->pixels);
  scaled->w = key.w;
  scaled->h = key.h;
  scaled->pitch = made->pixels->pitch;
  scaled->x = whole.x;
  scaled->y = whole.y;
  return true;
}

void TurnedPictureCache::RoomForShownPart(const SDL_Rect& screen) {
  // Room for all of the screen, so that parts of other sizes find it too.
  const size_t pixels = static_cast<size_t>(screen.w) * static_cast<size_t>(screen.h);
  if (shownPart_.size() < pixels) shownPart_.resize(pixels);
  if (shownSpans_.size() < static_cast<size_t>(screen.h)) {
    shownSpans_.resize(static_cast<size_t>(screen.h));
  }
}

bool TurnedPictureCache::NextBand(Turned* band) {
  Banding& b = banding_;
  const int rows = std::min(kBandRows, b.part.h - b.nextRow);
  if (!b.pixels || rows <= 0) return false;
  const SDL_Rect window{b.part.x, b.part.y + b.nextRow, b.part.w, rows};
  if (!stretch_.Stretch(*b.pixels, b.key.src, b.key.w, b.key.h, window, shownPart_.data(),
                        b.part.w * 4)) {
    b.pixels = nullptr;
    return false;
  }
  *band = Turned{shownPart_.data(), nullptr, b.part.w, rows, b.part.w * 4,
                 b.at.x, b.at.y + b.nextRow, false, true};
  b.nextRow += rows;
  return true;
}

bool TurnedPictureCache::Holds(const Scaled& slot, const Key& key) {
  return slot.picture == key.picture && slot.w == key.w && slot.h == key.h &&
         slot.scaleMode == key.scaleMode && SDL_RectEquals(&slot.src, &key.src);
}

TurnedPictureCache::Scaled* TurnedPictureCache::HeldScaled(const Key& key) {
  Scaled* slot = Holds(largeScaled_, key) ? &largeScaled_ : nullptr;
  for (Scaled& candidate : scaled_) {
    if (Holds(candidate, key)) slot = &candidate;
  }
  if (slot) slot->lastUse = ++clock_;
  return slot;
}

const TurnedPictureCache::Scaled* TurnedPictureCache::ScaledSource(const Picture& picture,
                                                                    const Key& key) {
  const auto holds = [&](const Scaled& slot) { return Holds(slot, key); };
  Scaled* slot = &largeScaled_;
  if (static_cast<int64_t>(key.w) * key.h <= kMostSlotPixels) {
    slot = &scaled_[0];
    for (Scaled& candidate : scaled_) {
      if (holds(candidate)) {
        slot = &candidate;
        break;
      }
      if (candidate.lastUse < slot->lastUse) slot = &candidate;
    }
  }
  if (holds(*slot)) {
    slot->lastUse = ++clock_;
    return slot;
  }
  slot->picture = nullptr;
  if (!slot->pixels || slot->pixels->w < key.w || slot->pixels->h < key.h) {
    SDL_FreeSurface(slot->pixels);
    slot->pixels = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!slot->pixels) return nullptr;
  }
  SDL_Rect to{0, 0, key.w, key.h};
  const int stretched = key.scaleMode == SDL_ScaleModeNearest
                            ? SDL_SoftStretch(picture.pixels, &key.src, slot->pixels, &to)
                            : SDL_SoftStretchLinear(picture.pixels, &key.src, slot->pixels, &to);
  if (stretched != 0) return nullptr;
  *slot = Scaled{key.picture, key.src, key.w, key.h, key.scaleMode, slot->pixels, ++clock_};
  return slot;
}

void TurnedPictureCache::ForgetScaled(const void* picture) {
  for (Scaled& slot : scaled_) {
    if (!picture || slot.picture == picture) slot.picture = nullptr;
  }
  if (!picture || largeScaled_.picture == picture) largeScaled_.picture = nullptr;
}

bool TurnedPictureCache::Keep(const Key& key, uint64_t hash, const SDL_Rect& box) {
  const size_t bytes = scratch_.size() * 4;
  if (!RoomFor(bytes)) return false;
  // Highest index first, so that each removal leaves the others in place.
  std::sort(victims_.rbegin(), victims_.rend());
  for (size_t victim : victims_) Remove(victim);
  index_.Set(hash, static_cast<uint32_t>(entries_.size()));
  Entry entry;
  if (!spare_.empty()) {
    entry = std::move(spare_.back());
    spare_.pop_back();
    spareBytes_ -= entry.turned.capacity() * sizeof(uint32_t);
  }
  // A spare's room counts in full, also where the picture needs less of it;
  // room the cache has no place for goes.
  const size_t room = entry.turned.capacity() * sizeof(uint32_t);
  if (room > bytes && bytes_ + room > maxBytes_) entry.turned = std::vector<uint32_t>();
  entry.key = key;
  entry.hash = hash;
  entry.turned.assign(scratch_.begin(), scratch_.end());
  FindShownSpans(scratch_.data(), box.w * 4, box.w, box.h, &entry.spans);
  entry.offset = box;
  entry.bytes = entry.turned.capacity() * sizeof(uint32_t);
  entry.lastUse = ++clock_;
  entry.lastFrame = frame_;
  bytes_ += entry.bytes;
  entries_.push_back(std::move(entry));
  return true;
}

void TurnedPictureCache::Remove(size_t index) {
  bytes_ -= entries_[index].bytes;
  index_.Erase(entries_[index].hash);
  const size_t room = entries_[index].turned.capacity() * sizeof(uint32_t);
  if (spare_.size() < kSpareEntries && spareBytes_ + room <= maxBytes_ / 16) {
    spare_.push_back(std::move(entries_[index]));
    spareBytes_ += room;
  }
  if (index + 1 != entries_.size()) {
    entries_[index] = std::move(entries_.back());
    index_.Set(entries_[index].hash, static_cast<uint32_t>(index));
  }
  entries_.pop_back();
}

bool TurnedPictureCache::RoomFor(size_t bytes) {
  victims_.clear();
  size_t count = entries_.size();
  size_t used = bytes_;
  if (count < maxEntries_ && used + bytes <= maxBytes_) return true;
  // The entries drawn longest ago are taken one at a time from a heap: a
  // full cache mostly needs one, and ordering them all would cost more.
  byAge_.resize(entries_.size());
  for (size_t i = 0; i < byAge_.size(); ++i) byAge_[i] = i;
  const auto drawnLater = [&](size_t a, size_t b) {
    return entries_[a].lastUse > entries_[b].lastUse;
  };
  std::make_heap(byAge_.begin(), byAge_.end(), drawnLater);
  for (auto end = byAge_.end(); end != byAge_.begin(); --end) {
    if (count < maxEntries_ && used + bytes <= maxBytes_) break;
    std::pop_heap(byAge_.begin(), end, drawnLater);
    const size_t i = *(end - 1);
    if (entries_[i].lastFrame + 1 >= frame_) return false;
    victims_.push_back(i);
    --count;
    used -= entries_[i].bytes;
  }
  return count < maxEntries_ && used + bytes <= maxBytes_;
}

void TurnedPictureCache::Forget(const void* picture) {
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].key.picture == picture) Remove(i);
  }
  ForgetScaled(picture);
}

void TurnedPictureCache::Clear() {
  entries_.clear();
  spare_.clear();
  spareBytes_ = 0;
  index_.Clear();
  bytes_ = 0;
  seen_.fill(Sighting{});
  ForgetScaled(nullptr);
}

}  // namespace kit
