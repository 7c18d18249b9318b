/*
 * Glides the menu camera after its marker and keeps a short chain of buses going round it. Each
 * update casts a ray at the buses' layer and hands the bus hit, with its distance, to OnHit. A
 * near hit brings the spare bus to the front of the chain and a far hit brings it to the back,
 * after which a rank walk from the hit bus renumbers that side. The same step writes the travel
 * limits into the camera controller.
 */
#include "ranking/tromble_camera_controller.h"

#include "engine/physics/layer_mask.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "ranking/tromble_bus_node.h"

// Stores marker minus camera as the offset that later glides keep. Without a marker the offset is
// zero.
void TrombleCameraController::Start() {
  InitCameraPos = transform().position();
  InitPlayerPos = Player ? Player->position() : InitCameraPos;
  InitPos = InitPlayerPos - InitCameraPos;
}

// With the camera at x 10 and the marker at 12 on start, a marker now at 62 sends the camera to
// 60. The tween is speed based, so 50 units at a duration value of 25 take two seconds. Start must
// have stored the offset first.
void TrombleCameraController::TrombleResetCameraPos(float duration, std::function<void()> isCompleted) {
  if (!Player) {
    engine::Log::Warning("TrombleCameraController: no player marker to glide to");
    // Completion is still reported, so a caller waiting for the glide goes on.
    if (isCompleted) isCompleted();
    return;
  }
  InitPlayerPos = Player->position();
  move_ = engine::DOMove(transform(), InitPlayerPos - InitPos, duration)
              .SetSpeedBased()
              .SetEase(engine::Ease::Linear)
              .SetTarget(&gameObject())
              .OnComplete([done = std::move(isCompleted)] {
                // Calling an empty std::function would throw.
                if (done) done();
              });
}

void TrombleCameraController::MarkPanelShowing(bool showing) {
  if (TrombleCameraController* camera = Instance()) camera->isPanelShowing = showing;
}

void TrombleCameraController::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Player", Player);
  engine::Field(v, "maxLimit", maxLimit);
  engine::Field(v, "minLimit", minLimit);
}

namespace {

// Buses are compared by Id, so each bus in the chain needs its own. Null equals nothing, not even
// another null.
bool Same(const TrombleBusNode* a, const TrombleBusNode* b) { return a && b && a->Id == b->Id; }
float X(const TrombleBusNode* n) { return n->transform().localPosition().x; }

}  // namespace

void TrombleRayCastController::Awake() {
  if (engine::LayerMask::NameToLayer(kLayer) < 0) engine::LayerMask::SetLayerName(kLayerIndex, kLayer);
}

void TrombleRayCastController::RecycleBusNodes() {
  ray = engine::Ray{transform().position(), transform().forward()};
  const int layer = engine::LayerMask::NameToLayer(kLayer);
  if (layer < 0) return;
  engine::RaycastHit hit;
  // The mask holds just the one layer, so other colliders cannot block the ray: layer 10 gives 1
  // << 10.
  if (!engine::Physics::Get().Raycast(ray, hit, kRayLength, 1 << layer)) return;
  engine::GameObject* body = hit.gameObject();
  // The collider sits on a child object, and the bus node is looked for on its direct parent.
  engine::GameObject* parent = body ? body->parent() : nullptr;
  TrombleBusNode* N = parent ? parent->GetComponent<TrombleBusNode>() : nullptr;
  if (!N) return;
  OnHit(N, hit.distance);
}

// PrevNode and NextNode here are the recycler's own record of the bus last hit and the one behind
// it, not that bus's links. Distances from kNear to kFar inclusive change nothing, which keeps a
// bus from being swapped to and fro around a single threshold.
void TrombleRayCastController::OnHit(TrombleBusNode* N, float d) {
  TrombleCameraController* camera = TrombleCameraController::Instance();
  auto setMax = [&](float x) { if (camera) camera->maxLimit = x; };
  auto setMin = [&](float x) { if (camera) camera->minLimit = x; };
  if (d < kNear) {
    if (Same(N, PrevNode.get()) && NextNode) {
      if (N->RankId == 0) {
        setMax(X(N));
      } else {
        setMax(X(N) + TrombleBusNode::kSpacing);
        TrombleBusNode* P = N->PrevNode.get();
        TrombleBusNode* S = NextNode.get();
        // A bus with nothing ahead has no front to take the spare: leave the chain.
        if (P && !Same(S, P) && !Same(S, N)) {
          // Ranks 4, 5, 6 with N at 5: the bus of rank 6 goes ahead of 4, and the walk below makes
          // it 3. Both next links must be cleared, or the check at the end of the near branch
          // would take the moved bus back as the one behind.
          P->PrevNode = S;
          NextNode = nullptr;
          N->NextNode = nullptr;
          S->TrombleMovePrev(P);
        }
        if (N->RankId == N->MaxCount) setMin(X(N));
      }
      N->TrombleRefreshRank(N->RankId, N->MaxCount, true, false);
    }
    if (!Same(N, PrevNode.get())) {
      if (N->RankId != N->MaxCount && !N->NextNode) {
        // Q is two places ahead of N. It moves behind N but shows its old rank until a walk
        // reaches it.
        TrombleBusNode* ahead = N->PrevNode.get();
        TrombleBusNode* Q = ahead ? ahead->PrevNode.get() : nullptr;
        if (Q && !Same(Q, N)) {
          // The bus ahead lets go of the one that moves, or the chain would
          // close into a ring and walks would wrap round it.
          ahead->PrevNode = nullptr;
          N->NextNode = Q;
          Q->TrombleMoveNext(N);
        }
      }
      PrevNode = N;
      NextNode = N->NextNode;
      if (NextNode) setMin(X(NextNode.get()));
    }
    if (Same(N, PrevNode.get()) && !NextNode && N->NextNode) NextNode = N->NextNode;
    return;
  }
  if (d > kFar) {
    // Ranks 3, 4, 5 with N at 5: the bus of rank 3 goes behind N, and the forward walk below makes
    // it 6. The last rank needs nobody behind it.
    if (Same(N, PrevNode.get()) && !NextNode && !N->NextNode && N->RankId != N->MaxCount) {
      TrombleBusNode* ahead = N->PrevNode.get();
      TrombleBusNode* Q = ahead ? ahead->PrevNode.get() : nullptr;
      if (Q && !Same(Q, N)) {
        NextNode = Q;
        N->NextNode = Q;
        ahead->PrevNode = nullptr;
        Q->TrombleMoveNext(N);
      }
    }
    // Nothing belongs ahead of rank 0, so a bus standing there goes behind the next one and
    // becomes rank 2 in the walk below.
    if (N->RankId == 0 && Same(N, PrevNode.get()) && NextNode && N->PrevNode) {
      TrombleBusNode* X0 = N->PrevNode.get();
      TrombleBusNode* S = NextNode.get();
      if (!Same(X0, S)) {
        S->NextNode = X0;
        N->PrevNode = nullptr;
        X0->TrombleMoveNext(S);
      }
    }
    if (!Same(N, PrevNode.get())) {
      PrevNode = N;
      NextNode = N->NextNode;
    }
    if (NextNode) setMin(X(NextNode.get()));
    // This has to come after the links are final, since the walk follows them.
    N->TrombleRefreshRank(N->RankId, N->MaxCount, false, true);
  }
}

void TrombleRayCastController::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "PrevNode", PrevNode);
  engine::Field(v, "NextNode", NextNode);
}
