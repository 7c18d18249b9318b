#pragma once
// The figure factory of a scene. At creation it loads the ten passenger
// models (0 the special figure, 1..9 the ordinary ones); on request it builds,
// once per model and kind, an inactive variant template (walking, seated,
// knocked-down, dancing) under its own object. Pools and the menu parade
// copy those templates. Space, C, V and Q drop sample figures.
#include <map>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class PlayerSkin;

class TromblePeopleManager : public engine::Behaviour {
 public:
  static constexpr int kModelCount = 10;

  std::map<int, engine::Ref<PlayerSkin>> playerSinTemplateDict;
  std::map<int, engine::Ref<engine::GameObject>> HitPeopleTemplateDict;
  std::map<int, engine::Ref<engine::GameObject>> MovePeopleTemplateDict;
  std::map<int, engine::Ref<engine::GameObject>> SeatPeopleTemplateDict;
  std::map<int, engine::Ref<engine::GameObject>> DancePeopleTemplateDict;
  engine::Ref<engine::GameObject> dancePeople;  // set in the scene; dancing template 1
  int key = 2;                                  // model of the developer keys

  // Each builds the template on the first request for the id; the same
  // object afterwards. None (and an error line) for an id without a model.
  engine::GameObject* TrombleGetMovePeopleTemplate(int key);
  engine::GameObject* TrombleGetSeatPeopleTemplate(int key);
  engine::GameObject* TrombleGetHitPeopleTemplate(int key);
  engine::GameObject* TrombleGetDancePeopleTemplate(int k);

  // Inactive copies of model `key`'s templates under parentTran (none: the scene root).
  engine::GameObject* TrombleCreateMovePeopleTemplate(engine::Transform* parentTran);
  engine::GameObject* TrombleCreateSeatPeopleTemplate(engine::Transform* parentTran);
  engine::GameObject* TrombleCreateHitPeopleTemplate(engine::Transform* parentTran);
  engine::GameObject* TrombleCreateDancePeopleTemplate(engine::Transform* parentTran, int k);

  // The creation-time load; runs once.
  void Init();

  void Awake() override { Init(); }
  void Update() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  // The loaded model of an id; none with an error line when there is none.
  PlayerSkin* Model(int id);
  engine::GameObject* CopyModel(int id);
  engine::GameObject* Copy(engine::GameObject* tmpl, engine::Transform* parent);

  bool _awake = false;
  engine::Ref<engine::GameObject> models_;  // inactive holder of the loaded models
};
