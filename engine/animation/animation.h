#pragma once
// The Animator: runs an AnimatorController's state machine on an object.
// Stepped once a frame in the Update phase with scaled time (time scale 0
// freezes it: no transitions, no events). After each step the current state's
// tracks pose the parts they name; parts no track of the state names are back
// in the pose they had before the animator first moved them. Animation events go by name to
// every enabled component of the object that implements AnimationEventReceiver.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class FieldVisitor;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What an animator did, for tests: parameter writes and state changes.
struct AnimatorRecord {
  enum class Kind { Parameter, State };
  Kind kind;
  std::string name;  // parameter name, or the state entered
  float value = 0;   // parameter value (bools and triggers 1 or 0)
  bool operator==(const AnimatorRecord&) const = default;
};

class Animator : public Component {
 public:
  static constexpr size_t kHistoryLimit = 256;

  // Resets parameters to the controller's defaults (keeping values already
  // written to parameters it declares) and enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // A controller asset path, loaded when the animator wakes (templates set this).
  std::string controllerPath;

  void SetBool(std::string_view name, bool v) { Write(name, v ? 1.0f : 0.0f, AnimatorParameterType::Bool); }
  void SetInteger(std::string_view name, int v) { Write(name, static_cast<float>(v), AnimatorParameterType::Int); }
  void SetFloat(std::string_view name, float v) { Write(name, v, AnimatorParameterType::Float); }
  void SetTrigger(std::string_view name) { Write(name, 1.0f, AnimatorParameterType::Trigger); }
  void ResetTrigger(std::string_view name) { Write(name, 0.0f, AnimatorParameterType::Trigger); }
  bool GetBool(std::string_view name) const { return Read(name) != 0; }
  int GetInteger(std::string_view name) const { return static_cast<int>(Read(name)); }
  float GetFloat(std::string_view name) const { return Read(name); }
  bool IsTriggerSet(std::string_view name) const { return Read(name) != 0; }

  // Enters a state at once (normalizedTime into it); a warning when there is no such state.
  void Play(std::string_view stateName, float normalizedTime = 0);
  // Blending is not modelled: the state is entered at once.
  void CrossFade(std::string_view stateName, float duration) { Play(stateName); }

  bool hasState() const { return controller_ && state_ >= 0; }
  // Empty when no controller is set.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return hasState() && currentStateName() == stateName; }
  // Time in the state over its clip length; past 1 after the clip's end (counts loops).
  float normalizedTime() const;
  float stateTime() const { return stateTime_; }
  float currentClipLength() const;
  // The clip length of a state of the controller; 0 when unknown.
  float GetClipLength(std::string_view stateName) const;
  bool HasState(std::string_view stateName) const { return controller_ && controller_->FindState(stateName) >= 0; }
  bool HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

  bool applyRootMotion = false;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Keeps state and parameters when the object is switched off; otherwise
  // they are back at their defaults when it comes on again.
  bool keepStateOnDisable = false;

  // One step of dt seconds (called by the animation system; tests may call it).
  void Step(float dt);

  const std::deque<AnimatorRecord>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Serialize(FieldVisitor& v) override;

 private:
  void Write(std::string_view name, float value, AnimatorParameterType type);
  float Read(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  void ResetToDefaults();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool EvaluateTransitions();
  void FireEvents(const AnimatorState& s, float t0, float t1);
  void Record(AnimatorRecord::Kind kind, std::string_view name, float value);
  void MakeStateBehaviours();
  void StepStates(float dt);
  // Poses the parts of the current state's tracks (and rests the others).
  void ApplyPose();
  // Puts every part the tracks moved back in its own pose and forgets them.
  void RestPose();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, float, std::less<>> values_;
  std::vector<std::string> warnedUnknown_;
  int state_ = -1;
  float stateTime_ = 0;
  unsigned enterSerial_ = 0;  // changes whenever a state is entered
  std::deque<AnimatorRecord> history_;
  // A part some track moves: found on first use, with the pose it had then.
  struct PosedPart {
    std::string path;
    Ref<Transform> target;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 position;  // this step's pose
    Quat rotation;
  };
  std::vector<PosedPart> parts_;
  std::vector<std::vector<size_t>> trackParts_;  // by state, by track: index into parts_
  // This animator's own state behaviours, by state index.
  std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>> stateBehaviours_;
};

// Steps every enabled animator once a frame.
class AnimationSystem : public Service {
 public:
  static constexpr int kHookOrder = 100;
  explicit AnimationSystem(World& w);
  ~AnimationSystem() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  int count() const { return static_cast<int>(animators_.size()); }

 private:
  void Tick();
  World& world_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> snapshot_;
};

}  // namespace engine
