#pragma once
// Scene objects: the object tree, components and behaviours, and weak handles.
//
// Ownership: a scene owns its root objects, an object owns its children and its
// components. Everything else holds a Ref<T>, which reads as absent once the
// object is destroyed. Destroyed objects stay in memory until the end of the
// frame so that a behaviour may destroy itself from its own Update.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Scene;
class FieldVisitor;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool destroyed() const { return destroyed_; }
  virtual const std::string& name() const = 0;

 protected:
  friend class World;
  friend class GameObject;
  bool destroyed_ = false;
};

// A weak handle. Reads as absent (nullptr) once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* raw) {  // NOLINT: implicit on purpose, like a pointer
    if (raw) {
      p_ = std::static_pointer_cast<T>(static_cast<Object*>(raw)->shared_from_this());
      raw_ = raw;
    }
  }
  Ref(const std::shared_ptr<T>& s) : p_(s), raw_(s.get()) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.target()) {}  // NOLINT

  // The engine's objects live and die on the main thread, so a target whose
  // owner has not let go yet stays alive while the caller uses it: asking
  // the handle's count is enough, no lock is taken.
  T* get() const {
    if (!raw_ || p_.expired() || static_cast<const Object*>(raw_)->destroyed()) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  // Same target, whether or not it is still alive.
  bool SameTarget(const Ref& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_); }
  const std::weak_ptr<T>& weak() const { return p_; }
  // The target as it was handed over; only for another handle to the same target.
  T* target() const { return raw_; }
  void reset() {
    p_.reset();
    raw_ = nullptr;
  }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;
};

template <class T>
T* Get(const Ref<T>& r) { return r.get(); }

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Lifecycle hooks. Awake runs when the object is first active in the
  // hierarchy; OnEnable/OnDisable follow the enabled and active state;
  // OnDestroy runs for components whose Awake ran.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A child of this object was shown or hidden (SetActive changed it).
  virtual void OnChildActiveChanged() {}

  // Lists the fields that templates and scenes may set (see serialize.h).
  virtual void Serialize(FieldVisitor&) {}

 protected:
  friend class GameObject;
  friend class World;
  virtual void OnAwakeInternal() {}
  virtual void OnDestroyInternal() {}
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
};

// A component with per-frame hooks. It also owns the routines, timers,
// delayed calls and tweens started on its behalf (they end with it).
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  virtual void Start() {}
  // The empty defaults note that the class has no Update (LateUpdate) of its
  // own, and the frame loop stops calling it: most behaviours have neither.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }

  bool started() const { return started_; }

 protected:
  friend class World;
  void OnAwakeInternal() override;
  void OnDestroyInternal() override;
  bool started_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  int registryIndex_ = -1;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new object in the active scene (or under parent), active.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // A new object that is not in any scene yet; no hook runs until it is
  // attached with Attach (templates are built this way).
  static std::shared_ptr<GameObject> CreateDetached(std::string name = "GameObject");
  // Puts a detached object under parent, or at the root of the active scene.
  static GameObject* Attach(std::shared_ptr<GameObject> obj, GameObject* parent = nullptr, Scene* scene = nullptr);

  const std::string& name() const override { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const;
  // Finds a descendant by slash path of names ("FailPanel/RetryBtn"); includes inactive ones.
  GameObject* Find(std::string_view path) const;
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling() { SetSiblingIndex(childCount()); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  template <class T, class... Args> T* AddComponent(Args&&... args);
  // Adds a component made elsewhere (by a template loader, say).
  Component* AddComponentShared(std::shared_ptr<Component> c);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Visits self and descendants depth-first; stops descending into inactive
  // objects unless includeInactive.
  template <class F> void Visit(F&& f, bool includeInactive = true);

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  void RefreshActive(bool parentActive);
  void RunActivation(Component* c);
  // Puts the tree in scene s; the type searches there forget the types of
  // the objects new to it.
  void SetSceneRecursive(Scene* s);
  void DetachFromParent();
  // Tells the scene that what its tree walks find has changed: for the
  // component c (when given), or for the object's components and its
  // descendants' (tree).
  void TouchScene(Component* c = nullptr);
  void TouchSceneTree();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// World placement is read far more often than it changes (every collider,
// renderer and ray cast reads it each frame), so the world matrix, its
// inverse, rotation and scale are kept until this transform or an ancestor changes, or the
// object moves to another parent.
class Transform : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkWorldDirty();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  void Translate(Vec3 d) { SetPosition(position() + d); }
  void Rotate(Vec3 euler) { SetLocalRotation(localRotation_ * Quat::Euler(euler)); }

  Transform* parent() const;
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int i) const;
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  // Drops the kept world values of this transform and its descendants. A
  // dirty transform's descendants are all dirty, so the walk stops there.
  void MarkWorldDirty();

  enum : uint8_t { kMatrixKept = 1, kRotationKept = 2, kScaleKept = 4, kInverseKept = 8 };
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable uint8_t kept_ = 0;
  mutable Mat4 world_;
  mutable Mat4 worldInverse_;  // children placed in world space ask it of their parent
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
};

// ---- template members ----

namespace detail {

// Whether each concrete type is a T, by the address of its type_info: a small
// open-addressed table (types are few, lookups are many).
class TypeAnswers {
 public:
  // 1 yes, 0 no, -1 not asked yet.
  int Find(const std::type_info* t) const {
    if (slots_.empty()) return -1;
    for (size_t i = Hash(t);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].type == t) return slots_[i].yes ? 1 : 0;
      if (!slots_[i].type) return -1;
    }
  }
  void Add(const std::type_info* t, bool yes) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Hash(t);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {t, yes};
    ++count_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    bool yes = false;
  };
  size_t Hash(const std::type_info* t) const {
    const uint64_t h = (reinterpret_cast<uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.type) Add(s.type, s.yes);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// A component as T, or null. dynamic_cast compares type names, one string
// comparison per class on the way, and component searches ask it of every
// component they pass: the answer for each concrete type is remembered,
// since it never changes while the program runs.
template <class T>
T* ComponentAs(Component* c) {
  thread_local TypeAnswers isT;
  const std::type_info* concrete = &typeid(*c);
  int yes = isT.Find(concrete);
  if (yes < 0) {
    yes = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
    isT.Add(concrete, yes == 1);
  }
  if (!yes) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);  // an interface beside Component
  }
}
template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponentShared(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class F>
void GameObject::Visit(F&& f, bool includeInactive) {
  if (destroyed_) return;
  if (!includeInactive && !activeInHierarchy_) return;
  f(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (!ch->destroyed())
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->Visit(
      [&](GameObject& g) {
        for (auto* t : g.GetComponents<T>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (auto* t = g->GetComponent<T>()) return t;
  return nullptr;
}

// Asked of every behaviour several times a frame: inline.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

// Destroys at the end of the frame.
void Destroy(Object* obj);
// Destroys now: disable and destroy hooks run inside this call.
void DestroyImmediate(Object* obj);
// Keeps a root object (and its tree) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
