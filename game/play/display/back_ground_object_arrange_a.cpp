// The Formula background with its snow.
#include "game/play/display/back_ground_object_arrange_a.h"

#include <cmath>
#include <cstdint>

#include "framework/graphic.h"
#include "kit/kit.h"

namespace {

// At most this many groups are on screen at a time (a group lives at most 99
// frames and one comes every 30); room is made for them once.
constexpr size_t kGroupRoom = 8;

constexpr const char* kSnowKey = "snow.png";

// Whether a picture of this size, centred on the position, scaled and turned
// any way, lies wholly outside the 640 by 480 screen. Its circumscribed
// circle is tested, one pixel wider for the truncation of the position.
bool WhollyOffScreen(const Vamt::Vect<double>& position, const Vamt::Vect<int>& size,
                     double scale) {
  const double radius = 0.5 * std::hypot(size.x, size.y) * scale + 1.0;
  return position.x + radius < 0.0 || position.x - radius > 640.0 || position.y + radius < 0.0 ||
         position.y - radius > 480.0;
}

}  // namespace

BackGroundObjectArrangeA::BackGroundObjectArrangeA(int drawLayer, int updateLayer)
    : FrameObject(drawLayer, updateLayer) {
  snowGroups.reserve(kGroupRoom);
}

bool BackGroundObjectArrangeA::Update() {
  if (frameCounter % kSnowInterval == 0) {
    const int y = kit::PlatformRandom(240);
    snowGroups.emplace_back(Vamt::Vect<double>(kSnowStartX, y));
  }
  // By index: a group that leaves is erased and the next one moves into its
  // place.
  for (size_t i = 0; i < snowGroups.size();) {
    SnowGroup& group = snowGroups[i];
    for (SnowFlake& flake : group.flakes) {
      flake.position.x -= group.speed;
      flake.angle -= group.speed;
    }
    if (group.flakes.back().position.x < kSnowEndX) {
      snowGroups.erase(snowGroups.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  ++frameCounter;
  return true;
}

void BackGroundObjectArrangeA::Draw() {
  if (!Drawer()) return;
  // In 64 bits, so that a counter past 89 million frames does not overflow.
  const double offset = static_cast<double>(int64_t{24} * frameCounter % 1280);
  Drawer()->DrawGraphWithKey(Vamt::Vect<double>(640.0 - offset, 240.0), "field_back_arrA.png",
                             1.0, 0.0, 0);
  Drawer()->DrawGraphWithKey(Vamt::Vect<double>(1920.0 - offset, 240.0), "field_back_arrA.png",
                             1.0, 0.0, 0);

  // A flake that lies wholly off the screen is not handed to the kit, which
  // would still turn and scale it before finding nothing to draw.
  const auto& store = Vamt::DrawControlRegistry::Instance().Store();
  const Vamt::GraphEntry* snow = store ? store->Find(kSnowKey) : nullptr;
  for (const SnowGroup& group : snowGroups) {
    for (int i = 0; i < SnowGroup::kFlakeCount; ++i) {
      const SnowFlake& flake = group.flakes[static_cast<size_t>(i)];
      const double scale = 0.1 - 0.005 * i;
      if (snow && WhollyOffScreen(flake.position, snow->size, scale)) continue;
      kit::SetBlendMode(kit::kBlendAdd, flake.alpha);
      Drawer()->DrawGraphWithKey(flake.position, kSnowKey, scale, flake.angle, 0);
    }
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
}
