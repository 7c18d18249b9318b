/*
 * Keeps the pressed and interactable state of a control and shows it as a tint on its graphic.
 * Pointer events and SetInteractable change the flags, then RefreshLook picks the colour from
 * them. A click reaches onClick only through Press, which asks IsInteractable again at that
 * moment.
 */
#include "engine/ui/button.h"

#include "engine/assets/serialize.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::Awake() { EnsureRectTransform(gameObject()); }

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::RefreshLook() {
  Graphic* g = graphic();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::White());
    return;
  }
  // Not interactable wins over pressed, so a control held down while a canvas group switches it
  // off shows disabledColor at once.
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else if (pressed_)
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable: a control switched off in mid-press would otherwise
  // stay pressed.
  pressed_ = false;
  RefreshLook();
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshLook();
}

void Selectable::Serialize(FieldVisitor& v) {
  Field(v, "interactable", interactable_);
  FieldEnum(v, "transition", transition);
  Field(v, "targetGraphic", targetGraphic);
  Field(v, "normalColor", normalColor);
  Field(v, "pressedColor", pressedColor);
  Field(v, "disabledColor", disabledColor);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
