#pragma once
// The common part of everything drawn in the 3D scene: material slots, the
// per-renderer property block, shadow switches, sorting and world bounds.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/render/material.h"

namespace engine {

class FieldVisitor;

// Axis-aligned box given by its corners (world space).
struct RenderBounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return size() * 0.5f; }
  // The box around a local box (center, size) carried through m.
  static RenderBounds Transformed(const Mat4& m, Vec3 localCenter, Vec3 localSize);
};

class Renderer : public Component {
 public:
  // Slots refer to shared materials: changing one changes every renderer that uses it.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);

  // This renderer's own materials: on first access each shared slot is
  // replaced by a copy that belongs to this renderer alone; later accesses
  // return the same copies. Assigning the list takes its entries as they are.
  const std::vector<std::shared_ptr<Material>>& materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> list) { SetSharedMaterials(std::move(list)); }
  // Slot 0 as this renderer's own copy (only slot 0 is copied).
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  int materialCount() const { return static_cast<int>(materials_.size()); }

  // Overrides drawn over every slot without touching the materials.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  // The block itself, for reading every frame without a copy.
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.empty(); }
  // What a back end draws slot i with: the material's colour under the block's override.
  Color EffectiveColor(int slot, std::string_view name = Material::kColor) const;

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;

  // Enabled, on an active object, and not hidden by the renderer itself.
  bool isVisible() const { return isActiveAndEnabled(); }
  virtual RenderBounds bounds() const;
  // What the headless pass counts for this renderer in one frame.
  virtual int triangleCount() const { return 0; }
  virtual int drawCallCount() const;
  // Whether those counts may change from frame to frame without a setter
  // telling the headless pass (text, lines, trails, particles do).
  virtual bool countVaries() const { return true; }

  void Awake() override;

 protected:
  // Tells the headless pass that the counts of this renderer changed.
  void CountChanged();
  void OnAwakeInternal() override;
  void OnDestroyInternal() override;

 public:
  // Lists the shared materials as asset paths ("materials": ["Skins/People/man-blue", ...]).
  void Serialize(FieldVisitor& v) override;

 private:
  bool IsOwnCopy(const std::shared_ptr<Material>& m) const;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<std::weak_ptr<Material>> ownCopies_;
  MaterialPropertyBlock block_;
};

// Lines and trails: "width" and "color" set both ends at once, "startWidth",
// "endWidth", "startColor" and "endColor" each one. A reader tells a given
// "width" or "color" from an absent one by a marker value.
template <class R>
void SerializeEnds(FieldVisitor& v, R& r) {
  float width = v.reading() ? -1.0f : r.startWidth;
  Field(v, "width", width);
  if (v.reading() && width >= 0) r.SetWidth(width);
  Field(v, "startWidth", r.startWidth);
  Field(v, "endWidth", r.endWidth);
  Color color = v.reading() ? Color{-1, -1, -1, -1} : r.startColor;
  Field(v, "color", color);
  if (v.reading() && color.a >= 0) r.SetColor(color);
  Field(v, "startColor", r.startColor);
  Field(v, "endColor", r.endColor);
}

}  // namespace engine
