/*
 * Holds a material's named properties and builds materials from JSON. Load goes through the asset
 * cache, whose loader reads the text and hands it to Parse; Parse fills the property maps and
 * keywords section by section. Clone makes a separately editable copy that remembers its source.
 */
#include "engine/render/material.h"

#include "engine/assets/asset_cache.h"
#include "engine/assets/asset_path.h"
#include "engine/core/log.h"
#include "engine/render/json_fields.h"

namespace engine {

// ---- properties ----

Color MaterialProperties::GetColor(std::string_view name) const {
  // Looked up with find, so reading an unset name returns a neutral value without adding an entry;
  // the other getters do the same.
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::Clear() : it->second;
}

float MaterialProperties::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vec4 MaterialProperties::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialProperties::Clear() {
  colors_.clear();
  floats_.clear();
  vectors_.clear();
  textures_.clear();
}

// On a shared name the value from o wins; names that o lacks keep their present value.
void MaterialProperties::Overlay(const MaterialProperties& o) {
  for (auto& [k, v] : o.colors_) colors_[k] = v;
  for (auto& [k, v] : o.floats_) floats_[k] = v;
  for (auto& [k, v] : o.vectors_) vectors_[k] = v;
  for (auto& [k, v] : o.textures_) textures_[k] = v;
}

// ---- material ----

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
  // A starting value only: a "colors" entry of the same name replaces it in Parse, and Clone
  // overwrites the whole set.
  props_.SetColor(kColor, Color::White());
}

// The maps are copied, so setting a property on the clone leaves the source alone, but the
// textures themselves are shared. The link back is weak and does not keep the source alive; a
// clone of a clone points to the clone it was made from.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(name, shader);
  m->props_ = props_;
  m->keywords_ = keywords_;
  m->original_ = weak_from_this();
  return m;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  return AssetCache<Material>::Load(path, [](std::string_view p) -> std::shared_ptr<Material> {
    std::string text;
    if (!ReadJsonAssetText(p, "material", text)) return nullptr;
    return Parse(text, p);
  });
}

// Null only when the text is not a JSON object. A bad section or property costs just itself, with
// a warning, and the rest still loads.
std::shared_ptr<Material> Material::Parse(std::string_view jsonText, std::string_view path) {
  std::string what = fmt::format("material {}", path);
  auto j = jsonf::ParseObject(jsonText, what);
  if (!j) return nullptr;
  // Without a "name" the part after the last slash serves, extension included: "art/gold.json"
  // gives "gold.json".
  size_t slash = path.find_last_of('/');
  std::string fallbackName(slash == std::string_view::npos ? path : path.substr(slash + 1));
  auto m = std::make_shared<Material>(jsonf::String(*j, "name", fallbackName), jsonf::String(*j, "shader", "Standard"));
  m->assetPath_ = std::string(path);

  // Walks one optional section: a missing one passes silently, and read returns false to have a
  // malformed value reported by its key.
  auto section = [&](std::string_view key, auto&& read) {
    const auto* s = jsonf::Member(*j, key);
    if (!s) return;
    if (!s->is_object()) {
      Log::Warningf("{}: \"{}\" is not an object", what, key);
      return;
    }
    for (auto it = s->begin(); it != s->end(); ++it)
      if (!read(it.key(), it.value())) Log::Warningf("{}: property {} has a malformed value", what, it.key());
  };
  section("colors", [&](const std::string& k, const jsonf::Json& v) {
    Color c;
    if (!jsonf::ReadColor(v, c)) return false;
    m->SetColor(k, c);
    return true;
  });
  section("floats", [&](const std::string& k, const jsonf::Json& v) {
    if (!v.is_number()) return false;
    m->SetFloat(k, v.get<float>());
    return true;
  });
  section("vectors", [&](const std::string& k, const jsonf::Json& v) {
    Vec4 x;
    if (!jsonf::ReadVec4(v, x)) return false;
    m->SetVector(k, x);
    return true;
  });
  section("textures", [&](const std::string& k, const jsonf::Json& v) {
    if (!v.is_string()) return false;
    // A missing picture logs its own error; the slot stays empty.
    m->SetTexture(k, Texture::Load(v.get<std::string>()));
    return true;
  });
  // Keywords are optional too: a value that is not an array, or an element that is not a string,
  // is skipped without a warning.
  if (const auto* kw = jsonf::Member(*j, "keywords"); kw && kw->is_array())
    for (const auto& k : *kw)
      if (k.is_string()) m->EnableKeyword(k.get<std::string>());
  return m;
}

}  // namespace engine
