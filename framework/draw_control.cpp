/*
 * Resolves keys against the image store of the registry that created the drawer, then draws the
 * found image with the kit, truncating positions to whole pixels and converting degrees to
 * radians. An unknown key draws nothing and is reported through the static WarnOnce of that call
 * site. The registry creates the drawer of a layer on first request and hands out that same shared
 * drawer afterwards.
 */
#include "framework/draw_control.h"

#include "framework/units.h"
#include "framework/warn_once.h"
#include "kit/kit.h"

namespace Vamt {

namespace {

const GraphEntry* FindIn(const Graphic* store, std::string_view key) {
  // A registry without a store yet reports every key as missing.
  return store ? store->Find(key) : nullptr;
}

}  // namespace

const Graphic* DrawControl::Store() const { return registry_.Store().get(); }

int DrawControl::GetGraphHandle(std::string_view key) const {
  if (const Graphic* store = Store()) return store->GetGraphHandleMap(key);
  // No store yet: the same answer as a store without the key.
  return Graphic().GetGraphHandleMap(key);
}

int DrawControl::DrawGraphWithKey(const Vect<double>& position, std::string_view key,
                                  double scale, double degrees, int flip) const {
  const GraphEntry* entry = FindIn(Store(), key);
  if (!entry) {
    static WarnOnce site("Caution!! DrawGraphWithKeyに渡されたkey:%sは無効です\n");
    site.Warn(key);
    return -1;
  }
  return kit::DrawImageRotated(TruncateToInt(position.x), TruncateToInt(position.y), scale,
                               degrees * kDegreesToRadians, entry->handle, 1, flip, 0);
}

void DrawControl::DrawExtendGraphWithKey(std::string_view key, const Vect<double>& corner1,
                                         const Vect<double>& corner2) const {
  const GraphEntry* entry = FindIn(Store(), key);
  if (!entry) {
    static WarnOnce site("Caution!! DrawExtendGraphWithKeyに渡されたkey:%sは無効です\n");
    site.Warn(key);
    return;
  }
  kit::DrawImageStretched(TruncateToInt(corner1.x), TruncateToInt(corner1.y),
                          TruncateToInt(corner2.x), TruncateToInt(corner2.y), entry->handle, 1);
}

DrawControlRegistry& DrawControlRegistry::Instance() {
  static DrawControlRegistry registry;
  return registry;
}

std::shared_ptr<DrawControl> DrawControlRegistry::GetDrawControl(int layer) {
  // An out-of-range layer gets null rather than a drawer; valid layers run from 0 to kLayerCount
  // minus 1.
  if (layer < 0 || layer >= kLayerCount) return nullptr;
  std::shared_ptr<DrawControl>& slot = drawers_[static_cast<size_t>(layer)];
  if (!slot) slot.reset(new DrawControl(*this));
  return slot;
}

}  // namespace Vamt
