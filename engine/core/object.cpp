/*
 * Runs the object tree: creation, parenting, activation, component hooks and cached world
 * transforms. A parent's child list or a scene's root list owns an attached object through a
 * shared_ptr, while links upward are raw pointers. Attaching and reparenting first link the
 * object, then give the subtree its scene, and last call RefreshActive, which wakes and enables
 * components, parents before children. Flags are set before the hook they stand for, because a
 * hook may re-enter this code. Changes to the tree also touch the scene, so that it forgets what
 * it held about the objects concerned.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  if (owner_) owner_->TouchScene(this);
  // Until the component is awake and its object active, only the flag is stored; RunActivation
  // reads it later and makes the OnEnable call then.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

void Behaviour::OnAwakeInternal() {
  if (World* w = World::TryGet()) w->RegisterBehaviour(this);
}

void Behaviour::OnDestroyInternal() {
  if (World* w = World::TryGet()) {
    // Observers are told while the behaviour is still registered.
    if (w->hasBehaviourObservers()) w->NotifyBehaviour(*this, BehaviourEvent::Destroyed);
    w->UnregisterBehaviour(this);
  }
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The transform is made with the object and goes in first; components_ owns it and transform_ is
  // a plain shortcut.
  auto t = std::make_shared<Transform>();
  t->owner_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // A shared_ptr held elsewhere can keep a component alive longer than the object, so the back
  // pointer must not dangle.
  for (auto& c : components_) c->owner_ = nullptr;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Attach(CreateDetached(std::move(name)), parent);
}

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_shared<GameObject>(std::move(name));
}

GameObject* GameObject::Attach(std::shared_ptr<GameObject> obj, GameObject* parent, Scene* scene) {
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    raw->transform_->MarkWorldDirty();
    raw->SetSceneRecursive(parent->scene_);
    raw->RefreshActive(parent->activeInHierarchy_);
  } else {
    if (!scene) scene = &World::Get().activeScene();
    scene->roots_.push_back(std::move(obj));
    raw->SetSceneRecursive(scene);
    // Needs the scene set just before: RefreshActive treats an object without one as inactive.
    raw->RefreshActive(true);
  }
  return raw;
}

void GameObject::TouchScene(Component* c) {
  if (!scene_) return;
  scene_->Touch();
  if (c) {
    scene_->Forget(*c);
  } else {
    scene_->Forget(*this);
  }
}

void GameObject::TouchSceneTree() {
  if (!scene_) return;
  scene_->Touch();
  scene_->ForgetTree(*this);
}

void GameObject::SetSceneRecursive(Scene* s) {
  // An object moved within its scene was forgotten there as it left its old
  // place (and a destroyed one's components are found by no search).
  const bool arrives = scene_ != s;
  scene_ = s;
  if (s) {
    s->Touch();
    if (arrives) s->Forget(*this);
  }
  for (auto& c : children_) c->SetSceneRecursive(s);
}

// Awake runs once, even for a disabled component; OnEnable also needs the enabled flag. The
// conditions are read after Awake, which may itself have disabled, destroyed or deactivated
// something.
void GameObject::RunActivation(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->OnAwakeInternal();
    c->Awake();
  }
  if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && activeInHierarchy_) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
}

void GameObject::RefreshActive(bool parentActive) {
  if (destroyed_) return;
  bool now = parentActive && activeSelf_ && scene_ != nullptr;
  // No change here means none below, so the walk stops.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  TouchScene();
  auto comps = components_;  // hooks may add or remove components
  if (now) {
    for (auto& c : comps) {
      // If a hook switched the object off, the nested call has already handled the children.
      if (!activeInHierarchy_ || destroyed_) return;
      RunActivation(c.get());
    }
  } else {
    for (auto& c : comps)
      if (c->enableCalled_ && !c->destroyed_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    // Disabled behaviours hear it too: work bound to them stops with the object.
    World* w = World::TryGet();
    if (w && w->hasBehaviourObservers())
      for (auto& c : comps)
        if (!c->destroyed_)
          if (auto* b = dynamic_cast<Behaviour*>(c.get())) w->NotifyBehaviour(*b, BehaviourEvent::Deactivated);
  }
  auto kids = children_;
  for (auto& ch : kids)
    if (ch->parent_ == this) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool on) {
  if (destroyed_ || activeSelf_ == on) return;
  activeSelf_ = on;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  RefreshActive(parentActive);
  // Runs even when the parent is inactive. The loop goes by index because a hook may add
  // components and reallocate the vector.
  if (parent_ && !parent_->destroyed_)
    for (size_t i = 0; i < parent_->components_.size(); ++i) parent_->components_[i]->OnChildActiveChanged();
}

GameObject* GameObject::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

// Walks one level per part and takes the first live child of that name, without backtracking: with
// two children "a", the path "a/b" looks only under the first. Inactive children match too; an
// empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Erasing the list entry may release the last reference, so a caller that still needs the object
// must hold one, as SetParent does. scene_ and the active state stay as they were.
void GameObject::DetachFromParent() {
  // A destroyed tree's components were forgotten as each was destroyed.
  if (destroyed_) {
    if (scene_) scene_->Touch();
  } else {
    TouchSceneTree();
  }
  auto drop = [this](std::vector<std::shared_ptr<GameObject>>& v) {
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it != v.end()) v.erase(it);
  };
  if (parent_) {
    drop(parent_->children_);
    parent_ = nullptr;
    transform_->MarkWorldDirty();
  } else if (scene_) {
    drop(scene_->roots_);
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || destroyed_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read under the old parent, before the link is cut.
  Vec3 pos = transform_->position();
  Quat rot = transform_->rotation();
  Vec3 scale = transform_->lossyScale();
  auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  Scene* scene = scene_;
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(self);
    transform_->MarkWorldDirty();
    SetSceneRecursive(parent->scene_);
  } else {
    if (!scene) scene = &World::Get().activeScene();
    scene->roots_.push_back(self);
    SetSceneRecursive(scene);
  }
  if (worldPositionStays) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    Vec3 ps = parent ? parent->transform().lossyScale() : Vec3::One();
    // Undoes the parent's scale per axis: world scale 6 under a parent of 2 gives local 3. An axis
    // where the parent is 0 takes the world scale undivided.
    transform_->SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                               ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  // Comes last, so hooks see the object in its final place and pose.
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  // A detached object is in neither list; searching its own children finds no match and yields 0.
  const auto& v = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int i) {
  auto* v = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!v) return;
  auto it = std::find_if(v->begin(), v->end(), [this](auto& p) { return p.get() == this; });
  if (it == v->end()) return;
  auto self = *it;
  v->erase(it);
  // Clamped after the removal, so i is the final position: among 4 siblings, 9 becomes 3, the last
  // place.
  i = std::clamp(i, 0, static_cast<int>(v->size()));
  v->insert(v->begin() + i, std::move(self));
  TouchSceneTree();
}

Component* GameObject::AddComponentShared(std::shared_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  TouchScene(raw);
  if (activeInHierarchy_) RunActivation(raw);
  return raw;
}

// ---- destruction ----

void DestroyImmediate(Object* obj) {
  if (!obj || obj->destroyed()) return;
  World::DestroyNow(*obj);
}

void Destroy(Object* obj) {
  if (!obj || obj->destroyed()) return;
  // With a world the request goes to its queue; without one there is no queue, so the object is
  // destroyed at once.
  if (World* w = World::TryGet()) {
    w->QueueDestroy(obj);
  } else {
    DestroyImmediate(obj);
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  World& w = World::Get();
  // The whole tree moves, so the root's other children go along with obj.
  GameObject* root = obj;
  while (root->parent()) root = root->parent();
  if (root->scene() == &w.persistentScene()) return;
  w.MoveToPersistent(*root);
}

// ---- Transform ----

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject().SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int i) const {
  GameObject* c = gameObject().GetChild(i);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = gameObject().Find(path);
  return c ? &c->transform() : nullptr;
}

void Transform::MarkWorldDirty() {
  // Computing a cached value also caches it in the parent, so a transform that keeps nothing has
  // no descendant that does, and the walk can stop. A new cached value must follow the same rule.
  if (kept_ == 0) return;
  kept_ = 0;
  if (!owner_) return;
  for (const auto& ch : owner_->children()) ch->transform().MarkWorldDirty();
}

Mat4 Transform::localToWorldMatrix() const {
  if (kept_ & kMatrixKept) return world_;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  Transform* p = parent();
  world_ = p ? p->localToWorldMatrix() * local : local;
  kept_ |= kMatrixKept;
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  if (kept_ & kInverseKept) return worldInverse_;
  worldInverse_ = localToWorldMatrix().Inverse();
  kept_ |= kInverseKept;
  return worldInverse_;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  // The parent's matrix suffices, since an object's own rotation and scale do not move its origin.
  return p ? p->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 pos) {
  Transform* p = parent();
  localPosition_ = p ? p->worldToLocalMatrix().MultiplyPoint(pos) : pos;
  MarkWorldDirty();
}

Quat Transform::rotation() const {
  if (kept_ & kRotationKept) return worldRotation_;
  Transform* p = parent();
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  kept_ |= kRotationKept;
  return worldRotation_;
}

void Transform::SetRotation(Quat q) {
  Transform* p = parent();
  // Solves world = parent * local for local; Inverse() is a conjugate, so the parent's rotation
  // must be unit length.
  localRotation_ = p ? p->rotation().Inverse() * q : q;
  MarkWorldDirty();
}

Vec3 Transform::lossyScale() const {
  if (kept_ & kScaleKept) return worldScale_;
  Transform* p = parent();
  // A per-axis product: skew from a rotated child under an uneven scale is not represented.
  worldScale_ = p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
  kept_ |= kScaleKept;
  return worldScale_;
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

}  // namespace engine
