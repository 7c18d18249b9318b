#pragma once
// The base of every screen. A screen is shown with a list of any-typed
// arguments and hidden with one any-typed value, which reaches the hide
// callback. Callbacks are attached after Show (Show clears them):
//
//   GameOverPanel::ShowPanel({-1, std::string("失败")})->OnPanelHide([](const std::any&) { ... });
//
// Each screen class declares its registry key with TESK_PANEL (ui_manager.h).
#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace Tesk {

// Marks the control holders that screens derive from; it has no operations.
class IUIPanelComponents {
 public:
  virtual ~IUIPanelComponents() = default;
};

class UIPanel : public engine::Behaviour {
 public:
  using ShowAction = std::function<void()>;
  using HideAction = std::function<void(const std::any&)>;

  using PanelSelf = UIPanel;
  static constexpr const char* FullName = "Tesk.UIPanel";

  bool isShowIng = false;
  bool addToUIManager = true;
  engine::Ref<engine::RectTransform> panelRect;
  // The arguments of the last Show that carried any.
  std::vector<std::any> Args;
  std::any hideArg;

  // The registry key of the object's own class: namespace, a point, class name.
  virtual const char* PanelTypeName() const { return FullName; }
  // The class that declared that key, to catch a screen that forgot its own.
  virtual const std::type_info& PanelTypeInfo() const { return typeid(UIPanel); }

  // Creation hook: a screen that starts inactive runs it on its first Show.
  void Awake() override;
  // Shows the screen's object.
  virtual void LShow();
  // Hides the screen's object, then runs the hide callback with hideArg.
  virtual void LHide();
  // Screens attach their click handlers here.
  virtual void BindButtonEvent() {}

  // What closing the screen leads on to, for a screen that cannot be shown
  // at all (ShowPanel runs it with the arguments it was given): a screen
  // that the flow waits on hides this with its own way on. Here: nothing.
  static void CloseUnshown(const std::vector<std::any>&) {}

  UIPanel* Show(std::vector<std::any> args = {});
  UIPanel* Hide(std::any arg = {});
  UIPanel* OnPanelShow(ShowAction action);
  UIPanel* OnPanelHide(HideAction action);
  void InvokeShowAction();
  void InvokeHideAction();

  // Whether the showing of that number is still the one on display (a new
  // number comes with every Show and every Hide).
  bool IsStillShowing(int token) const { return isShowIng && showToken_ == token; }
  // `action` bound to the showing on display now: an answer that comes after
  // the screen was hidden, shown again or destroyed (a host's video that ends
  // after the player has moved on) is dropped with the warning `lateLine`
  // (none when it is empty). An answer that carries values names their
  // types: WhileShowing<bool>([this](bool v) { ... }, "").
  template <class... Args, class Action>
  std::function<void(Args...)> WhileShowing(Action action, std::string lateLine) {
    engine::Ref<UIPanel> self(this);
    return [self, token = showToken_, act = std::function<void(Args...)>(std::move(action)),
            lateLine = std::move(lateLine)](Args... args) {
      if (!StillShowing(self.get(), token, lateLine)) return;
      if (act) act(args...);
    };
  }

  ShowAction& GetOnPanelShowAction() { return onShow_; }
  HideAction& GetOnPanelHideAction() { return onHide_; }

  // Argument `index` of the last Show as a T; fallback when there is none
  // or it holds another type.
  template <class T>
  T ArgAt(size_t index, T fallback = T{}) const {
    if (index >= Args.size()) return fallback;
    const T* value = std::any_cast<T>(&Args[index]);
    return value ? *value : fallback;
  }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  ShowAction onShow_;
  HideAction onHide_;
  int showToken_ = 0;

  // Whether `panel` is still on the showing `token`; when not, `lateLine` is said.
  static bool StillShowing(const UIPanel* panel, int token, const std::string& lateLine);
};

namespace detail {
// A full type name names the class: "Ns.Class" or the bare "Class".
consteval bool NamesClass(const char* full, const char* cls) {
  size_t f = 0, c = 0;
  while (full[f]) ++f;
  while (cls[c]) ++c;
  if (c > f) return false;
  for (size_t i = 0; i < c; ++i)
    if (full[f - c + i] != cls[i]) return false;
  return f == c || full[f - c - 1] == '.';
}
}  // namespace detail

}  // namespace Tesk
