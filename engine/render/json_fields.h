#pragma once
// Tolerant readers for the JSON assets of pictures, materials, animation and
// sound: a value of the wrong kind reads as the default instead of throwing.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine::jsonf {

using Json = nlohmann::json;

// Parses text; none and the error line "<what>: <reason>" when it is not JSON
// or is nested deeper than any asset is (walking such a tree would recurse).
inline std::optional<Json> Parse(std::string_view text, std::string_view what) {
  constexpr int kMaxDepth = 128;
  struct TooDeep {};
  Json j;
  try {
    j = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    }, false);
  } catch (const TooDeep&) {
    Log::Errorf("{}: nested deeper than {} levels", what, kMaxDepth);
    return std::nullopt;
  }
  if (j.is_discarded()) {
    Log::Errorf("{}: not valid JSON", what);
    return std::nullopt;
  }
  return j;
}

// Parses text that must hold a JSON object; none and an error line otherwise.
inline std::optional<Json> ParseObject(std::string_view text, std::string_view what) {
  auto j = Parse(text, what);
  if (j && !j->is_object()) {
    Log::Errorf("{}: expected an object", what);
    return std::nullopt;
  }
  return j;
}

inline const Json* Member(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

inline float Number(const Json& obj, std::string_view key, float def) {
  const Json* v = Member(obj, key);
  return v && v->is_number() ? v->get<float>() : def;
}

inline int Int(const Json& obj, std::string_view key, int def) {
  const Json* v = Member(obj, key);
  return v && v->is_number() ? static_cast<int>(v->get<double>()) : def;
}

inline bool Bool(const Json& obj, std::string_view key, bool def) {
  const Json* v = Member(obj, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

inline std::string String(const Json& obj, std::string_view key, std::string def = {}) {
  const Json* v = Member(obj, key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

// [r, g, b] or [r, g, b, a], components 0..1.
inline bool ReadColor(const Json& v, Color& out) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    c[i] = v[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// [x, y, z, w] with missing trailing components 0.
inline bool ReadVec4(const Json& v, Vec4& out) {
  if (!v.is_array() || v.empty() || v.size() > 4) return false;
  float c[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    c[i] = v[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace engine::jsonf
