// The small holders named after generators: the enemy generator carries the
// mediator to the spawn schedules; the player and effect generators hold
// nothing and are kept only as the run's owners keep them.
#pragma once

#include <memory>

class Mediator;

class EnemyGenerator {
 public:
  explicit EnemyGenerator(std::weak_ptr<Mediator> mediator) : mediator(std::move(mediator)) {}
  std::weak_ptr<Mediator> mediator;
};

class PlayerGenerator {};

class EffectGenerator {};
