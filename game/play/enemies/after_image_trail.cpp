/*
 * Keeps nine past positions and angles of a knocked enemy. It records a new entry on every third
 * frame of a Formula run and draws them as red-tinted copies that fade with age. Reset fills every
 * entry with one point. Push shifts the entries and records the newest, and Draw paints them from
 * the oldest.
 */
#include "game/play/enemies/after_image_trail.h"

#include "game/play/enemies/picture_culling.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

void AfterImageTrail::Reset(const Vamt::Vect<double>& position, double angle) {
  positions.fill(position);
  angles.fill(angle);
}

void AfterImageTrail::Push(const Vamt::Vect<double>& position, double angle) {
  // Dereferences the current run, so a run must be under way.
  const ScoreData& current = *GameContext::Instance().current;
  if (current.mode != Formula || current.score % 3 != 0) return;
  // Moving from the oldest end down means each entry is copied before it is overwritten.
  for (int k = kLength - 1; k > 0; --k) {
    positions[k] = positions[k - 1];
    angles[k] = angles[k - 1];
  }
  positions[0] = position;
  angles[0] = angle;
}

void AfterImageTrail::Draw(const Vamt::DrawControl& drawer, const std::string& key) const {
  const double radius = PictureRadius(key);
  kit::SetDrawBrightness(200, 30, 30);
  // The oldest first and faintest: alpha 30, 55, ..., 230.
  for (int k = kLength - 1; k >= 0; --k) {
    kit::SetBlendMode(kit::kBlendAlpha, 30 + 25 * (kLength - 1 - k));
    DrawIfOnScreen(drawer, positions[k], key, 1.0, angles[k], 0, radius);
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
  // Brightness and blend are restored so that later pictures are not tinted.
  kit::SetDrawBrightness(255, 255, 255);
}
