/*
 * Builds object trees from template JSON and writes live trees back to it. Building runs in a
 * fixed order: the whole detached tree is made, with its object references queued, then the
 * references are resolved, then the root is placed and attached. Copying a live object takes the
 * same road, through a JSON tree in memory and a side list of objects that lie outside it.
 * Problems inside a tree are logged and the part concerned is skipped or left at its default,
 * while an unusable root, parent or World yields nullptr.
 */
#include "engine/assets/template.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"

namespace engine {
namespace {

// Deeper trees are cut rather than risking the stack on a garbled file.
constexpr int kMaxDepth = 64;

// In world space; Place converts it when there is a parent.
struct Placement {
  Vec3 position;
  Quat rotation;
};

// Builds a detached tree from template JSON, collecting the references to
// resolve once the whole tree exists.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view source, const std::vector<Ref<GameObject>>* externals)
      : source_(source), externals_(externals) {}

  std::shared_ptr<GameObject> Build(const Json& node, int depth);
  void ResolveRefs(GameObject& root);

 private:
  void ReadTransform(const Json& node, GameObject& go);
  void AddComponents(const Json& list, GameObject& go);
  GameObject* ResolveOne(const PendingRef& ref, GameObject& root, const std::string& where);
  void Warn(const GameObject& go, const std::string& text) {
    Log::Warningf("template {}: object \"{}\": {}", source_, go.name(), text);
  }

  struct Pending {
    PendingRef ref;
    std::string where;  // "Type.field on Object", for messages
  };
  // Both the source text and the externals list are borrowed and must outlive the builder.
  std::string_view source_;
  const std::vector<Ref<GameObject>>* externals_;
  std::vector<Pending> refs_;
};

// node must be an object; InstantiateImpl checks the root and the loop below checks each child.
// Absent head fields keep the defaults set here.
std::shared_ptr<GameObject> TreeBuilder::Build(const Json& node, int depth) {
  std::string name = "GameObject", tag = "Untagged";
  int layer = 0;
  bool active = true;
  JsonReader head(node);
  head.Value("name", name);
  head.Value("tag", tag);
  head.Value("layer", layer);
  head.Value("active", active);

  auto go = GameObject::CreateDetached(name);
  go->SetTag(tag);
  go->SetLayer(layer);
  // Detached: no hook runs, only the flag is kept for when it is attached.
  if (!active) go->SetActive(false);
  // Reported only now because Warn needs the object, whose name comes from the same reader.
  for (auto& issue : head.issues()) Warn(*go, issue);

  if (auto t = node.find("transform"); t != node.end()) {
    if (t->is_object()) {
      ReadTransform(*t, *go);
    } else {
      Warn(*go, fmt::format("transform: expected an object, found {}", t->type_name()));
    }
  }
  if (auto c = node.find("components"); c != node.end()) {
    if (c->is_array()) {
      AddComponents(*c, *go);
    } else {
      Warn(*go, fmt::format("components: expected an array, found {}", c->type_name()));
    }
  }
  if (auto kids = node.find("children"); kids != node.end()) {
    // The root has depth 0, so objects at depths 0 to 63 are built, 64 levels in all; children of
    // an object at depth 63 are left out and the object itself stays.
    if (!kids->is_array()) {
      Warn(*go, fmt::format("children: expected an array, found {}", kids->type_name()));
    } else if (depth + 1 >= kMaxDepth && !kids->empty()) {
      Log::Errorf("template {}: object \"{}\": deeper than {} levels; children left out", source_, go->name(),
                  kMaxDepth);
    } else {
      for (auto& k : *kids) {
        if (!k.is_object()) {
          Warn(*go, fmt::format("children: expected objects, found {}", k.type_name()));
          continue;
        }
        // Attaching to a detached parent runs no hooks.
        GameObject::Attach(Build(k, depth + 1), go.get());
      }
    }
  }
  return go;
}

void TreeBuilder::ReadTransform(const Json& node, GameObject& go) {
  Transform& t = go.transform();
  // Starting from the current values means a missing or mistyped member leaves that part of the
  // transform as it was.
  Vec3 pos = t.localPosition(), scale = t.localScale();
  JsonReader r(node);
  r.Value("position", pos);
  r.Value("scale", scale);
  for (auto& issue : r.issues()) Warn(go, "transform." + issue);
  t.SetLocalPosition(pos);
  t.SetLocalScale(scale);
  // Read by hand because JsonReader takes a Quat only as three angles, while copies write four
  // numbers.
  auto rot = node.find("rotation");
  if (rot == node.end()) return;
  bool numbers = rot->is_array();
  if (numbers)
    for (auto& e : *rot) numbers = numbers && e.is_number();
  // Three numbers are euler degrees, four are a quaternion as x, y, z, w. The latter is scaled to
  // unit length, so [0,1,0,1] becomes about (0, 0.707, 0, 0.707).
  if (numbers && rot->size() == 3) {
    t.SetLocalEulerAngles({(*rot)[0].get<float>(), (*rot)[1].get<float>(), (*rot)[2].get<float>()});
  } else if (numbers && rot->size() == 4) {
    t.SetLocalRotation(
        Quat{(*rot)[0].get<float>(), (*rot)[1].get<float>(), (*rot)[2].get<float>(), (*rot)[3].get<float>()}
            .Normalized());
  } else {
    Warn(go, "transform.rotation: expected an array of 3 euler angles");
  }
}

void TreeBuilder::AddComponents(const Json& list, GameObject& go) {
  for (auto& c : list) {
    auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      Warn(go, "a component without a \"type\"; skipped");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    std::shared_ptr<Component> comp = MakeComponent(typeName);
    if (!comp) {
      Log::Errorf("template {}: component type \"{}\" is not registered; skipped", source_, typeName);
      continue;
    }
    // Absent leaves the component's own default.
    if (auto en = c.find("enabled"); en != c.end()) {
      if (en->is_boolean()) {
        comp->SetEnabled(en->get<bool>());
      } else {
        Warn(go, fmt::format("{}.enabled: expected a bool, found {}", typeName, en->type_name()));
      }
    }
    // Added first so Serialize may reach gameObject(); detached, so no hook runs.
    go.AddComponentShared(comp);
    // The reader gets the whole entry, so the component's fields sit beside "type" and "enabled"
    // and must not use those two names.
    JsonReader r(c);
    comp->Serialize(r);
    for (auto& issue : r.issues()) Warn(go, typeName + "." + issue);
    for (auto& ref : r.TakeRefs()) {
      // The message text is made first, since ref is moved from on the next line.
      std::string where = fmt::format("{}.{} on \"{}\"", typeName, ref.field, go.name());
      refs_.push_back({std::move(ref), std::move(where)});
    }
  }
}

// Finds the object a reference means. A null result is still handed to the field's callback, so a
// reference that names nothing clears the field.
GameObject* TreeBuilder::ResolveOne(const PendingRef& ref, GameObject& root, const std::string& where) {
  const Json& v = ref.value;
  // An unset reference is legitimate and gives no warning.
  if (v.is_null()) return nullptr;
  if (v.is_string()) {
    std::string_view path = v.get_ref<const std::string&>();
    while (path.substr(0, 2) == "./") path.remove_prefix(2);
    // After leading "./" parts are stripped, "././Arm/Hand" is looked up as "Arm/Hand", and "./"
    // is empty and means the root.
    if (path.empty() || path == ".") return &root;
    GameObject* found = root.Find(path);
    if (!found) Log::Warningf("template {}: reference \"{}\" ({}) names nothing", source_, path, where);
    return found;
  }
  // These two forms are honoured only while copying a live object; in a template file they end in
  // the warning below.
  if (v.is_object() && externals_) {
    // Copies of live trees: exact child indices, or an object outside the tree.
    if (auto tree = v.find("tree"); tree != v.end() && tree->is_array()) {
      GameObject* cur = &root;
      // Walks down one child per entry. Once cur is null it stays null, also after an entry that
      // is not an integer; an empty list means the root itself.
      for (auto& i : *tree) cur = cur && i.is_number_integer() ? cur->GetChild(i.get<int>()) : nullptr;
      return cur;
    }
    if (auto ext = v.find("external"); ext != v.end() && ext->is_number_integer()) {
      auto i = ext->get<int64_t>();
      if (i >= 0 && static_cast<size_t>(i) < externals_->size()) return (*externals_)[static_cast<size_t>(i)].get();
      return nullptr;
    }
  }
  Log::Warningf("template {}: reference {}: expected a path string, found {}", source_, where, v.type_name());
  return nullptr;
}

void TreeBuilder::ResolveRefs(GameObject& root) {
  // The callbacks write straight into fields of the new components, so the tree must still be
  // alive here; InstantiateImpl holds it.
  for (auto& p : refs_) p.ref.resolve(ResolveOne(p.ref, root, p.where));
  refs_.clear();
}

// Takes over the finished tree. When it refuses, nothing has been attached and the tree is dropped
// with the pointer. Without a placement the template's own transform stays, relative to the
// parent.
GameObject* Place(std::shared_ptr<GameObject> root, GameObject* parent, const Placement* place,
                  std::string_view source) {
  if (parent && parent->destroyed()) {
    Log::Errorf("template {}: the parent is destroyed; nothing made", source);
    return nullptr;
  }
  // Only an object without a parent needs a current World.
  if (!parent && !World::TryGet()) {
    Log::Errorf("template {}: no World is current; nothing made", source);
    return nullptr;
  }
  if (place) {
    Transform& t = root->transform();
    if (parent) {
      // With an unrotated, unscaled parent at (10,0,0), a wanted position of (12,0,0) becomes the
      // local position (2,0,0). The scale is not touched, so the parent's scale still acts on the
      // new object.
      t.SetLocalPosition(parent->transform().InverseTransformPoint(place->position));
      t.SetLocalRotation(parent->transform().rotation().Inverse() * place->rotation);
    } else {
      t.SetLocalPosition(place->position);
      t.SetLocalRotation(place->rotation);
    }
  }
  return GameObject::Attach(std::move(root), parent);
}

GameObject* InstantiateImpl(const Json& node, std::string_view source, GameObject* parent, const Placement* place,
                            const std::vector<Ref<GameObject>>* externals) {
  if (!node.is_object()) {
    Log::Errorf("template {}: expected an object, found {}", source, node.type_name());
    return nullptr;
  }
  TreeBuilder builder(source, externals);
  auto root = builder.Build(node, 0);
  // Done while the tree is detached: by the time Place attaches it, references already point at
  // their targets.
  builder.ResolveRefs(*root);
  return Place(std::move(root), parent, place, source);
}

// ---- writing live trees ----

enum class RefStyle { Paths, Copy };

// Child indices from root down to target; false when target is outside root's tree.
bool ChainFrom(GameObject& root, GameObject* target, std::vector<GameObject*>& chain) {
  // The chain holds the objects below root, topmost first. For target == root it is empty and the
  // result is true. After a false result it holds the ancestors walked through and must not be
  // used.
  chain.clear();
  for (GameObject* g = target; g; g = g->parent()) {
    if (g == &root) {
      std::reverse(chain.begin(), chain.end());
      return true;
    }
    chain.push_back(g);
  }
  return false;
}

Json FloatArray(std::initializer_list<float> fs) {
  Json a = Json::array();
  for (float f : fs) a.push_back(JsonNumber(f));
  return a;
}

// Writes g and, by recursion, its live children. root stays the same throughout, because
// references are expressed from the top of the tree and not from g.
Json WriteTree(GameObject& g, GameObject& root, RefStyle style, std::vector<Ref<GameObject>>* externals) {
  Json n = Json::object();
  n["name"] = g.name();
  n["tag"] = g.tag();
  n["layer"] = g.layer();
  n["active"] = g.activeSelf();
  Transform& t = g.transform();
  Vec3 p = t.localPosition(), s = t.localScale();
  Quat q = t.localRotation();
  Vec3 e = t.localEulerAngles();
  // Copy keeps the quaternion, avoiding a detour through angles; Paths writes the degrees a
  // template file uses.
  n["transform"] = {{"position", FloatArray({p.x, p.y, p.z})},
                    {"rotation", style == RefStyle::Copy ? FloatArray({q.x, q.y, q.z, q.w}) : FloatArray({e.x, e.y, e.z})},
                    {"scale", FloatArray({s.x, s.y, s.z})}};

  auto encode = [&root, style, externals](GameObject* target) -> Json {
    if (!target) return nullptr;
    std::vector<GameObject*> chain;
    if (!ChainFrom(root, target, chain)) {
      // A path cannot leave the tree, so such a reference is written as null.
      if (style == RefStyle::Paths || !externals) return nullptr;
      // JSON cannot hold a pointer, so the object goes into the list and its index into the JSON:
      // the first outside reference gives {"external":0}. The same list must reach ResolveOne.
      externals->emplace_back(target);
      return Json{{"external", externals->size() - 1}};
    }
    if (style == RefStyle::Copy) {
      Json idx = Json::array();
      for (GameObject* c : chain) idx.push_back(c->GetSiblingIndex());
      return Json{{"tree", idx}};
    }
    // Matches ResolveOne, which reads "." as the root; an empty path here means the component
    // refers to the tree's own top object.
    if (chain.empty()) return ".";
    std::string path;
    for (GameObject* c : chain) path += (path.empty() ? "" : "/") + c->name();
    return path;
  };

  Json comps = Json::array();
  for (auto& c : g.components()) {
    // The Transform has been written under "transform" already.
    if (c->destroyed() || dynamic_cast<Transform*>(c.get())) continue;
    std::string_view type = ComponentTypeName(*c);
    if (type.empty()) {
      Log::Warningf("copy of \"{}\": a component on \"{}\" has no registered type; left out", root.name(), g.name());
      continue;
    }
    Json cn = Json::object();
    cn["type"] = std::string(type);
    cn["enabled"] = c->enabled();
    JsonWriter w(cn);
    w.SetRefEncoder(encode);
    c->Serialize(w);
    comps.push_back(std::move(cn));
  }
  // Left out when empty; Build treats a missing list as no entries.
  if (!comps.empty()) n["components"] = std::move(comps);

  Json kids = Json::array();
  for (auto& ch : g.children())
    if (!ch->destroyed()) kids.push_back(WriteTree(*ch, root, style, externals));
  if (!kids.empty()) n["children"] = std::move(kids);
  return n;
}

// Copies by writing and rebuilding, so a component carries over what its Serialize visits and
// otherwise starts as its factory makes it. Build's depth limit holds for copies too.
GameObject* CopyTree(GameObject& original, GameObject* parent, const Placement* place) {
  if (original.destroyed()) {
    Log::Errorf("Instantiate: \"{}\" is destroyed; nothing made", original.name());
    return nullptr;
  }
  // Must live until InstantiateImpl returns, since references are resolved against it.
  std::vector<Ref<GameObject>> externals;
  Json node = WriteTree(original, original, RefStyle::Copy, &externals);
  std::string source = fmt::format("copy of \"{}\"", original.name());
  return InstantiateImpl(node, source, parent, place, &externals);
}

}  // namespace

// ---- Template ----

Template::Template(std::string source, std::shared_ptr<const Json> doc)
    : source_(std::move(source)), doc_(std::move(doc)) {}

// Returns nullptr when the file does not load or its root is not an object. The template's pointer
// aims at the root but shares ownership of the whole JsonAsset, keeping it alive. Without a
// current Assets nothing is cached here and the template is built anew.
std::shared_ptr<Template> Template::Load(std::string_view path) {
  auto load = [](std::string_view p) -> std::shared_ptr<Template> {
    auto doc = JsonAsset::Load(p);
    if (!doc) return nullptr;
    if (!doc->root().is_object()) {
      Log::Errorf("broken asset {}: expected an object at the root, found {}", doc->file(), doc->root().type_name());
      return nullptr;
    }
    // Shares the parsed document instead of copying it.
    return std::make_shared<Template>(std::string(p), std::shared_ptr<const Json>(doc, &doc->root()));
  };
  Assets* cache = Assets::Current();
  return cache ? cache->GetOrLoad<Template>(path, load) : load(path);
}

// The root's type is not checked here; one that is not an object is refused at instantiation.
std::shared_ptr<Template> Template::FromJson(Json root, std::string source) {
  return std::make_shared<Template>(std::move(source), std::make_shared<const Json>(std::move(root)));
}

// Falls back to the same default name as Build when the member is missing or not a string.
std::string Template::name() const {
  auto it = doc_->is_object() ? doc_->find("name") : doc_->end();
  return it != doc_->end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

GameObject* Instantiate(const Template& tmpl, GameObject* parent) {
  return InstantiateImpl(tmpl.root(), tmpl.source(), parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent) {
  Placement place{position, rotation};
  return InstantiateImpl(tmpl.root(), tmpl.source(), parent, &place, nullptr);
}

// Lets the result of a failed Load be passed straight in.
GameObject* Instantiate(const Template* tmpl, GameObject* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: no template (it did not load); nothing made");
    return nullptr;
  }
  return Instantiate(*tmpl, parent);
}

GameObject* InstantiateJson(const Json& node, std::string_view source, GameObject* parent) {
  return InstantiateImpl(node, source, parent, nullptr, nullptr);
}

// The copy goes under the parent given here, not under the original's; null is not replaced by it.
GameObject* Instantiate(GameObject& original, GameObject* parent) { return CopyTree(original, parent, nullptr); }

GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  Placement place{position, rotation};
  return CopyTree(original, parent, &place);
}

// References out of the tree become null. Siblings that share a name also share a path.
Json WriteTemplate(GameObject& original) { return WriteTree(original, original, RefStyle::Paths, nullptr); }

}  // namespace engine
