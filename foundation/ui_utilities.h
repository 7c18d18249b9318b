#pragma once
// Registers the screens' control utilities (SpecialSlider,
// ScrollCenterOnItem, Mirot_UIBreath) under their class names; idempotent.
void RegisterUIUtilityTypes();
