/*
 * Builds an AnimatorController from JSON text and looks up its states and parameters by name. Load
 * goes through the World's cache and hands the file's text to Parse, which reads parameters, then
 * states, the default state and last the transitions. That order is needed: conditions look up
 * parameters, and transitions store state indices found by name. A broken parameter, state, track
 * or transition is dropped with a warning and the rest still loads, but a controller left with no
 * states gives null. Behaviour names are checked against a process-wide registry during parsing,
 * so they have to be registered before that.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset_cache.h"
#include "engine/assets/asset_path.h"
#include "engine/core/log.h"
#include "engine/render/json_fields.h"

namespace engine {
namespace {

using jsonf::Json;

bool ParseType(std::string_view s, AnimatorParameterType& out) {
  if (s == "bool") out = AnimatorParameterType::Bool;
  else if (s == "int") out = AnimatorParameterType::Int;
  else if (s == "float") out = AnimatorParameterType::Float;
  else if (s == "trigger") out = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

// Parameter values and thresholds are all held as floats, so true becomes 1 and false 0. A string,
// null, array or object quietly gives 0.
float NumberOrBool(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
  if (v.is_number()) return v.get<float>();
  return 0;
}

// Reads one condition; false (with a warning) when it cannot be understood.
bool ParseCondition(const Json& c, const AnimatorController& ctl, std::string_view what, AnimatorCondition& out) {
  out.parameter = jsonf::String(c, "parameter");
  int p = ctl.FindParameter(out.parameter);
  if (p < 0) {
    Log::Warningf("{}: a condition names the unknown parameter \"{}\"", what, out.parameter);
    return false;
  }
  AnimatorParameterType type = ctl.parameters[size_t(p)].type;
  bool isBool = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  std::string mode = jsonf::String(c, "mode");
  const Json* value = jsonf::Member(c, "value");
  // Short form: the key itself is the mode and its value the threshold, so {"greater": 3} is read
  // as mode "greater" with threshold 3.
  if (mode.empty()) {
    for (const char* m : {"equals", "notEquals", "greater", "less"})
      if (const Json* v = jsonf::Member(c, m)) {
        mode = m;
        value = v;
      }
    if (mode.empty()) mode = "true";
  }
  float threshold = value ? NumberOrBool(*value) : 0.0f;
  if (mode == "true" || mode == "trigger") {
    out.mode = AnimatorConditionMode::If;
  } else if (mode == "false") {
    out.mode = AnimatorConditionMode::IfNot;
  } else if (mode == "equals" || mode == "notEquals") {
    if (isBool) {  // a bool compared with a value is a plain true/false test
      // Folds four cases into two: equals true and notEquals false both become If, the other two
      // IfNot. For "notEquals": false the threshold is 0, so (false) == (false) gives want = true,
      // hence If.
      bool want = (threshold != 0) == (mode == "equals");
      out.mode = want ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
    } else {
      out.mode = mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEquals;
    }
  } else if (mode == "greater" || mode == "less") {
    out.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
  } else {
    Log::Warningf("{}: unknown condition mode \"{}\"", what, mode);
    return false;
  }
  out.threshold = threshold;
  return true;
}

std::map<std::string, StateBehaviourFactory, std::less<>>& StateBehaviours() {
  // Built on the first call, so static initialisers in other source files can register behaviours
  // whatever order they run in.
  static std::map<std::string, StateBehaviourFactory, std::less<>> registry;
  return registry;
}

// Reads a state's tracks; a track that cannot be understood is skipped with a warning.
void ParseTracks(const Json& s, std::string_view what, AnimatorState& st) {
  const Json* ts = jsonf::Member(s, "tracks");
  if (!ts || !ts->is_array()) return;
  for (const Json& t : *ts) {
    AnimationTrack track;
    track.path = jsonf::String(t, "path");
    const std::string property = jsonf::String(t, "property", "rotation");
    bool ok = property == "rotation" || property == "position";
    // An unknown property also lands on Rotation here, but ok is already false then and the track
    // is dropped below.
    track.property = property == "position" ? AnimationTrack::Property::Position : AnimationTrack::Property::Rotation;
    if (const Json* keys = jsonf::Member(t, "keys"); ok && keys && keys->is_array()) {
      for (const Json& k : *keys) {
        // A key has to be exactly four numbers. One bad key rejects the whole track, since leaving
        // it out would silently change the motion between its neighbours.
        if (!k.is_array() || k.size() != 4 || !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); })) {
          ok = false;
          break;
        }
        track.keys.emplace_back(k[0].get<float>(), Vec3{k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
      }
    }
    if (!ok || track.keys.empty()) {
      Log::Warningf("{}: state {} has a track of \"{}\" that is not [[time, x, y, z], ...] of rotation or position; "
                    "it is skipped", what, st.name, track.path);
      continue;
    }
    // Sample relies on ascending times, while the file may list keys in any order. The stable sort
    // keeps file order for equal times, which allows a jump: with A then B both at 1 s, Sample(1)
    // gives A and any later time starts from B.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    st.tracks.push_back(std::move(track));
  }
}

}  // namespace

// Scans for the first key at or after t and blends from the one before it. With x = 0 at 0 s and x
// = 10 at 2 s, t = 0.5 gives k = 0.25 and x = 2.5. No keys gives a default Vec3.
Vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].first) continue;
    const auto& [t0, a] = keys[i - 1];
    const auto& [t1, b] = keys[i];
    // By here t is past t0 and at most t1, so the span is positive even when other keys share a
    // time.
    const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    return a + (b - a) * k;
  }
  return keys.back().second;
}

// Registering a name again replaces the earlier factory.
void RegisterStateBehaviour(std::string name, StateBehaviourFactory make) {
  StateBehaviours()[std::move(name)] = std::move(make);
}

bool IsStateBehaviourRegistered(std::string_view name) { return StateBehaviours().contains(name); }

std::unique_ptr<AnimatorStateBehaviour> MakeStateBehaviour(std::string_view name) {
  auto& reg = StateBehaviours();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second();
}

// Exact, case-sensitive match. The index is what defaultState and the transitions store, so
// reordering states after parsing would point them at the wrong ones.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

// Callers asking for the same path in one World share one instance, so changing it affects each of
// them. A null result is cached as well, and the file is not tried again until that cache is
// cleared.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  return AssetCache<AnimatorController>::Load(path, [](std::string_view p) -> std::shared_ptr<AnimatorController> {
    std::string text;
    if (!ReadJsonAssetText(p, "animator controller", text)) return nullptr;
    return Parse(text, p);
  });
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText, std::string_view path) {
  std::string what = fmt::format("animator controller {}", path);
  auto j = jsonf::ParseObject(jsonText, what);
  if (!j) return nullptr;
  auto ctl = std::make_shared<AnimatorController>();
  size_t slash = path.find_last_of('/');
  // "Creatures/Cat" gives the name "Cat"; a path without a slash is used whole.
  ctl->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));

  if (const Json* ps = jsonf::Member(*j, "parameters"); ps && ps->is_array())
    for (const Json& p : *ps) {
      AnimatorParameter param;
      param.name = jsonf::String(p, "name");
      // Skipping a parameter has a knock-on effect: transitions whose conditions name it are
      // dropped further down.
      if (param.name.empty() || !ParseType(jsonf::String(p, "type", "bool"), param.type)) {
        Log::Warningf("{}: a parameter without a name or with an unknown type is skipped", what);
        continue;
      }
      if (const Json* d = jsonf::Member(p, "default")) param.defaultValue = NumberOrBool(*d);
      ctl->parameters.push_back(std::move(param));
    }

  if (const Json* ss = jsonf::Member(*j, "states"); ss && ss->is_array())
    for (const Json& s : *ss) {
      AnimatorState st;
      st.name = jsonf::String(s, "name");
      // FindState sees just the states added so far, so the first of two with the same name is
      // kept and names stay unique.
      if (st.name.empty() || ctl->FindState(st.name) >= 0) {
        Log::Warningf("{}: a state without a name or with a repeated name is skipped", what);
        continue;
      }
      st.length = jsonf::Number(s, "length", 1.0f);
      if (st.length < 0) st.length = 0;
      st.loop = jsonf::Bool(s, "loop", false);
      st.speed = jsonf::Number(s, "speed", 1.0f);
      if (const Json* es = jsonf::Member(s, "events"); es && es->is_array())
        for (const Json& e : *es) {
          AnimationEventInfo ev{jsonf::String(e, "name"), jsonf::Number(e, "time", 0.0f)};
          if (!ev.name.empty()) st.events.push_back(std::move(ev));
        }
      if (const Json* bs = jsonf::Member(s, "behaviours"); bs && bs->is_array())
        for (const Json& b : *bs) {
          std::string name = b.is_string() ? b.get<std::string>() : std::string();
          if (IsStateBehaviourRegistered(name)) st.behaviours.push_back(std::move(name));
          else Log::Warningf("{}: state {} names the unknown behaviour \"{}\"; it is skipped", what, st.name, name);
        }
      ParseTracks(s, what, st);
      if (!st.tracks.empty()) ctl->hasTracks = true;
      ctl->states.push_back(std::move(st));
    }
  // Past this point index 0 is a valid state, which both the preset defaultState and the fallback
  // below depend on.
  if (ctl->states.empty()) {
    Log::Errorf("{}: no states", what);
    return nullptr;
  }

  std::string def = jsonf::String(*j, "defaultState");
  if (!def.empty()) {
    ctl->defaultState = ctl->FindState(def);
    if (ctl->defaultState < 0) {
      Log::Warningf("{}: unknown default state \"{}\"; the first state is used", what, def);
      ctl->defaultState = 0;
    }
  }

  if (const Json* ts = jsonf::Member(*j, "transitions"); ts && ts->is_array())
    for (const Json& t : *ts) {
      AnimatorTransition tr;
      std::string from = jsonf::String(t, "from", "Any");
      std::string to = jsonf::String(t, "to");
      tr.from = from == "Any" ? AnimatorTransition::kAnyState : ctl->FindState(from);
      tr.to = ctl->FindState(to);
      // kAnyState and a failed FindState are both -1, so the source is judged by its text. Testing
      // tr.from alone would either reject "Any" or turn a misspelt source into a transition from
      // every state.
      if ((from != "Any" && tr.from < 0) || tr.to < 0) {
        Log::Warningf("{}: transition {} -> {} names an unknown state and is skipped", what, from, to);
        continue;
      }
      tr.hasExitTime = jsonf::Bool(t, "hasExitTime", false);
      tr.exitTime = jsonf::Number(t, "exitTime", 1.0f);
      tr.canTransitionToSelf = jsonf::Bool(t, "canTransitionToSelf", false);
      tr.duration = jsonf::Number(t, "duration", 0.0f);
      bool ok = true;
      if (const Json* cs = jsonf::Member(t, "conditions"); cs && cs->is_array())
        for (const Json& c : *cs) {
          AnimatorCondition cond;
          // The loop carries on after a failure so that each broken condition gets its own
          // warning.
          if (!ParseCondition(c, *ctl, what, cond)) ok = false;
          else tr.conditions.push_back(std::move(cond));
        }
      // A transition with a broken condition would fire too eagerly: drop it.
      if (ok) ctl->transitions.push_back(std::move(tr));
    }
  return ctl;
}

}  // namespace engine
