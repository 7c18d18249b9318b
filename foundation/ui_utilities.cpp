/*
 * Registers the UI helper behaviours for use by name, once however often it is called; the
 * breathing one goes in without its namespace.
 */
#include "foundation/ui_utilities.h"

#include "engine/assets/serialize.h"
#include "foundation/scroll_center_on_item.h"
#include "foundation/special_slider.h"
#include "foundation/ui_breath.h"

void RegisterUIUtilityTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<SpecialSlider>("SpecialSlider");
    engine::RegisterComponentType<ScrollCenterOnItem>("ScrollCenterOnItem");
    engine::RegisterComponentType<Mirot_Tools::Mirot_UIBreath>("Mirot_UIBreath");
    return true;
  }();
  (void)done;
}
