#pragma once
// Small helpers the game screens share: controls looked up by child path on
// first use and kept, and tweens of a rectangle's anchored position.
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace ScreenControls {

// The T on the child at `path` under root, kept in cache once found. A
// missing control is a layout error: logged, and none.
template <class T>
T* Find(engine::GameObject& root, std::string_view path, engine::Ref<T>& cache) {
  if (T* kept = cache.get()) return kept;
  if (engine::GameObject* child = root.Find(path)) cache = child->template GetComponent<T>();
  if (!cache) engine::Log::Errorf("{}: no control at {}", root.name(), path);
  return cache.get();
}

// Tweens one axis of the anchored position (the other stays as it is at each
// step); the rectangle owns the tween, so its end kills it.
engine::Tween DOAnchorPosX(engine::RectTransform& rect, float x, float duration);
engine::Tween DOAnchorPosY(engine::RectTransform& rect, float y, float duration);

}  // namespace ScreenControls
