/*
 * Scene changes go through Prepare, which fills a load's build_, and Switch, which replaces the
 * active scene and runs it. LoadScene does both at once outside a frame; during a frame or another
 * switch it prepares now and parks the load in deferred_. LoadSceneAsync only queues. Two frame
 * hooks drive the rest: BeginFrame applies the deferred loads, then moves the front of the queue
 * on by one step, and the end hook clears inFrame_.
 */
#include "engine/core/scene_manager.h"

#include <limits>

#include "engine/assets/asset_path.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"

namespace engine {
namespace {

// Frames a background load takes to reach 0.9.
constexpr int kLoadSteps = 3;

std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
  // First thing in a frame, so the rest of the frame sees the new scene.
  beginHook_ = world_.AddHook(FramePhase::BeginFrame, std::numeric_limits<int>::min(), [this] { BeginFrame(); });
  // The highest order number, so a LoadScene made by other end-of-frame hooks still counts as
  // inside the frame and is deferred.
  endHook_ = world_.AddHook(FramePhase::EndOfFrame, std::numeric_limits<int>::max(), [this] { inFrame_ = false; });
}

SceneManager::~SceneManager() {
  world_.RemoveHook(beginHook_);
  world_.RemoveHook(endHook_);
}

void SceneManager::Register(std::string name, std::function<void()> build) {
  builders_[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) const {
  return builders_.count(name) > 0 || FindAssetFile(ScenePath(name), {".json"}).has_value();
}

bool SceneManager::Prepare(SceneLoad& load) {
  // A registered builder wins over a scene file of the same name. It is copied, so registering the
  // name again does not change a load already prepared.
  if (auto it = builders_.find(load.name_); it != builders_.end()) {
    load.build_ = [build = it->second] {
      if (build) build();
      return true;
    };
    return true;
  }
  std::string path = ScenePath(load.name_);
  auto doc = JsonAsset::Load(path);
  if (!doc) {
    Log::Errorf("scene {} not loaded", load.name_);
    return false;
  }
  const Json& root = doc->root();
  // A missing "roots" is accepted and builds nothing; one that is not an array is refused here,
  // while the old scene is still untouched.
  auto roots = root.is_object() ? root.find("roots") : root.end();
  if (!root.is_object() || (roots != root.end() && !roots->is_array())) {
    Log::Errorf("broken asset {}: expected {{\"name\": ..., \"roots\": [...]}}", doc->file());
    Log::Errorf("scene {} not loaded", load.name_);
    return false;
  }
  load.build_ = [doc, path] {
    auto roots = doc->root().find("roots");
    if (roots == doc->root().end()) return true;
    for (auto& r : *roots) InstantiateJson(r, path);
    return true;
  };
  return true;
}

// While switching_ is set, a LoadScene from an OnDestroy or a builder is deferred instead of
// nesting inside this switch. It is cleared before the listeners run.
void SceneManager::Switch(SceneLoad& load) {
  switching_ = true;
  world_.ReplaceActiveScene(load.name_);
  if (load.build_) load.build_();
  // Callers may keep the SceneLoad, so this lets go of whatever the builder captured, such as the
  // parsed document.
  load.build_ = nullptr;
  switching_ = false;
  load.progress_ = 1;
  load.done_ = true;
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners)
    if (fn) fn(load.name_);
}

void SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Errorf("scene not found: {}", name);
    return;
  }
  auto load = std::make_shared<SceneLoad>(std::string(name));
  if (!Prepare(*load)) return;
  if (inFrame_ || switching_) {
    deferred_.push_back(std::move(load));
    return;
  }
  Switch(*load);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>(std::string(name));
  if (!HasScene(name)) {
    Log::Errorf("scene not found: {}", name);
    load->failed_ = true;
    load->done_ = true;
    return load;
  }
  queue_.push_back(load);
  return load;
}

void SceneManager::BeginFrame() {
  inFrame_ = true;
  // Moved to a local first: a switch below may ask for another scene, which then lands in
  // deferred_ for the next frame instead of growing the list being walked.
  auto deferred = std::move(deferred_);
  deferred_.clear();
  for (auto& d : deferred) Switch(*d);

  if (queue_.empty()) return;
  auto load = queue_.front();
  if (load->steps_ < kLoadSteps) {
    if (load->steps_ == 0 && !Prepare(*load)) {
      load->failed_ = true;
      load->done_ = true;
      queue_.pop_front();
      return;
    }
    ++load->steps_;
    // With 3 steps the progress reads 0.3, 0.6, then 0.9; the fourth frame switches if allowed.
    load->progress_ = load->steps_ == kLoadSteps ? 0.9f : 0.9f * static_cast<float>(load->steps_) / kLoadSteps;
    return;
  }
  // A held load stays at the front, so the loads queued behind it do not start.
  if (!load->allowSceneActivation) return;
  queue_.pop_front();
  Switch(*load);
}

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  int id = nextListener_++;
  listeners_.emplace(id, std::move(fn));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { listeners_.erase(id); }

}  // namespace engine
