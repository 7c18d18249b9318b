/*
 * Plays state machines on scene objects: AnimationSystem steps its registered animators once per
 * Update phase. A step advances the state's time, fires the events passed on the way, runs the
 * state's behaviours, takes at most one transition and then poses the parts. Events and behaviours
 * can call back into the animator, so the step compares enterSerial_, the controller and the
 * active flag afterwards and stops if something changed. Parameter values sit in values_, where
 * Write puts them and the transition conditions read them.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/assets/serialize.h"

namespace engine {
namespace {

// A long frame over a short looping clip fires each event at most this often.
constexpr int kMaxEventRepeats = 64;

}  // namespace

// ---- parameters ----

void Animator::Record(AnimatorRecord::Kind kind, std::string_view name, float value) {
  // The history is bounded: at the limit the oldest record makes room for the new one.
  if (history_.size() >= kHistoryLimit) history_.pop_front();
  history_.push_back({kind, std::string(name), value});
}

void Animator::Write(std::string_view name, float value, AnimatorParameterType type) {
  // Recorded before the name is checked, so writes to unknown parameters show up in the history
  // too.
  Record(AnimatorRecord::Kind::Parameter, name, value);
  if (controller_ && controller_->FindParameter(name) < 0) {
    // Warns once per name, as such a write may come every frame. SetController empties the list.
    if (std::find(warnedUnknown_.begin(), warnedUnknown_.end(), name) == warnedUnknown_.end()) {
      warnedUnknown_.emplace_back(name);
      Log::Warningf("Animator {}: parameter \"{}\" does not exist", owner_ ? gameObject().name() : std::string(), name);
    }
    return;
  }
  // Without a controller yet the value is kept and taken over when one is set.
  auto it = values_.find(name);
  if (it == values_.end()) values_.emplace(std::string(name), value);
  else it->second = value;
}

// A written value wins over the controller's default, and a name known to neither reads as 0.
float Animator::Read(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) return it->second;
  if (controller_)
    if (int p = controller_->FindParameter(name); p >= 0) return controller_->parameters[size_t(p)].defaultValue;
  return 0;
}

void Animator::MakeStateBehaviours() {
  stateBehaviours_.clear();
  if (!controller_) return;
  // One list per state, at the same index as the state, so a state without behaviours keeps an
  // empty list.
  stateBehaviours_.resize(controller_->states.size());
  for (size_t i = 0; i < controller_->states.size(); ++i)
    for (auto& name : controller_->states[i].behaviours)
      if (auto b = MakeStateBehaviour(name)) stateBehaviours_[i].push_back(std::move(b));
}

// Puts the parts back to the pose they had before the first track moved them, then forgets them.
// trackParts_ is indexed by the states of the current controller, so it cannot outlive a change of
// controller.
void Animator::RestPose() {
  for (auto& p : parts_)
    if (Transform* t = p.target.get()) {
      t->SetLocalPosition(p.restPosition);
      t->SetLocalRotation(p.restRotation);
    }
  parts_.clear();
  trackParts_.clear();
}

void Animator::ApplyPose() {
  if (!controller_ || !controller_->hasTracks || state_ < 0) return;
  // trackParts_[s][i] is the index in parts_ of track i of state s. Tracks with the same path
  // share one part and so one rest pose. A path that is not found still gets an entry, with a null
  // target, which keeps the indices aligned and warns only once.
  if (trackParts_.empty()) {  // first pose: find the parts and keep their own pose
    trackParts_.resize(controller_->states.size());
    for (size_t s = 0; s < controller_->states.size(); ++s)
      for (auto& track : controller_->states[s].tracks) {
        auto it = std::find_if(parts_.begin(), parts_.end(), [&](auto& p) { return p.path == track.path; });
        if (it == parts_.end()) {
          Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
          if (!t)
            Log::Warningf("Animator {}: no part \"{}\" for the tracks of state {}", gameObject().name(), track.path,
                          controller_->states[s].name);
          parts_.push_back({track.path, t, t ? t->localPosition() : Vec3{}, t ? t->localRotation() : Quat{}, {}, {}});
          it = parts_.end() - 1;
        }
        trackParts_[s].push_back(static_cast<size_t>(it - parts_.begin()));
      }
  }
  // All parts start again from rest, including those the current state has no track for; otherwise
  // they would stay where the previous state left them.
  for (auto& p : parts_) {
    p.position = p.restPosition;
    p.rotation = p.restRotation;
  }
  const AnimatorState& st = controller_->states[size_t(state_)];
  // With a length of 2 and a state time of 5, a looping clip samples at 1 and a clip that does not
  // loop holds its end at 2.
  const float t = st.loop && st.length > 0 ? std::fmod(stateTime_, st.length) : std::min(stateTime_, st.length);
  for (size_t i = 0; i < st.tracks.size(); ++i) {
    PosedPart& p = parts_[trackParts_[size_t(state_)][i]];
    const Vec3 v = st.tracks[i].Sample(t);
    // Tracks are offsets from the rest pose: positions add up, and rotations multiply on the right
    // in track order.
    if (st.tracks[i].property == AnimationTrack::Property::Position) p.position += v;
    else p.rotation = p.rotation * Quat::Euler(v);
  }
  for (auto& p : parts_)
    if (Transform* target = p.target.get()) {
      if (!(target->localPosition() == p.position)) target->SetLocalPosition(p.position);
      if (!(target->localRotation() == p.rotation)) target->SetLocalRotation(p.rotation);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // Has to run while the old controller's parts are still known. Setting the same controller again
  // skips it but still restarts the default state.
  if (c != controller_) RestPose();
  controller_ = std::move(c);
  warnedUnknown_.clear();
  MakeStateBehaviours();
  if (!controller_) {
    state_ = -1;
    stateTime_ = 0;
    return;
  }
  // Values already written survive for parameters the new controller has, the others take its
  // defaults, and names it lacks are dropped. This is how a value written before any controller
  // was set takes effect.
  std::map<std::string, float, std::less<>> kept;
  for (auto& p : controller_->parameters) {
    auto it = values_.find(p.name);
    kept[p.name] = it != values_.end() ? it->second : p.defaultValue;
  }
  values_ = std::move(kept);
  Enter(controller_->defaultState, 0);
}

void Animator::ResetToDefaults() {
  if (!controller_) return;
  values_.clear();
  for (auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
  Enter(controller_->defaultState, 0);
}

// ---- states ----

void Animator::Enter(int state, float normalizedTime) {
  // An index out of range leaves the current state running.
  if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
  state_ = state;
  // A normalized time of 0.5 in a clip of length 3 starts at 1.5.
  stateTime_ = normalizedTime * controller_->states[size_t(state)].length;
  // Counts entries, not changes of state, so entering the same state again is also noticed by a
  // running step.
  ++enterSerial_;
  Record(AnimatorRecord::Kind::State, controller_->states[size_t(state)].name, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warningf("Animator {}: no state \"{}\" to play", owner_ ? gameObject().name() : std::string(), stateName);
    return;
  }
  Enter(s, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  // A static empty name, so the returned reference stays valid when there is no state.
  static const std::string kNone;
  return hasState() ? controller_->states[size_t(state_)].name : kNone;
}

float Animator::currentClipLength() const { return hasState() ? controller_->states[size_t(state_)].length : 0.0f; }

// Not wrapped or capped: 3 seconds into a clip of length 2 gives 1.5, looping or not. A clip
// without length counts as finished at 1, so an exit time up to 1 passes at once.
float Animator::normalizedTime() const {
  float len = currentClipLength();
  if (!hasState()) return 0;
  return len > 0 ? stateTime_ / len : 1.0f;
}

float Animator::GetClipLength(std::string_view stateName) const {
  int s = controller_ ? controller_->FindState(stateName) : -1;
  return s < 0 ? 0.0f : controller_->states[size_t(s)].length;
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list holds too.
  for (auto& c : t.conditions) {
    float v = Read(c.parameter);
    bool ok = true;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0; break;
      case AnimatorConditionMode::IfNot: ok = v == 0; break;
      // Parameters are stored as floats, so equality compares rounded values: 2.4 equals 2, but
      // 2.6 does not.
      case AnimatorConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case AnimatorConditionMode::NotEquals: ok = std::lround(v) != std::lround(c.threshold); break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes the first ready transition in list order, so the order in the controller decides between
// several.
bool Animator::EvaluateTransitions() {
  auto ready = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
    return ConditionsHold(t);
  };
  const AnimatorTransition* chosen = nullptr;
  // Transitions from any state come first.
  for (auto& t : controller_->transitions)
    if (t.from == AnimatorTransition::kAnyState && (t.to != state_ || t.canTransitionToSelf) && ready(t)) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (auto& t : controller_->transitions)
      if (t.from == state_ && ready(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return false;
  // A trigger is used up by the transition that read it.
  for (auto& c : chosen->conditions) {
    // Only triggers named by the chosen transition are reset; others stay set and can fire a later
    // one.
    int p = controller_->FindParameter(c.parameter);
    if (p >= 0 && controller_->parameters[size_t(p)].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
  }
  Enter(chosen->to, 0);
  return true;
}

void Animator::FireEvents(const AnimatorState& s, float t0, float t1) {
  // Holds pointers to names inside s, so s must outlive the calls below. StepStates sees to that
  // by holding the controller in keep.
  std::vector<std::pair<float, const std::string*>> due;
  for (auto& e : s.events) {
    if (!s.loop || s.length <= 0) {
      // The window includes t0 but not t1, so an event exactly on the border of two steps fires
      // once, in the later one.
      if (e.time >= t0 && e.time < t1) due.emplace_back(e.time, &e.name);
      continue;
    }
    // k is the first loop in which the event is not before t0. With length 2, an event at 0.5 and
    // a window from 2.4 to 4.6, k starts at 1 and the event is due at 2.5 and 4.5; 6.5 is past the
    // end.
    float k = std::max(0.0f, std::ceil((t0 - e.time) / s.length));
    for (int n = 0; n < kMaxEventRepeats; ++n, k += 1) {
      float at = e.time + k * s.length;
      if (at >= t1) break;
      if (at >= t0) due.emplace_back(at, &e.name);
    }
  }
  if (due.empty()) return;
  // Events were gathered one by one, so loops may be out of order. The stable sort keeps the
  // listed order for equal times.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [at, name] : due) {
    auto comps = gameObject().components();  // receivers may add or remove components
    for (auto& c : comps) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) r->OnAnimationEvent(*name);
    }
    if (!isActiveAndEnabled()) return;  // a receiver switched the figure off
  }
}

void Animator::Step(float dt) {
  StepStates(dt);
  // The pose comes after the states, so a state entered in this step shows at once. A callback may
  // have switched the figure off, and then it is not posed.
  if (isActiveAndEnabled()) ApplyPose();
}

void Animator::StepStates(float dt) {
  if (!controller_ || state_ < 0 || dt <= 0) return;
  auto keep = controller_;  // a receiver may swap the controller mid-step
  const AnimatorState& st = keep->states[size_t(state_)];
  float advance = dt * speed * st.speed;
  // With an advance of zero or less the time stands still and no events fire, but behaviours and
  // transitions still run.
  if (advance > 0) {
    float t0 = stateTime_;
    // Time moves on before the events fire, so a receiver reads the new time, and a state it
    // enters is not advanced by this step.
    stateTime_ += advance;
    unsigned serial = enterSerial_;
    FireEvents(st, t0, stateTime_);
    // After such a change st is no longer the state to work on, so the rest waits for the next
    // step.
    if (serial != enterSerial_ || controller_ != keep || !isActiveAndEnabled()) return;
  }
  if (size_t(state_) < stateBehaviours_.size() && !stateBehaviours_[size_t(state_)].empty()) {
    unsigned serial = enterSerial_;
    const auto behaviours = stateBehaviours_[size_t(state_)];  // a behaviour may swap the controller
    for (auto& b : behaviours) {
      b->OnStateUpdate(*this, st);
      if (serial != enterSerial_ || controller_ != keep || !isActiveAndEnabled()) return;
    }
  }
  // One transition per step at most. The new state starts at 0, without the time by which the old
  // one overran.
  EvaluateTransitions();
}

// ---- lifecycle ----

void Animator::Awake() {
  // A controller that is already set, as by Serialize, is not loaded again.
  if (!controller_ && !controllerPath.empty()) SetController(AnimatorController::Load(controllerPath));
}

void Animator::OnEnable() {
  World::Get().GetService<AnimationSystem>().Add(this);
  if (controller_ && state_ < 0) Enter(controller_->defaultState, 0);
}

void Animator::OnDisable() {
  // FindService may give no system, in which case there is nothing to leave.
  if (auto* sys = World::Get().FindService<AnimationSystem>()) sys->Remove(this);
  if (!keepStateOnDisable) ResetToDefaults();
}

void Animator::Serialize(FieldVisitor& v) {
  std::string before = controllerPath;
  Field(v, "controller", controllerPath);
  // Reading the same path again does not restart the animation; an emptied path removes the
  // controller.
  if (v.reading() && controllerPath != before)
    SetController(controllerPath.empty() ? nullptr : AnimatorController::Load(controllerPath));
  Field(v, "applyRootMotion", applyRootMotion);
  Field(v, "speed", speed);
  FieldEnum(v, "updateMode", updateMode);
  Field(v, "keepStateOnDisable", keepStateOnDisable);
}

// ---- system ----

AnimationSystem::AnimationSystem(World& w) : world_(w) {
  hook_ = w.AddHook(FramePhase::Update, kHookOrder, [this] { Tick(); });
}

// The hook's callback captures this, so it must not outlive the system.
AnimationSystem::~AnimationSystem() { world_.RemoveHook(hook_); }

void AnimationSystem::Add(Animator* a) {
  // An animator already listed is not added again, as it would be stepped twice per frame.
  for (auto& r : animators_)
    if (r.get() == a) return;
  animators_.emplace_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  // Also clears out references whose animator no longer exists.
  std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r || r.get() == a; });
}

void AnimationSystem::Tick() {
  const Time& t = world_.time();
  // Steps run callbacks that may enable or disable animators and so change animators_, hence the
  // loop over a copy. An animator added meanwhile starts with the next tick, and one switched off
  // is skipped by the check below.
  snapshot_ = animators_;
  for (auto& r : snapshot_)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled())
      a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
  snapshot_.clear();
}

}  // namespace engine
