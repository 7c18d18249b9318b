#pragma once
// The two singleton bases of the game's managers.
//
// MonoSingleton<T>::Instance() always yields a manager: the first active one in
// the loaded scenes, or a new one on an object "TempObj". Mirot_MonoSingleton
// finds the manager on first use and never makes one; a manager marked
// `global` survives scene loads and later copies destroy themselves.
#include <mutex>

#include "engine/core/engine.h"
#include "engine/assets/serialize.h"

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* t = _instance.get()) return t;
    std::lock_guard<std::mutex> guard(_lock);
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* go = engine::GameObject::Create("TempObj");
      found = go->AddComponent<T>();
    }
    _instance = found;
    return found;
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
};

namespace Mirot_Tools {

template <class T>
class Mirot_MonoSingleton : public engine::Behaviour {
 public:
  bool global = false;

  static T* Instance() {
    if (!instance) instance = engine::FindObjectOfType<T>();
    return instance.get();
  }

  // Runs at the end of the creation step.
  virtual void InitInstance() {}

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (global) {
      if (instance && instance.get() != self) {
        engine::DestroyImmediate(&gameObject());
        return;
      }
      engine::DontDestroyOnLoad(&gameObject());
      instance = self;
    }
    InitInstance();
  }

  void Serialize(engine::FieldVisitor& v) override { engine::Field(v, "global", global); }

 protected:
  static inline engine::Ref<T> instance;
};

}  // namespace Mirot_Tools

using Mirot_Tools::Mirot_MonoSingleton;
