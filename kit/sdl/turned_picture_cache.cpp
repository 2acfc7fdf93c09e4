// Turned pictures kept between frames for SDL's software renderer: the
// lookup, the build (the same steps the software renderer takes for a turned
// draw) and the blit of a kept picture.
#include "kit/sdl/turned_picture_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "kit/sdl/sdl_rotation.h"
#include "kit/sdl/texture_pixels.h"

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
    : maxEntries_(std::max<size_t>(maxEntries, 1)), maxBytes_(maxBytes) {
  entries_.reserve(maxEntries_);
  index_.reserve(maxEntries_);
  byAge_.reserve(maxEntries_);
  victims_.reserve(maxEntries_);
}

TurnedPictureCache::~TurnedPictureCache() { Clear(); }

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
  const auto found = index_.find(hash);
  return found == index_.end() ? -1 : static_cast<int>(found->second);
}

bool TurnedPictureCache::SeenBefore(uint64_t hash) {
  // The lowest bit is always set; the pair is chosen by the others.
  uint64_t* pair = &seen_[(hash >> 1) % (kSeenSlots / 2) * 2];
  if (pair[0] == hash) return true;
  if (pair[1] == hash) {
    std::swap(pair[0], pair[1]);
    return true;
  }
  pair[1] = pair[0];
  pair[0] = hash;
  return false;
}

bool TurnedPictureCache::Draw(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect* src,
                              const SDL_FRect& dst, double degrees, SDL_RendererFlip flip,
                              int* result) {
  if (!enabled_ || !renderer || !picture || !sdl_rotation::MatchesLinkedSdl()) return false;
  // SDL copies unturned, unflipped draws without turning them.
  if (!std::isfinite(degrees) || std::fabs(degrees) >= kMostDegrees) return false;
  if (flip == SDL_FLIP_NONE && static_cast<int>(degrees / 360) == degrees / 360) return false;
  if (!Finite(dst.x) || !Finite(dst.y) || !Finite(dst.w) || !Finite(dst.h)) return false;
  // Alpha and additive blending turn the picture unmodulated and modulate
  // the blit; the other modes modulate or mask first, which is left to SDL.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(picture, &blend) != 0) return false;
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  if (SDL_QueryTexture(picture, &format, &access, &width, &height) != 0) return false;
  // Pictures whose pixels can change (render targets) are not kept.
  if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STATIC) return false;
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(picture, &scaleMode) != 0) return false;

  Key key;
  key.picture = picture;
  const SDL_Rect whole{0, 0, width, height};
  key.src = whole;
  if (src && !SDL_IntersectRect(src, &whole, &key.src)) return false;
  // The whole-pixel rectangle and the float centre the renderer works with.
  key.w = static_cast<int>(dst.w);
  key.h = static_cast<int>(dst.h);
  if (key.w <= 0 || key.h <= 0 || key.w > kMostSide || key.h > kMostSide) return false;
  const SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
  key.centreX = std::bit_cast<uint32_t>(centre.x);
  key.centreY = std::bit_cast<uint32_t>(centre.y);
  key.degrees = std::bit_cast<uint64_t>(degrees);
  key.flip = static_cast<int>(flip);
  key.scaleMode = static_cast<int>(scaleMode);

  const uint64_t hash = HashOf(key);
  int index = Find(hash);
  // Another key of the same hash (most unlikely) is left to SDL.
  if (index >= 0 && !(entries_[static_cast<size_t>(index)].key == key)) return false;
  if (index < 0) {
    if (!SeenBefore(hash)) return false;
    if (!Build(renderer, picture, key, hash)) return false;
    index = static_cast<int>(entries_.size()) - 1;
  }
  Entry& entry = entries_[static_cast<size_t>(index)];
  entry.lastUse = ++clock_;
  entry.lastFrame = frame_;
  // The blit the renderer makes of its own turned surface: unscaled, with
  // the picture's blending and modulation, at its whole-pixel corner plus
  // the turned box's offset.
  const TextureState state(picture);
  state.ApplyTo(entry.turned);
  const SDL_Rect at{static_cast<int>(dst.x) + entry.offset.x, static_cast<int>(dst.y) + entry.offset.y,
                    entry.offset.w, entry.offset.h};
  *result = SDL_RenderCopy(renderer, entry.turned, nullptr, &at);
  return true;
}

bool TurnedPictureCache::Build(SDL_Renderer* renderer, SDL_Texture* picture, const Key& key,
                               uint64_t hash) {
  const double degrees = std::bit_cast<double>(key.degrees);
  const SDL_FPoint centre{std::bit_cast<float>(key.centreX), std::bit_cast<float>(key.centreY)};
  SDL_Rect box{};
  double cosine = 0.0, sine = 0.0;
  sdl_rotation::TurnedSizeTrig(key.w, key.h, degrees, &centre, &box, &cosine, &sine);
  if (box.w <= 0 || box.h <= 0) return false;
  const size_t bytes = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
  // One picture, turned or not, may take at most a quarter of the room.
  const size_t sourceBytes = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
  if (bytes > maxBytes_ / 4 || sourceBytes > maxBytes_ / 4) return false;
  if (!RoomFor(bytes)) return false;

  // The renderer copies the source rectangle unblended and untinted into a
  // surface of the draw's whole-pixel size, scaled with the picture's scale
  // mode, before it turns it: a copy into a target of that size is the same.
  std::vector<uint32_t> source;
  if (!ReadPixels(renderer, picture, &key.src, key.w, key.h,
                  static_cast<SDL_ScaleMode>(key.scaleMode), &source)) {
    return false;
  }
  std::vector<uint32_t> turned(static_cast<size_t>(box.w) * static_cast<size_t>(box.h), 0);
  const sdl_rotation::Pixels32 from{reinterpret_cast<uint8_t*>(source.data()), key.w, key.h,
                                    key.w * 4};
  const sdl_rotation::Pixels32 to{reinterpret_cast<uint8_t*>(turned.data()), box.w, box.h,
                                  box.w * 4};
  sdl_rotation::RotatePixels(from, to, degrees, key.scaleMode != SDL_ScaleModeNearest,
                             key.flip & SDL_FLIP_HORIZONTAL, key.flip & SDL_FLIP_VERTICAL, &box,
                             cosine, sine, &centre);

  SDL_Texture* texture = StaticTextureOf(renderer, turned.data(), box.w, box.h);
  if (!texture) return false;
  // Highest index first, so that each removal leaves the others in place.
  std::sort(victims_.rbegin(), victims_.rend());
  for (size_t victim : victims_) Remove(victim);
  index_[hash] = static_cast<uint32_t>(entries_.size());
  entries_.push_back(Entry{key, hash, texture, box, bytes, 0, 0});
  bytes_ += bytes;
  return true;
}

void TurnedPictureCache::Remove(size_t index) {
  SDL_DestroyTexture(entries_[index].turned);
  bytes_ -= entries_[index].bytes;
  index_.erase(entries_[index].hash);
  if (index + 1 != entries_.size()) {
    entries_[index] = entries_.back();
    index_[entries_[index].hash] = static_cast<uint32_t>(index);
  }
  entries_.pop_back();
}

bool TurnedPictureCache::RoomFor(size_t bytes) {
  victims_.clear();
  size_t count = entries_.size();
  size_t used = bytes_;
  if (count < maxEntries_ && used + bytes <= maxBytes_) return true;
  byAge_.resize(entries_.size());
  for (size_t i = 0; i < byAge_.size(); ++i) byAge_[i] = i;
  std::sort(byAge_.begin(), byAge_.end(), [&](size_t a, size_t b) {
    return entries_[a].lastUse < entries_[b].lastUse;
  });
  for (size_t i : byAge_) {
    if (count < maxEntries_ && used + bytes <= maxBytes_) break;
    if (entries_[i].lastFrame + 1 >= frame_) return false;
    victims_.push_back(i);
    --count;
    used -= entries_[i].bytes;
  }
  return count < maxEntries_ && used + bytes <= maxBytes_;
}

void TurnedPictureCache::Forget(const SDL_Texture* picture) {
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].key.picture == picture) Remove(i);
  }
}

void TurnedPictureCache::Clear() {
  for (Entry& entry : entries_) SDL_DestroyTexture(entry.turned);
  entries_.clear();
  index_.clear();
  bytes_ = 0;
  seen_.fill(0);
}

}  // namespace kit
