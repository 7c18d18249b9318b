#pragma once
// Value holders that tell listeners of every write: the music, effects and
// vibration switches are SwitchProperty<bool>.
//
// A listener has an identity so that it can be removed again with a freshly
// made listener of the same method and object (the settings screen does this
// when it goes away).
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

template <class T>
class SwitchListener {
 public:
  using Fn = std::function<void(T)>;

  // A free function: equal to every listener made from the same function.
  SwitchListener(void (*fn)(T)) : fn_(fn), kind_(&typeid(fn)) {  // NOLINT: implicit, like a delegate
    static_assert(sizeof(fn) <= sizeof(Method));
    std::memcpy(method_.data(), &fn, sizeof(fn));
  }

  // A method of an object: equal to every listener of the same method on the same object.
  template <class C>
  SwitchListener(C* target, void (C::*method)(T))
      : fn_([target, method](T v) { (target->*method)(std::move(v)); }), target_(target), kind_(&typeid(method)) {
    static_assert(sizeof(method) <= sizeof(Method));
    std::memcpy(method_.data(), &method, sizeof(method));
  }

  // Any callable, with an identity the caller picks: equal when the keys are.
  SwitchListener(Fn fn, const void* key) : fn_(std::move(fn)), target_(key), kind_(&typeid(Fn)) {}

  void operator()(T value) const {
    if (fn_) fn_(std::move(value));
  }

  bool operator==(const SwitchListener& o) const {
    return target_ == o.target_ && *kind_ == *o.kind_ && method_ == o.method_;
  }

 private:
  using Method = std::array<unsigned char, 2 * sizeof(void*)>;
  Fn fn_;
  const void* target_ = nullptr;
  const std::type_info* kind_;
  Method method_{};
};

template <class T>
class SwitchProperty {
 public:
  using Listener = SwitchListener<T>;

  virtual ~SwitchProperty() = default;

  virtual T GetValue() { return _curValue; }

  virtual void ClearListeners() { _onSwitchAction.clear(); }

  // Appends the listener; with isStartAction the whole chain (not only the
  // new listener) hears the current value at once.
  virtual void Subscribe(Listener listener, bool isStartAction) {
    _onSwitchAction.push_back(std::move(listener));
    if (isStartAction) Notify(GetValue());
  }

  // Removes the last equal entry; nothing when there is none.
  virtual void Unsubscribe(const Listener& listener) {
    for (auto it = _onSwitchAction.rbegin(); it != _onSwitchAction.rend(); ++it)
      if (*it == listener) {
        _onSwitchAction.erase(std::next(it).base());
        return;
      }
  }

  // Stores the value and notifies every listener, also when it did not change.
  virtual void SetValue(T value) {
    _curValue = value;
    Notify(std::move(value));
  }

  int ListenerCount() const { return static_cast<int>(_onSwitchAction.size()); }

 protected:
  // Runs the chain as it stood when the call began: listeners added or
  // removed by a listener count from the next write.
  void Notify(T value) {
    std::vector<Listener> chain = _onSwitchAction;
    for (const Listener& l : chain) l(value);
  }

  T _curValue{};
  std::vector<Listener> _onSwitchAction;
};

// The same two fields without the listener operations; kept for symmetry,
// nothing in the game makes one.
template <class T>
class ObservableValue {
 public:
  using Listener = SwitchListener<T>;

  T GetValue() const { return _curValue; }
  void SetValue(T value) {
    _curValue = value;
    std::vector<Listener> chain = _onSwitchAction;
    for (const Listener& l : chain) l(value);
  }

 protected:
  T _curValue{};
  std::vector<Listener> _onSwitchAction;
};
