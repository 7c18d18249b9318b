#pragma once
// On/off controls and groups of them where at most one is on.
#include <vector>

#include "engine/ui/button.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  // Shown while on (the tick).
  Ref<Graphic> checkmark;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Serialize(FieldVisitor& v) override;

 private:
  void Set(bool on, bool notify);
  void RefreshMark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  // Whether the last toggle that is on may be switched off.
  bool allowSwitchOff = false;

  // Switches every other toggle of the group off.
  void NotifyToggleOn(Toggle& on, bool notify = true);
  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  void SetAllTogglesOff(bool notify = true);
  // Without switch-off, exactly one toggle is on: the first when none is, and
  // only the first of several.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void Serialize(FieldVisitor& v) override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
