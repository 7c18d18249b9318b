#pragma once
// The floating line that tells the player why a prop cannot be used: it
// shows at a start point, glides to an end point, fades out and waits,
// invisible (scale 0) at the start point, for the next showing.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/graphic.h"

class UIItemTip : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;              // set in the scene
  engine::Ref<engine::Transform> StartTransform;  // set in the scene
  engine::Vec3 StartPos{};
  engine::Ref<engine::Transform> EndPosTransform;  // set in the scene
  engine::Vec3 EndPos{};
  std::vector<engine::Sequence> playingSequences;
  float duration = 1;  // seconds of the glide and of the fade
  engine::Color goldColor{1, 0.83f, 0.66f, 1};
  engine::Color transparentGoldColor{1, 0.83f, 0.66f, 0};

  // Tip ids 1 to 3 set their text; any other id replays the text it holds.
  void ShowTip(int PropID);
  // Ends a running showing at once, then plays one from start to end.
  void MoveText(engine::Vec3 StartPos, engine::Vec3 EndPos);

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void ResetText(engine::Vec3 at);
};
