#pragma once
// Small builders for UI test scenes: a canvas and rectangles placed on it.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// A root overlay canvas with the default 1080 x 1920 reference.
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas", float match = 0, int sortingOrder = 0) {
  engine::GameObject* g = engine::GameObject::Create(name);
  auto* c = g->AddComponent<engine::Canvas>();
  c->matchWidthOrHeight = match;
  c->sortingOrder = sortingOrder;
  c->Refresh();
  return c;
}

// A rectangle under parent: anchors, anchored position, size and pivot.
inline engine::RectTransform& PlaceRect(engine::GameObject* g, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                        engine::Vec2 pos, engine::Vec2 size,
                                        engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto& rt = engine::EnsureRectTransform(*g);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return rt;
}

// An object with an Image, centred-anchored at pos with the given size.
template <class T = engine::Image>
inline T* MakeUI(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  PlaceRect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  if constexpr (std::is_base_of_v<engine::Graphic, T>) {
    return g->AddComponent<T>();
  } else {
    g->AddComponent<engine::Image>();
    return g->AddComponent<T>();
  }
}
