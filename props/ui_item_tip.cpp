/*
 * Runs one text label through a tween sequence: a glide from start to end, then a fade to the
 * transparent colour. ShowTip picks the words and hands over to MoveText, which ends what still
 * plays before building a new sequence; its completion calls ResetText, so the label waits at the
 * start with scale 0. Awake must have run first, because ShowTip plays between the two positions
 * it stores.
 */
#include "props/ui_item_tip.h"

#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"

void UIItemTip::Awake() {
  if (engine::Transform* t = StartTransform.get()) StartPos = t->position();
  if (engine::Transform* t = EndPosTransform.get()) EndPos = t->position();
}

void UIItemTip::ShowTip(int PropID) {
  struct Tip {
    const char* text;
    const char* log;
  };
  static constexpr Tip kTips[] = {
      {"没有可以用于交换的人!", "换位"}, {"没有可以用于撤回的人!", "撤回"}, {"没有可以飞到车上的人!", "飞人"}};
  // The range check guards the table index, which is the id less one: id 2 reads kTips[1], while
  // id 0 would read before the table.
  if (PropID >= 1 && PropID <= 3) {
    const Tip& tip = kTips[PropID - 1];
    engine::Log::Info(tip.log);
    if (engine::Text* t = text.get()) t->SetText(tip.text);
  }
  MoveText(StartPos, EndPos);
}

void UIItemTip::ResetText(engine::Vec3 at) {
  engine::Text* t = text.get();
  if (!t) return;
  t->transform().SetPosition(at);
  t->transform().SetLocalScale({0, 0, 0});
  t->color = goldColor;
}

void UIItemTip::MoveText(engine::Vec3 start, engine::Vec3 end) {
  for (engine::Sequence& s : playingSequences) {
    s.Complete();
    if (engine::Text* t = text.get()) {
      t->transform().SetPosition(start);
      t->transform().SetLocalScale({0, 0, 0});
    }
  }
  playingSequences.clear();
  engine::Text* t = text.get();
  if (!t) {
    engine::Log::Error("Text component is null!");
    return;
  }
  if (duration <= 0) {
    engine::Log::Warning("Invalid duration value!");
    return;
  }
  // ResetText and the loop above leave the label at scale 0, and a finished fade leaves it
  // transparent, so scale and colour are both restored before it plays.
  t->transform().SetLocalScale({1, 1, 1});
  t->transform().SetPosition(start);
  t->color = goldColor;
  t->gameObject().SetActive(true);

  // The callbacks run on later frames, so they hold Refs and test them at each call instead of
  // keeping raw pointers.
  engine::Ref<UIItemTip> self(this);
  engine::Ref<engine::Text> label(t);
  engine::Sequence seq = engine::MakeSequence(this);
  seq.Append(engine::DOMove(t->transform(), end, duration).SetEase(engine::Ease::OutQuad));
  seq.Append(engine::To(
                 t, [label] { return label ? label->color : engine::Color{}; },
                 [label](engine::Color c) {
                   if (label) label->color = c;
                 },
                 transparentGoldColor, duration)
                 .SetEase(engine::Ease::OutQuad));
  // The fade is the last step: its end is the sequence's end.
  seq.OnComplete([self, start] {
    if (UIItemTip* tip = self.get()) tip->ResetText(start);
  });
  playingSequences.push_back(seq);
}

void UIItemTip::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "text", text);
  engine::Field(v, "StartTransform", StartTransform);
  engine::Field(v, "EndPosTransform", EndPosTransform);
  engine::Field(v, "duration", duration);
  engine::Field(v, "goldColor", goldColor);
  engine::Field(v, "transparentGoldColor", transparentGoldColor);
}
