#pragma once
// Materials: a shader name and named shader properties (colours, floats,
// vectors, textures). Renderers share materials through shared_ptr; a
// renderer that wants to change one for itself takes a copy (Renderer::materials()).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/assets/texture.h"

namespace engine {

// A bag of named shader values; what a material holds and what a renderer's
// property block overrides.
class MaterialProperties {
 public:
  void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
  void SetFloat(std::string_view name, float f) { floats_[std::string(name)] = f; }
  void SetVector(std::string_view name, Vec4 v) { vectors_[std::string(name)] = v; }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textures_[std::string(name)] = std::move(t); }

  bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
  bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  bool HasProperty(std::string_view name) const {
    return HasColor(name) || HasFloat(name) || HasVector(name) || HasTexture(name);
  }

  // Absent properties read as clear, 0, zero and none.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  bool empty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear();
  // Copies every property of o over this one's.
  void Overlay(const MaterialProperties& o);

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// Per-renderer overrides that leave the shared material as it is.
class MaterialPropertyBlock : public MaterialProperties {};

class Material : public std::enable_shared_from_this<Material> {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  // A material made in code: white "_Color".
  explicit Material(std::string name = "Material", std::string shader = "Standard");

  // A stored material "<path>.json":
  // {"name", "shader", "colors": {"_Color": [r,g,b,a]}, "floats": {...}, "vectors": {...},
  //  "textures": {"_MainTex": "Textures/bus"}, "keywords": [...]}.
  // Cached per World: every load of a path returns the same shared instance.
  // None and an error line when missing or broken.
  static std::shared_ptr<Material> Load(std::string_view path);
  // Parses material JSON; none and an error line naming `path` when malformed.
  static std::shared_ptr<Material> Parse(std::string_view json, std::string_view path);

  // A copy with the same name, shader, properties and keywords, not tied to
  // any asset path (edits to it reach no other renderer).
  std::shared_ptr<Material> Clone() const;

  std::string name;
  std::string shader;
  // The asset it was loaded from; empty for materials made in code and for copies.
  const std::string& assetPath() const { return assetPath_; }
  // The material this one was copied from, when it is a copy.
  const Material* original() const { return original_.lock().get(); }

  Color color() const { return GetColor(kColor); }
  void SetColor(Color c) { SetColor(kColor, c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }

  void SetColor(std::string_view n, Color c) { props_.SetColor(n, c); }
  void SetFloat(std::string_view n, float f) { props_.SetFloat(n, f); }
  void SetInt(std::string_view n, int i) { props_.SetFloat(n, static_cast<float>(i)); }
  void SetVector(std::string_view n, Vec4 v) { props_.SetVector(n, v); }
  void SetTexture(std::string_view n, std::shared_ptr<Texture> t) { props_.SetTexture(n, std::move(t)); }
  Color GetColor(std::string_view n) const { return props_.GetColor(n); }
  float GetFloat(std::string_view n) const { return props_.GetFloat(n); }
  int GetInt(std::string_view n) const { return static_cast<int>(props_.GetFloat(n)); }
  Vec4 GetVector(std::string_view n) const { return props_.GetVector(n); }
  std::shared_ptr<Texture> GetTexture(std::string_view n) const { return props_.GetTexture(n); }
  bool HasProperty(std::string_view n) const { return props_.HasProperty(n); }

  void EnableKeyword(std::string_view k) { keywords_.insert(std::string(k)); }
  void DisableKeyword(std::string_view k) {
    auto it = keywords_.find(k);
    if (it != keywords_.end()) keywords_.erase(it);
  }
  bool IsKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }

  const MaterialProperties& properties() const { return props_; }
  MaterialProperties& properties() { return props_; }

 private:
  MaterialProperties props_;
  std::set<std::string, std::less<>> keywords_;
  std::string assetPath_;
  std::weak_ptr<const Material> original_;
};

}  // namespace engine
