#pragma once
// The observable store of rank data the rank-server client owns: a key-value
// map whose changes are told to a chain of listeners.
//
// A listener may be bound to an owner object; once the owner is destroyed it
// is skipped (a screen closed while a reply was on its way is not called).
// The chain is walked over a copy taken when the change happens, so a
// listener that adds or removes listeners does not upset the walk; one that
// is removed during the walk is not called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Orlen {

template <class TKey, class TValue>
class RankingDictionary {
 public:
  using UpdateAction = std::function<void(const TKey&, const TValue&)>;
  using ListenerId = uint64_t;  // 0 is never a listener

  // Appends the listener (a second registration is a second call per change).
  // With _isFrist, every present entry is then told to the whole chain.
  ListenerId StartListener(UpdateAction updateAction, bool _isFrist = false, engine::Object* owner = nullptr) {
    auto l = std::make_shared<Listener>();
    l->id = nextId_++;
    l->action = std::move(updateAction);
    l->bound = owner != nullptr;
    l->owner = owner;
    _onKeyUpdateAction.push_back(l);
    const ListenerId id = l->id;
    if (_isFrist) {
      auto entries = _dict;
      for (auto& [key, value] : entries) Notify(key, value);
    }
    return id;
  }
  // Removes that registration; an unknown id does nothing.
  void StopListener(ListenerId id) {
    auto it = std::find_if(_onKeyUpdateAction.begin(), _onKeyUpdateAction.end(), [id](auto& l) { return l->id == id; });
    if (it == _onKeyUpdateAction.end()) return;
    (*it)->active = false;
    _onKeyUpdateAction.erase(it);
  }
  // Removes the last registration bound to owner, if any.
  void StopListener(const engine::Object* owner) {
    for (auto it = _onKeyUpdateAction.rbegin(); it != _onKeyUpdateAction.rend(); ++it)
      if ((*it)->bound && (*it)->owner.target() == owner) {
        StopListener((*it)->id);
        return;
      }
  }
  void StopAllListener() {
    for (auto& l : _onKeyUpdateAction) l->active = false;
    _onKeyUpdateAction.clear();
  }
  int ListenerCount() const { return static_cast<int>(_onKeyUpdateAction.size()); }

  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
  // Inserts a new entry and tells it; a key already present is refused (false) and nobody hears.
  bool Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) return false;
    _dict.emplace_back(key, std::move(value));
    Notify(key, _dict.back().second);
    return true;
  }
  // Removes the key, handing out its value, and tells (key, empty value).
  bool Remove(const TKey& key, TValue& value) {
    auto it = std::find_if(_dict.begin(), _dict.end(), [&](auto& e) { return e.first == key; });
    if (it == _dict.end()) return false;
    value = std::move(it->second);
    _dict.erase(it);
    Notify(key, TValue{});
    return true;
  }
  // The value of the key; none for an absent key.
  const TValue* Get(const TKey& key) const { return Find(key); }
  // Inserts or replaces, then tells, also when the same value is written again.
  void Set(const TKey& key, TValue value) {
    if (TValue* v = Find(key)) {
      *v = std::move(value);
    } else {
      _dict.emplace_back(key, std::move(value));
    }
    Notify(key, *Find(key));
  }
  void Clear() { _dict.clear(); }
  int Count() const { return static_cast<int>(_dict.size()); }

 private:
  struct Listener {
    ListenerId id = 0;
    UpdateAction action;
    bool bound = false;
    engine::Ref<engine::Object> owner;
    bool active = true;
  };

  const TValue* Find(const TKey& key) const {
    for (auto& e : _dict)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  TValue* Find(const TKey& key) {
    for (auto& e : _dict)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  void Notify(const TKey& key, const TValue& value) {
    const auto chain = _onKeyUpdateAction;
    const TValue told = value;  // a listener may change the store meanwhile
    for (auto& l : chain) {
      if (!l->active || (l->bound && !l->owner) || !l->action) continue;
      l->action(key, told);
    }
  }

  std::vector<std::pair<TKey, TValue>> _dict;  // in order of insertion
  std::vector<std::shared_ptr<Listener>> _onKeyUpdateAction;
  ListenerId nextId_ = 1;
};

}  // namespace Orlen
