#pragma once
// Scenes by name: what builds each one, and switching between them.
//
// A scene is built by the function registered for its name or, when none is
// registered, from the scene asset "Scenes/<name>.json":
//   {"name": "MainScene", "roots": [ template trees (see template.h) ... ]}
// Switching destroys every object of the active scene (their OnDisable and
// OnDestroy run) before the new scene's objects are made; objects kept with
// DontDestroyOnLoad stay.
//
// A background load moves its progress up over a few frames to 0.9 and holds
// there while allowSceneActivation is false; once allowed, the switch happens
// at the start of the next frame, then isDone() is true and progress() is 1.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class SceneLoad {
 public:
  explicit SceneLoad(std::string name) : name_(std::move(name)) {}
  const std::string& sceneName() const { return name_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Done without switching: the scene is unknown or its file is broken.
  bool failed() const { return failed_; }

  // While false the load holds at 0.9 and the old scene stays.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  int steps_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::function<bool()> build_;  // made ready while loading; false: nothing was switched
};

class SceneManager : public Service {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  static SceneManager& Get() { return World::Get().GetService<SceneManager>(); }

  void Register(std::string name, std::function<void()> build);
  // Registered, or a scene file exists.
  bool HasScene(std::string_view name) const;

  // Switches now. Asked during a frame, the switch waits for the start of the
  // next frame so that the behaviour asking is not destroyed under its own
  // call. An unknown scene (or a broken scene file) logs an error and leaves
  // the active scene as it is.
  void LoadScene(std::string_view name);
  // A background load; never null. Unknown scenes give a handle that is
  // already done and failed(). Loads run one after another in request order.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  const std::string& activeSceneName() const { return world_.activeScene().name(); }

  // Called with the scene's name after each switch, once its objects exist.
  int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  void RemoveSceneLoadedListener(int id);

 private:
  // Makes a load ready to switch (reads the scene file); false when it cannot be.
  bool Prepare(SceneLoad& load);
  void Switch(SceneLoad& load);
  void BeginFrame();

  World& world_;
  std::map<std::string, std::function<void()>, std::less<>> builders_;
  std::map<int, std::function<void(const std::string&)>> listeners_;
  int nextListener_ = 1;
  std::deque<std::shared_ptr<SceneLoad>> queue_;
  std::vector<std::shared_ptr<SceneLoad>> deferred_;  // immediate loads asked during a frame
  bool inFrame_ = false;
  bool switching_ = false;
  int beginHook_ = 0;
  int endHook_ = 0;
};

}  // namespace engine
