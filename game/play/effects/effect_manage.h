// The manager of the run's effects.
#pragma once

#include "framework/type_manage.h"
#include "game/play/effects/effect.h"

class EffectManage : public Vamt::TypeManage<Effect> {
 public:
  using Vamt::TypeManage<Effect>::TypeManage;
};
