#pragma once
// The engine context: scenes, the behaviour registry, time, frame phases and
// the services other parts of the engine hang on it. One Engine is current at
// a time; the game reaches it through Engine::Get(), tests make a fresh one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;
  // Bumped whenever what a tree walk of this scene finds may have changed
  // (objects added, removed, moved, reordered, activated; components added,
  // removed, enabled): searches cache their answer against it.
  uint64_t version() const { return version_; }
  // A stamp that changes whenever what a search for T finds here may have
  // changed (never the same for two scenes or two changes): for answers
  // kept beside the type searches.
  template <class T> uint64_t ChangeStamp() { return SearchOf<T>().stamp; }

 private:
  friend class GameObject;
  friend class World;
  void Touch() { ++version_; }

  // The answer of a type search of this scene's tree, kept until an object
  // of that type is added, removed, moved, enabled or disabled here: a change
  // to objects of other types leaves it as it is.
  struct TypeSearch {
    virtual ~TypeSearch() = default;
    virtual bool Finds(Component& c) const = 0;
    bool kept[2] = {false, false};  // [includeInactive]
    uint64_t stamp = ++lastStamp_;
  };
  template <class T>
  struct TypeSearchOf : TypeSearch {
    bool Finds(Component& c) const override { return detail::ComponentAs<T>(&c) != nullptr; }
    std::vector<T*> found[2];
  };
  template <class T> TypeSearchOf<T>& SearchOf();
  template <class T> const std::vector<T*>& Found(bool includeInactive);
  // Drops the kept answers that a change to c, or to g's components, may alter.
  void Forget(Component& c);
  void Forget(const GameObject& g);
  void ForgetTree(const GameObject& g);

  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  uint64_t version_ = 0;
  std::unordered_map<const std::type_info*, std::unique_ptr<TypeSearch>> searches_;  // by searched type
  // By a component's concrete type: the searches that find it (filled as
  // types come up, emptied when a new search starts).
  std::unordered_map<const std::type_info*, std::vector<TypeSearch*>> searchesFinding_;
  static inline uint64_t lastStamp_ = 0;  // objects live on the main thread
};

// Where in a frame a hook runs. Behaviour Update runs before Update hooks,
// LateUpdate before LateUpdate hooks.
enum class FramePhase {
  BeginFrame,  // input, physics
  Update,      // routines, timers, tweens, animation
  LateUpdate,
  Render,
  EndOfFrame,  // end-of-frame routines
};

class Service {
 public:
  virtual ~Service() = default;
};

// What services doing work on behalf of a behaviour (routines, tweens) hear,
// so that the work ends at once with the behaviour's object or the behaviour.
enum class BehaviourEvent {
  Deactivated,  // its object left the active hierarchy (also when destroyed)
  Destroyed,
};

// The assets folder of the source tree this build came from.
std::string DefaultAssetsDir();

struct EngineConfig {
  std::string assetsDir = DefaultAssetsDir();
  std::string dataDir;  // preference store folder; empty: the per-user default
  uint64_t randomSeed = 0;  // seed of the Random service; 0: seeded from the clock
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class World {
 public:
  explicit World(EngineConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();
  static World* TryGet() { return current_; }

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }

  // ---- scenes ----
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistent_; }
  // Destroys every object of the active scene (their hooks run) and starts an
  // empty scene with the given name.
  void ReplaceActiveScene(std::string name);

  // First active, enabled component of type T in the loaded scenes.
  template <class T> T* FindObjectOfType(bool includeInactive = false);
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  GameObject* FindObject(std::string_view name);  // active objects only, by name
  // Changes whenever what FindObjectsOfType<T> finds may have changed.
  template <class T> uint64_t ChangeStamp() {
    return std::max(activeScene_->ChangeStamp<T>(), persistent_->ChangeStamp<T>());
  }

  // ---- frames ----
  // Runs one frame of dt real seconds (the game-time step is dt * timeScale).
  void Step(float dt);
  // Runs n frames at a fixed step.
  void Run(int frames, float dt = 1.0f / 60.0f);
  int AddHook(FramePhase phase, int order, std::function<void()> fn);
  void RemoveHook(int id);

  // ---- services ----
  template <class T> T& GetService();
  template <class T> T* FindService();

  // ---- behaviour observers ----
  int AddBehaviourObserver(std::function<void(Behaviour&, BehaviourEvent)> fn);
  void RemoveBehaviourObserver(int id);
  bool hasBehaviourObservers() const { return !observers_.empty(); }
  void NotifyBehaviour(Behaviour& b, BehaviourEvent e);

  // ---- internal (objects and components) ----
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void QueueDestroy(Object* o);
  void Bury(std::shared_ptr<Object> o);  // keep memory until the frame ends
  void FlushDestroyed();
  void MoveToPersistent(GameObject& root);
  static void DestroyNow(Object& o);
  static void DestroyComponentHooks(Component& c);

 private:
  void RunHooks(FramePhase phase);
  void DestroyScene(Scene& s);

  static World* current_;
  World* previous_ = nullptr;
  EngineConfig config_;
  Time time_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> snapshot_;
  // The registered behaviours whose Start has not run, in registry order: a
  // frame looks only at these for Start.
  std::vector<Behaviour*> unstarted_;
  std::vector<Behaviour*> starting_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  std::vector<std::pair<int, std::function<void(Behaviour&, BehaviourEvent)>>> observers_;
  int nextObserver_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

template <class T>
T& World::GetService() {
  if (T* s = FindService<T>()) return *s;
  auto owned = std::make_unique<T>(*this);
  T* raw = owned.get();
  services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
  return *raw;
}

template <class T>
T* World::FindService() {
  for (auto& [t, s] : services_)
    if (t == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

template <class T>
Scene::TypeSearchOf<T>& Scene::SearchOf() {
  std::unique_ptr<TypeSearch>& slot = searches_[&typeid(T)];
  if (!slot) {
    slot = std::make_unique<TypeSearchOf<T>>();
    searchesFinding_.clear();
  }
  return static_cast<TypeSearchOf<T>&>(*slot);
}

template <class T>
const std::vector<T*>& Scene::Found(bool includeInactive) {
  TypeSearchOf<T>& search = SearchOf<T>();
  const int k = includeInactive ? 1 : 0;
  std::vector<T*>& found = search.found[k];
  if (search.kept[k]) return found;
  found.clear();
  for (size_t i = 0; i < roots_.size(); ++i)
    roots_[i]->Visit(
        [&](GameObject& g) {
          for (auto& c : g.components())
            if (!c->destroyed() && (includeInactive || c->enabled()))
              if (T* t = detail::ComponentAs<T>(c.get())) found.push_back(t);
        },
        includeInactive);
  search.kept[k] = true;
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out = activeScene_->Found<T>(includeInactive);
  const std::vector<T*>& kept = persistent_->Found<T>(includeInactive);
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
  for (Scene* s : {activeScene_.get(), persistent_.get()}) {
    const std::vector<T*>& found = s->Found<T>(includeInactive);
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return World::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
