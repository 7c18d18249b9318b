#pragma once
// The menu camera's glide along the parade road, and the node recycler that
// moves the bus at one end of the short chain to the other as the camera
// travels, so the buses around the camera show the ranks of their places.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "foundation/mono_singleton.h"

class TrombleBusNode;

class TrombleCameraController : public Mirot_Tools::Mirot_MonoSingleton<TrombleCameraController> {
 public:
  engine::Ref<engine::Transform> Player;  // the marker the camera looks at
  engine::Vec3 InitCameraPos;
  engine::Vec3 InitPlayerPos;
  engine::Vec3 InitPos;
  bool isPanelShowing = false;
  float maxLimit = 25.0f;
  float minLimit = -25.0f;

  // Glides the camera (speed in units per second) so that it keeps its start
  // offset to the marker; isCompleted runs once at the end.
  void TrombleResetCameraPos(float duration, std::function<void()> isCompleted);

  // A menu panel over the road marks itself shown or hidden; a scene without
  // the menu camera has nothing to mark.
  static void MarkPanelShowing(bool showing);

  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Tween move_;
};

class TrombleRayCastController : public engine::Behaviour {
 public:
  static constexpr const char* kLayer = "LoadBus";
  static constexpr float kRayLength = 100.0f;
  static constexpr float kNear = 3.0f;
  static constexpr float kFar = 6.0f;
  static constexpr int kLayerIndex = 10;  // the layer the scene puts the buses' ray targets on

  engine::Ray ray;
  engine::Ref<TrombleBusNode> PrevNode;
  engine::Ref<TrombleBusNode> NextNode;

  void RecycleBusNodes();
  // One step of the recycler for a hit at distance d on bus N (the ray's part is RecycleBusNodes).
  void OnHit(TrombleBusNode* N, float d);

  // Names the buses' layer when nothing has yet.
  void Awake() override;
  void Update() override { RecycleBusNodes(); }
  void Serialize(engine::FieldVisitor& v) override;
};
