#pragma once
// An animation state machine asset: parameters, states with their clip length,
// loop flag and events, and the transitions between states.
//
// "<path>.json":
// {"parameters": [{"name": "Run", "type": "bool", "default": false}, {"name": "Sit", "type": "trigger"}],
//  "defaultState": "Idle",
//  "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1,
//              "events": [{"name": "FinishIdle", "time": 0.95}]}],
//  "transitions": [{"from": "Any", "to": "Sit", "conditions": [{"parameter": "Sit"}]},
//                  {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "equals": true}]},
//                  {"from": "Dance1", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}
// A condition is {"parameter", "mode", "value"} with mode one of "true", "false",
// "equals", "notEquals", "greater", "less", "trigger"; or the short forms
// {"parameter", "equals" | "notEquals" | "greater" | "less": value}, and
// {"parameter"} alone for a trigger (set) or a bool (true).
// A state's clip may move parts of the object while the state plays, each
// relative to the pose the part had when the animator first moved it:
//   "tracks": [{"path": "Figure/ArmL", "property": "rotation" | "position",
//               "keys": [[time, x, y, z], ...]}]
// (rotation: Euler degrees turned onto the part's own rotation; position: an
// offset added to its own position; linear between keys; "" is the object itself).
// A state may name behaviours ("behaviours": ["Name"]) registered with
// RegisterStateBehaviour; each animator makes its own of them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimationEventInfo {
  std::string name;
  float time = 0;  // seconds into the clip
};

struct AnimationTrack {
  enum class Property { Position, Rotation };
  std::string path;
  Property property = Property::Rotation;
  std::vector<std::pair<float, Vec3>> keys;  // by time, at least one
  // The value at t seconds: the first key before it, the last after it, linear between.
  Vec3 Sample(float t) const;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // clip length, seconds
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventInfo> events;
  std::vector<std::string> behaviours;  // registered state behaviour names
  std::vector<AnimationTrack> tracks;
};

class Animator;

// Code attached to one state of a controller; stepped while its animator is in that state.
class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  // Once a step while the state is current, after its events.
  virtual void OnStateUpdate(Animator& animator, const AnimatorState& state) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;
void RegisterStateBehaviour(std::string name, StateBehaviourFactory make);
template <typename T>
void RegisterStateBehaviour(std::string name) {
  RegisterStateBehaviour(std::move(name), [] { return std::make_unique<T>(); });
}
// A new behaviour of that name; none when no such name is registered.
std::unique_ptr<AnimatorStateBehaviour> MakeStateBehaviour(std::string_view name);
bool IsStateBehaviourRegistered(std::string_view name);

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;               // normalized time of the source state
  bool canTransitionToSelf = false;  // for transitions from any state
  float duration = 0;               // blend time; states switch at once here
};

class AnimatorController {
 public:
  // Cached per World; none and an error line when missing or broken.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view path);

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;
  bool hasTracks = false;  // some state moves parts

  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view paramName) const;
};

}  // namespace engine
