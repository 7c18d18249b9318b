/*
 * Runs a World: its frames, its scenes and the end of its objects. Step runs hooks and behaviours
 * phase by phase, then carries out queued destroys and compacts its lists. Destroyed objects wait
 * in the graveyard until FlushDestroyed, as a running frame may still hold raw pointers to them. A
 * removed behaviour or hook leaves an empty slot until the end of Step, which keeps indices steady
 * meanwhile. Scene::Forget drops the kept type-search answers that a changed component could
 * alter.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace engine {

// Worlds nest: each saves the current one in previous_ and restores it when it ends, so the newest
// has to end first.
World* World::current_ = nullptr;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (!r->destroyed() && r->name() == name) return r.get();
  return nullptr;
}

// Finds the searches that can return c and drops both their answers, with and without inactive
// objects. The list is worked out once per concrete type and kept; SearchOf clears these lists
// when a new search appears, as they would lack it.
void Scene::Forget(Component& c) {
  if (searches_.empty()) return;
  auto it = searchesFinding_.find(&typeid(c));
  if (it == searchesFinding_.end()) {
    std::vector<TypeSearch*> finding;
    for (auto& [type, search] : searches_)
      if (search->Finds(c)) finding.push_back(search.get());
    it = searchesFinding_.emplace(&typeid(c), std::move(finding)).first;
  }
  for (TypeSearch* search : it->second) {
    search->kept[0] = search->kept[1] = false;
    // The counter is shared by all scenes, so a new stamp tops every earlier one.
    // World::ChangeStamp takes the larger of two: with 7 and 9, a change to the first gives 10,
    // and the maximum moves.
    search->stamp = ++lastStamp_;
  }
}

void Scene::Forget(const GameObject& g) {
  if (searches_.empty()) return;
  for (const auto& c : g.components()) Forget(*c);
}

void Scene::ForgetTree(const GameObject& g) {
  if (searches_.empty()) return;
  Forget(g);
  for (const auto& child : g.children()) ForgetTree(*child);
}

World::World(EngineConfig config)
    : config_(std::move(config)),
      activeScene_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  previous_ = current_;
  current_ = this;
  RegisterEngineTypes();
  // The scene manager tracks frame boundaries through its own hooks, so it
  // must exist before the first frame.
  GetService<SceneManager>();
}

World::~World() {
  // Objects go while the services still exist, because their hooks may use them.
  DestroyScene(*activeScene_);
  DestroyScene(*persistent_);
  FlushDestroyed();
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!services_.empty()) services_.pop_back();
  graveyard_.clear();
  current_ = previous_;
}

World& World::Get() {
  if (!current_) {
    // The game always runs inside a World; reaching here is a programming error.
    Log::Error("engine: no World is current");
    std::abort();
  }
  return *current_;
}

void World::DestroyScene(Scene& s) {
  // A copy, because destroying a root may change roots_ during the loop.
  auto roots = s.roots_;
  for (auto& r : roots) DestroyImmediate(r.get());
  s.roots_.clear();
  s.Touch();
}

void World::ReplaceActiveScene(std::string name) {
  DestroyScene(*activeScene_);
  FlushDestroyed();
  activeScene_ = std::make_unique<Scene>(std::move(name));
}

GameObject* World::FindObject(std::string_view name) {
  GameObject* found = nullptr;
  for (Scene* s : {activeScene_.get(), persistent_.get()})
    for (auto& r : s->roots()) {
      r->Visit(
          [&](GameObject& g) {
            if (!found && g.name() == name) found = &g;
          },
          false);
      if (found) return found;
    }
  return nullptr;
}

void World::MoveToPersistent(GameObject& root) {
  auto self = std::static_pointer_cast<GameObject>(root.shared_from_this());
  root.DetachFromParent();
  persistent_->roots_.push_back(self);
  root.SetSceneRecursive(persistent_.get());
  persistent_->Touch();
}

// ---- behaviours and destruction ----

void World::RegisterBehaviour(Behaviour* b) {
  if (b->registryIndex_ >= 0) return;
  b->registryIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
  if (!b->started_) unstarted_.push_back(b);
}

void World::UnregisterBehaviour(Behaviour* b) {
  if (b->registryIndex_ < 0) return;
  // Erasing would shift the other behaviours away from their indices, so the slot is emptied and
  // Step closes the gap.
  behaviours_[static_cast<size_t>(b->registryIndex_)] = nullptr;
  b->registryIndex_ = -1;
  if (!b->started_) std::erase(unstarted_, b);
}

void World::QueueDestroy(Object* o) { destroyQueue_.emplace_back(o); }

void World::Bury(std::shared_ptr<Object> o) { graveyard_.push_back(std::move(o)); }

void World::FlushDestroyed() {
  // Freeing may run destructors that bury more; loop until empty.
  while (!graveyard_.empty()) {
    // Taken into a local first, so anything buried by these destructors lands in the member and
    // gets the next turn.
    auto g = std::move(graveyard_);
    graveyard_.clear();
    g.clear();
  }
}

// Runs the closing hooks that match what was opened: OnDisable if the enable hook was called,
// OnDestroy if the component awoke. destroyed_ is set after them, so the hooks still see it as
// false.
void World::DestroyComponentHooks(Component& c) {
  if (c.destroyed_) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) {
    c.OnDestroy();
    c.OnDestroyInternal();
  }
  c.destroyed_ = true;
  if (c.owner_) c.owner_->TouchScene(&c);
}

namespace {

void DestroyTreeHooks(GameObject& g) {
  // Copies, because hooks may add or remove components and children.
  auto comps = g.components();
  for (auto& c : comps) World::DestroyComponentHooks(*c);
  auto kids = g.children();
  for (auto& ch : kids) DestroyTreeHooks(*ch);
}

void MarkTree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (auto& ch : g.children()) MarkTree(*ch, out);
}

}  // namespace

void World::DestroyNow(Object& o) {
  if (o.destroyed_) return;
  World* w = TryGet();
  // Leaving its parent or owner may drop the last reference; this one lasts until Bury takes it,
  // or until return when no World is current.
  auto keep = o.shared_from_this();
  if (auto* g = dynamic_cast<GameObject*>(&o)) {
    // Disable hooks first (the whole tree goes inactive), then destroy hooks.
    if (g->activeInHierarchy_) {
      g->activeSelf_ = false;
      g->RefreshActive(false);
      g->activeSelf_ = true;
    }
    DestroyTreeHooks(*g);
    std::vector<GameObject*> tree;
    MarkTree(*g, tree);
    for (GameObject* t : tree) t->destroyed_ = true;
    g->DetachFromParent();
    g->scene_ = nullptr;
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Warning("engine: a Transform cannot be destroyed; destroy its object instead");
      return;
    }
    DestroyComponentHooks(*c);
    if (GameObject* owner = c->owner_) {
      auto& v = owner->components_;
      auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
      if (it != v.end()) v.erase(it);
      owner->TouchScene(c);
    }
  }
  if (w) w->Bury(std::move(keep));
}

// ---- behaviour observers ----

int World::AddBehaviourObserver(std::function<void(Behaviour&, BehaviourEvent)> fn) {
  int id = nextObserver_++;
  observers_.emplace_back(id, std::move(fn));
  return id;
}

void World::RemoveBehaviourObserver(int id) {
  std::erase_if(observers_, [id](auto& o) { return o.first == id; });
}

void World::NotifyBehaviour(Behaviour& b, BehaviourEvent e) {
  for (size_t i = 0; i < observers_.size(); ++i) observers_[i].second(b, e);
}

// ---- frames ----

int World::AddHook(FramePhase phase, int order, std::function<void()> fn) {
  int id = nextHook_++;
  Hook h{id, phase, order, std::move(fn)};
  // Sorted by phase, then order; upper_bound puts a new hook after its equals, so hooks of the
  // same order run in the order added.
  auto it = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(it, std::move(h));
  return id;
}

void World::RemoveHook(int id) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
  if (it != hooks_.end()) it->fn = nullptr;  // erased after the current pass
}

void World::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;  // the hook may add or remove hooks
    fn();
  }
}

void World::Step(float dt) {
  time_.Advance(dt);
  RunHooks(FramePhase::BeginFrame);

  // Taken after the BeginFrame hooks: behaviours registered there join this frame's updates, those
  // registered later wait for the next.
  snapshot_.clear();
  for (Behaviour* b : behaviours_)
    if (b && !(b->noUpdate_ && b->noLateUpdate_)) snapshot_.push_back(b);
  if (!unstarted_.empty()) {
    // Those registered during these Starts wait for the next frame.
    starting_ = unstarted_;
    // Inactive ones stay in unstarted_ and are tried again next frame.
    for (Behaviour* b : starting_)
      if (!b->destroyed_ && !b->started_ && b->isActiveAndEnabled()) {
        b->started_ = true;
        b->Start();
      }
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
  }
  // State is tested right before each call, as an earlier Update may have destroyed or disabled b.
  for (Behaviour* b : snapshot_)
    if (!b->noUpdate_ && !b->destroyed_ && b->started_ && b->isActiveAndEnabled()) b->Update();
  RunHooks(FramePhase::Update);
  for (Behaviour* b : snapshot_)
    if (!b->noLateUpdate_ && !b->destroyed_ && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);

  // Destroys queued by hooks that run during this loop go to the member and wait for the next
  // Step.
  auto queue = std::move(destroyQueue_);
  destroyQueue_.clear();
  for (auto& r : queue)
    if (Object* o = r.get()) DestroyImmediate(o);
  FlushDestroyed();

  // Compact the registry and the hook list.
  size_t n = 0;
  for (Behaviour* b : behaviours_)
    if (b) {
      b->registryIndex_ = static_cast<int>(n);
      behaviours_[n++] = b;
    }
  behaviours_.resize(n);
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void World::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

}  // namespace engine
