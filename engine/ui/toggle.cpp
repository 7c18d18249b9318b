/*
 * Switches toggles on and off and lets a group hold them to one choice. Enabled toggles sit in
 * their group's list; switching one on leads from Toggle::Set to NotifyToggleOn, which switches
 * the rest off through their own Set. A toggle changes its own state before it asks the group, and
 * the group's checks rely on that order.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/assets/serialize.h"

namespace engine {

// ---- Toggle ----

void Toggle::Awake() {
  Selectable::Awake();
  RefreshMark();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    // Registering comes first so that AnyTogglesOn finds this toggle while the others switch off;
    // otherwise a group without switch-off would turn them back on.
    g->RegisterToggle(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // A group without switch-off keeps its last toggle on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      // Clicking the last toggle that is on ends here: it goes back to on, so isOn_ equals was and
      // no event is sent.
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  RefreshMark();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::RefreshMark() {
  if (Graphic* mark = checkmark.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Serialize(FieldVisitor& v) {
  Selectable::Serialize(v);
  Field(v, "isOn", isOn_);
  Field(v, "checkmark", checkmark);
  Field(v, "group", group_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle& t) {
  for (auto& r : toggles_)
    if (r.get() == &t) return;
  toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  // References that have gone empty are dropped along the way.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // A copy, since listeners run by SetIsOn may register or unregister toggles.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == &on) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Without this, Set would turn the last toggle back on.
  allowSwitchOff = true;
  auto list = toggles_;
  for (auto& r : list) {
    if (Toggle* t = r.get()) {
      if (notify)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->SetIsOn(true);
    return;
  }
  auto on = ActiveToggles();
  // The first stays on, so Set lets the others go off even without switch-off.
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

// Membership isn't stored here: toggles store their group and register in OnEnable.
void ToggleGroup::Serialize(FieldVisitor& v) { Field(v, "allowSwitchOff", allowSwitchOff); }

}  // namespace engine
