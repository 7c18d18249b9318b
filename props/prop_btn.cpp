#include "props/prop_btn.h"

#include "engine/serialize.h"

namespace UI {

void PropBtn::Awake() {
  if (button) button->onClick.AddListener([this] { OnBtnClick(); });
}

void PropBtn::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "button", button);
  engine::Field(v, "propID", propID);
}

}  // namespace UI
