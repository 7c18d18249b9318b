#pragma once
// A value with listeners: the sound and vibration switches.
//
// Minimal for now: the value and its listeners, each told every write.
#include <functional>
#include <utility>
#include <vector>

template <class T>
class SwitchProperty {
 public:
  explicit SwitchProperty(T value = T{}) : value_(std::move(value)) {}

  const T& GetValue() const { return value_; }
  // Every write notifies the listeners, also when the value did not change.
  void SetValue(T value) {
    value_ = std::move(value);
    for (auto& fn : listeners_) fn(value_);
  }
  // With isStartAction the listener hears the current value at once.
  void AddListener(std::function<void(const T&)> fn, bool isStartAction) {
    if (isStartAction) fn(value_);
    listeners_.push_back(std::move(fn));
  }

 private:
  T value_;
  std::vector<std::function<void(const T&)>> listeners_;
};
