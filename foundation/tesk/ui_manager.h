#pragma once
// The registry of a scene's screens. It sits on the root object of the
// screens and, once, keys every screen below it (inactive ones included) by
// the full type name of the screen's class. A lookup of a screen the scene
// does not hold logs "UIManager: panel not found: <name>" and gives none.
//
// A screen that cannot be shown (its file "UI/<Class>.json" did not load, so
// the scene lacks it) must not stop the flow that showed it: ShowPanel logs
// one error naming the file and runs the class's CloseUnshown with the
// arguments, which goes on as if the screen had closed at once.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "foundation/tesk/ui_panel.h"

// Declares a screen class's registry key and its static entry points; put it
// first in the class body:
//
//   namespace GameUI {
//   class GameOverPanel : public GameOverPanelComponents {
//     TESK_PANEL(GameOverPanel, "GameUI.GameOverPanel")
//    ...
//
// Panel() is the registered screen of the class, ShowPanel(args) and
// HidePanel(arg) show or hide it; all give none when the scene lacks it
// (ShowPanel then runs Class::CloseUnshown(args)).
#define TESK_PANEL(Class, fullName)                                                                  \
 public:                                                                                             \
  using PanelSelf = Class;                                                                           \
  static constexpr const char* FullName = fullName;                                                  \
  static_assert(::Tesk::detail::NamesClass(fullName, #Class), "a panel's full name ends in its class"); \
  const char* PanelTypeName() const override { return FullName; }                                    \
  const std::type_info& PanelTypeInfo() const override { return typeid(Class); }                     \
  static Class* Panel() { return ::Tesk::UIManager::GetPanel<Class>(); }                            \
  static ::Tesk::UIPanel* ShowPanel(std::vector<std::any> args = {}) {                               \
    if (Class* panel = dynamic_cast<Class*>(::Tesk::UIManager::Find(FullName)))                      \
      return panel->Show(std::move(args));                                                           \
    ::Tesk::UIManager::ReportUnshown(FullName);                                                      \
    Class::CloseUnshown(args);                                                                       \
    return nullptr;                                                                                  \
  }                                                                                                  \
  static ::Tesk::UIPanel* HidePanel(std::any arg = {}) {                                             \
    Class* panel = Panel();                                                                          \
    return panel ? panel->Hide(std::move(arg)) : nullptr;                                            \
  }

namespace Tesk {

class UIManager : public engine::Behaviour {
 public:
  // Every screen on this object and below it, registered or not.
  std::vector<engine::Ref<UIPanel>> _panels;
  std::map<std::string, engine::Ref<UIPanel>, std::less<>> _panelDict;
  static inline engine::Ref<UIManager> _instance;

  // The live registry; otherwise the one in the scene, registered now. None
  // in a scene without one.
  static UIManager* Instance();
  // Registers the screens; does nothing while a live registry is stored.
  UIManager* Init();

  void Awake() override { Init(); }

  template <class T>
  static T* GetPanel() {
    static_assert(std::is_same_v<typename T::PanelSelf, T>, "declare the panel's key with TESK_PANEL");
    return dynamic_cast<T*>(Lookup(T::FullName));
  }
  template <class T>
  static void ShowPanel() {
    T::ShowPanel({});
  }
  template <class T>
  static void HidePanel() {
    if (T* panel = GetPanel<T>()) panel->Hide({});
  }

  // The screen registered under fullName, or none (logged).
  static UIPanel* Lookup(std::string_view fullName);
  // The same without a line, for a caller that says more itself.
  static UIPanel* Find(std::string_view fullName);
  // The one error line for a screen that cannot be shown, naming its file.
  static void ReportUnshown(std::string_view fullName);
};

}  // namespace Tesk
