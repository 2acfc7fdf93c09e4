/*
 * Builds one JSON line per scene tick and writes it to the file when there is one. The constructor
 * installs this object as the kit's random observer and the destructor removes it, so every draw
 * in between lands in draws_ as a (max, result) pair. OnTick prints those draws and then empties
 * the list. Lines up to and including the death tick also feed the SHA-256 digest, and the counter
 * is taken from those same lines.
 */
#include "tools/headless/run_trace.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "game/play/effects/effect_manage.h"
#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_manage.h"
#include "game/state/game_context.h"
#include "kit/random_observer.h"
#include "tools/headless/object_hash.h"

namespace {

// A double as JSON: full precision, and a string where JSON has no number.
void AppendNumber(std::string& out, double value) {
  char text[40];
  if (std::isfinite(value)) {
    // %.17g prints enough digits that any double reads back as the same value.
    std::snprintf(text, sizeof text, "%.17g", value);
  } else {
    // NaN and the infinities become quoted strings, such as "inf".
    std::snprintf(text, sizeof text, "\"%g\"", value);
  }
  out += text;
}

// An integer as JSON.
void AppendInteger(std::string& out, long long value) {
  char text[24];
  // to_chars returns the end of the digits it wrote, so exactly those are appended; 24 bytes hold
  // any long long with its sign.
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

RunTrace::RunTrace(std::FILE* file) : file_(file) {
  draws_.reserve(4096);
  kit::SetRandomObserver(&RunTrace::OnDraw, this);
}

RunTrace::~RunTrace() { kit::SetRandomObserver(nullptr, nullptr); }

void RunTrace::OnDraw(void* context, int max, int result) {
  static_cast<RunTrace*>(context)->draws_.emplace_back(max, result);
}

void RunTrace::OnTick(const ZorvelScene& scene) {
  ++tick_;
  const Player& player = *scene.GetPlayer();
  const auto& current = GameContext::Instance().current;
  char buffer[160];
  line_.clear();
  std::snprintf(buffer, sizeof buffer, "{\"tick\":%lld,\"counter\":%d,\"player\":[",
                static_cast<long long>(tick_), current ? current->score : 0);
  line_ += buffer;
  AppendNumber(line_, player.position.x);
  line_ += ',';
  AppendNumber(line_, player.position.y);
  const size_t ships = scene.GetShipManage() ? scene.GetShipManage()->GetList().size() : 0;
  std::snprintf(buffer, sizeof buffer,
                "],\"dead\":%s,\"enemies\":%zu,\"effects\":%zu,\"ships\":%zu,\"draws\":[",
                player.dead ? "true" : "false", scene.GetEnemyManage()->GetList().size(),
                scene.GetEffectManage()->GetList().size(), ships);
  line_ += buffer;
  for (size_t i = 0; i < draws_.size(); ++i) {
    line_ += i ? ",[" : "[";
    AppendInteger(line_, draws_[i].first);
    line_ += ',';
    AppendInteger(line_, draws_[i].second);
    line_ += ']';
  }
  std::snprintf(buffer, sizeof buffer, "],\"objects\":\"%016llx\"}\n",
                static_cast<unsigned long long>(HashObjects(*scene.GetRegistry())));
  line_ += buffer;
  // Emptied once the line is built, so the next tick's line shows only that tick's draws.
  draws_.clear();

  if (file_) std::fwrite(line_.data(), 1, line_.size(), file_);
  if (deathTick_ == 0) {
    digest_.Update(line_.data(), line_.size());
    counter_ = current ? current->score : 0;
    if (player.dead) deathTick_ = tick_;
  }
}

std::string RunTrace::Hash() const {
  return archive::Sha256Text(digest_.Final());
}
