#pragma once
// Behaviours the authors place in scenes to try things out.
//
//   YieldTrcik  logs around the kinds of routine waits, chosen by TestCase
//   Test2       opens the province picker before its first frame
//   Temp        an animation-state behaviour whose update does nothing
#include "engine/animation/animator_controller.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/assets/serialize.h"

class YieldTrcik : public engine::Behaviour {
 public:
  int TestCase = 0;  // set in the scene; 0..4, anything else does nothing

  void Start() override;
  void Serialize(engine::FieldVisitor& v) override { engine::Field(v, "TestCase", TestCase); }

 private:
  engine::Routine Run();
};

class Test2 : public engine::Behaviour {
 public:
  void Start() override;
};

class Temp : public engine::AnimatorStateBehaviour {
 public:
  void OnStateUpdate(engine::Animator&, const engine::AnimatorState&) override {}
};
