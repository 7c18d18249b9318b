#pragma once
// The level-1 tutorial.
//
// Least body for now: the scene's tutorial and its per-frame step. The
// steps, the overlay and the passengers it points at come with the props.
#include "engine/object.h"

class GuideManager : public engine::Behaviour {
 public:
  // The tutorial of the scene; none when the scene has none.
  static GuideManager* Instance() { return instance_.get(); }

  // One step of the tutorial; nothing once it has ended.
  void UpdateGude() {}

  void Awake() override { instance_ = this; }

 private:
  static inline engine::Ref<GuideManager> instance_;
};
