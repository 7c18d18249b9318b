/*
 * Switches a seated figure's two bandage objects, both hidden from Awake until Show is called. A
 * reference that is not set is skipped.
 */
#include "passengers/tromble_equip_component.h"

void TrombleEquipComponent::Show(VehicleType type) {
  if (engine::GameObject* head = headBengdai.get()) head->SetActive(true);
  // Returns before the hand is touched, so Show leaves its state as it was.
  if (type == VehicleType::MagicCarpet) return;
  if (engine::GameObject* hand = rightHandBengdai.get()) hand->SetActive(true);
}

void TrombleEquipComponent::Hide() {
  if (engine::GameObject* head = headBengdai.get()) head->SetActive(false);
  if (engine::GameObject* hand = rightHandBengdai.get()) hand->SetActive(false);
}

void TrombleEquipComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "headBengdai", headBengdai);
  engine::Field(v, "rightHandBengdai", rightHandBengdai);
}
