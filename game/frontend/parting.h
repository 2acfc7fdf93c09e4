// The last scene: in its only frame it saves the play history and ends the
// frame loop without a successor, so the program ends with exit status 0.
// Its destructor releases the kit.
#pragma once

#include "framework/vamt_scene.h"

class Parting : public Vamt::VamtScene {
 public:
  Parting() = default;
  // Releases every image and sound and ends the kit.
  ~Parting() override;

  // Writes "save/history.dat"; always false, with no successor.
  bool Update() override;
};
