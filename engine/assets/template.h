#pragma once
// Templates: stored object trees that are copied into the scene.
//
// A template is a JSON object:
//   {"name": "Bus", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//    "components": [{"type": "TypeName", "enabled": true, ...fields...}],
//    "children": [ ...the same shape... ]}
// Every member may be left out. "rotation" is euler degrees; four numbers
// are read as a quaternion [x,y,z,w]. Component fields are read through the
// component's Serialize; an object or component reference field holds a slash
// path from the template's root ("" or "." for the root itself,
// "Body/Wheel" for a descendant) or null.
//
// A copy is built detached, every field and reference is set, and only then
// is it put into the scene, so Awake and OnEnable see a complete tree. The
// copy keeps the template's names exactly; a template whose root is inactive
// gives an inactive copy whose Awake waits for SetActive(true).
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/json_records.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Template {
 public:
  // source names the template in log lines (its asset path).
  Template(std::string source, std::shared_ptr<const Json> doc);

  // "Prefabs/main1_blue" reads Prefabs/main1_blue.json; cached. None (and an
  // error line naming the file) when missing, broken, or not an object.
  static std::shared_ptr<Template> Load(std::string_view path);
  static std::shared_ptr<Template> FromJson(Json root, std::string source);

  const std::string& source() const { return source_; }
  const Json& root() const { return *doc_; }
  std::string name() const;

 private:
  std::string source_;
  std::shared_ptr<const Json> doc_;
};

// Copies the template under parent (or at the root of the active scene),
// with the template's own local transform.
GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
// The same at a world position and rotation.
GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent = nullptr);
// Safe with a template that failed to load: logs and gives nullptr.
GameObject* Instantiate(const Template* tmpl, GameObject* parent = nullptr);

// Builds a tree straight from a JSON node (scene files use this); source
// names it in log lines. nullptr when node is not an object.
GameObject* InstantiateJson(const Json& node, std::string_view source, GameObject* parent = nullptr);

// Copies a live object tree: components are written out through their
// Serialize and read back into fresh ones made by registered type name;
// transforms are copied. References into the original tree point into the
// copy; references elsewhere keep their target. Components whose type was
// not registered are left out (with a warning).
GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

// The tree as template JSON (what the copy above reads back). References into
// the tree are written as slash paths from original.
Json WriteTemplate(GameObject& original);

}  // namespace engine
