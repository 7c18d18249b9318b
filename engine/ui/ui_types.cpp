/*
 * Registers the UI component classes with the engine in a single call, pairing each class with a
 * text name spelled like the class itself.
 */
#include "engine/ui/ui_types.h"

#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

// A new UI component needs its own line here to be covered by this call. Selectable, the base
// class of Slider and Toggle, isn't registered here itself.
void RegisterUITypes() {
  RegisterComponentType<Canvas>("Canvas");
  RegisterComponentType<CanvasGroup>("CanvasGroup");
  RegisterComponentType<RectMask2D>("RectMask2D");
  RegisterComponentType<RectTransform>("RectTransform");
  RegisterComponentType<Image>("Image");
  RegisterComponentType<RawImage>("RawImage");
  RegisterComponentType<Text>("Text");
  RegisterComponentType<Button>("Button");
  RegisterComponentType<Toggle>("Toggle");
  RegisterComponentType<ToggleGroup>("ToggleGroup");
  RegisterComponentType<Slider>("Slider");
  RegisterComponentType<ScrollRect>("ScrollRect");
  RegisterComponentType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponentType<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine
