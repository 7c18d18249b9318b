#pragma once
// Controls that take taps: the shared Selectable base (interactable switch,
// pressed state and the tint it gives its graphic) and Button.
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition { None, ColorTint };

  Transition transition = Transition::ColorTint;
  // The graphic that shows the state; the graphic on the same object when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own switch, every canvas group above it, and active and enabled.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override { RefreshLook(); }
  void OnDisable() override;
  // Canvas groups may change under it at any time; the look follows each frame.
  void LateUpdate() override { RefreshLook(); }
  void Serialize(FieldVisitor& v) override;

 protected:
  Graphic* graphic() const;
  void RefreshLook();

  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks as a tap would (tests, keyboard shortcuts), when interactable.
  void Press();
};

}  // namespace engine
