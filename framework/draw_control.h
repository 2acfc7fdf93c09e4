// The drawers of the sixteen draw layers and the process-wide registry that
// holds them together with the image store. Game objects draw every picture
// by key through the drawer of their layer.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "framework/graphic.h"
#include "framework/vect.h"

namespace Vamt {

class DrawControlRegistry;

class DrawControl {
 public:
  // The handle of a key in the image store; -1 and a warning (once per key)
  // when the store lacks it.
  int GetGraphHandle(std::string_view key) const;

  // Draws the picture of `key` centred on `position` (truncated toward zero),
  // scaled, turned by `degrees` clockwise and mirrored when `flip` is 1. The
  // kit's result, or -1 and a warning (once per key) when the store lacks the
  // key, with nothing drawn.
  int DrawGraphWithKey(const Vect<double>& position, std::string_view key, double scale,
                       double degrees, int flip) const;

  // Draws the picture of `key` stretched between two corners (truncated
  // toward zero); a warning (once per key) and nothing drawn when the store
  // lacks the key.
  void DrawExtendGraphWithKey(std::string_view key, const Vect<double>& corner1,
                              const Vect<double>& corner2) const;

 private:
  friend class DrawControlRegistry;
  explicit DrawControl(const DrawControlRegistry& registry) : registry_(registry) {}

  // The store is looked up at every call rather than remembered when the
  // drawer is made, so a drawer asked for before the store was set still
  // finds it.
  const Graphic* Store() const;

  const DrawControlRegistry& registry_;
};

class DrawControlRegistry {
 public:
  static constexpr int kLayerCount = 16;

  static DrawControlRegistry& Instance();

  // Sets the image store. Start-up does this once; a test may set a fresh
  // store, and every drawer, also one made earlier, draws from it at once.
  void SetStore(std::shared_ptr<Graphic> store) { store_ = std::move(store); }
  const std::shared_ptr<Graphic>& Store() const { return store_; }

  // The drawer of a draw layer 0..15, made on its first request and the same
  // for every caller; none (nullptr) for any other layer.
  std::shared_ptr<DrawControl> GetDrawControl(int layer);

 private:
  DrawControlRegistry() = default;

  std::shared_ptr<Graphic> store_;
  std::array<std::shared_ptr<DrawControl>, kLayerCount> drawers_;
};

}  // namespace Vamt
