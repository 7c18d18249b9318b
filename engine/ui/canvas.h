#pragma once
// Canvases (screen-space overlay), fade groups and rectangle clipping.
//
// A root canvas lays its rectangle over the whole screen in canvas units:
// with ScaleWithScreenSize, one unit is `scaleFactor` pixels, blended between
// the width ratio and the height ratio to the reference resolution. Nested
// canvases are plain rectangles of their root; with overrideSorting they draw
// (and take hits) at their own sorting order.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // How ScaleWithScreenSize fits a screen of another shape: by the blend of
  // `matchWidthOrHeight`; Expand keeps the whole reference area on screen
  // (the smaller ratio), Shrink fills the screen with it (the larger ratio).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  // 0 follows the width ratio, 1 the height ratio, between them a blend.
  float matchWidthOrHeight = 0;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float constantScaleFactor = 1;  // ConstantPixelSize
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only; a root always sorts by its own order

  // Pixels per canvas unit (the root's, on a nested canvas).
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The sorting order its graphics are drawn and hit at.
  int effectiveSortingOrder() const;
  RectTransform& rectTransform() const;

  // Lays a root canvas over the current screen; nothing on a nested one.
  void Refresh();
  // Refreshes every root canvas (the event system does this each frame, so
  // a change of screen size shows from the next frame).
  static void ForceUpdateCanvases(World& world);
  static std::vector<Canvas*> RootCanvases(World& world);
  // Every graphic that draws, back to front: root canvases by sorting order,
  // then hierarchy order (later siblings on top); overriding nested canvases
  // by their own order.
  static std::vector<Graphic*> GraphicsInDrawOrder(World& world);

  static float ComputeScaleFactor(ScaleMode mode, Vec2 reference, float match, float constant, Vec2 screen);
  static float ComputeScaleFactor(ScaleMode mode, ScreenMatchMode fit, Vec2 reference, float match, float constant,
                                  Vec2 screen);

  void Awake() override;
  void OnEnable() override;
  void Serialize(FieldVisitor& v) override;

 private:
  float scaleFactor_ = 1;
};

// Fades everything under it and decides whether its controls take taps.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on g and its parents.
  static float EffectiveAlpha(const GameObject& g);
  static bool AllowsRaycasts(const GameObject& g);
  static bool AllowsInteraction(const GameObject& g);

  void Serialize(FieldVisitor& v) override;
};

// Clips hits (and drawing) of everything under it to its rectangle; a
// scroll view's viewport carries one so rows scrolled out of view take no taps.
class RectMask2D : public Component {
 public:
  // Whether every enabled mask on g and its parents contains the screen point.
  static bool MasksContain(const GameObject& g, Vec2 screenPoint);
  // The mask rectangle in screen pixels (its world corners' bounds).
  Rect screenRect() const;
};

}  // namespace engine
