#include "props/props_types.h"

#include "engine/serialize.h"
#include "props/prop_btn.h"

void RegisterPropsTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<UI::PropBtn>("PropBtn");
    return true;
  }();
  (void)done;
}
