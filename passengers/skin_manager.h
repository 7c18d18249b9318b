#pragma once
// Makes passenger figures and counts them per colour for the bus plan.
//
// Minimal for now: a plain figure object with its MoveComponent. Figure
// templates, the pool and the material sets are completed with the skins.
#include <map>

#include "engine/object.h"
#include "foundation/mono_singleton.h"
#include "passengers/skin_type.h"

class SkinManager : public Mirot_MonoSingleton<SkinManager> {
 public:
  // Passengers created per colour in the current level.
  std::map<SkinType, int> SkinCount;

  // A figure named "Player" (tag "Player") under parent, initialised with the
  // colour, with a trigger collider, accepting taps and placed on its nearest
  // cell; counted in SkinCount.
  engine::GameObject* CreatePeople(SkinType colour, engine::Transform* parent, bool isSpecial, bool isGray);
};
