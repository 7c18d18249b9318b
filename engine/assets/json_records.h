#pragma once
// Records as JSON. A record is a plain struct whose Serialize(FieldVisitor&)
// lists its members with engine::Field; the writer puts them into a JSON
// object in that order and the reader fills them back by name.
//
// Text is nlohmann's compact form ({"a":1,"b":[1,2]}, no white space) with
// members in declaration order: callers that wrap a list as {"data": list}
// cut the wrapper off the text and count on exactly this shape.
//
// Numbers: floats are written by their shortest round-trip text, so 0.1f is
// written 0.1 and not 0.10000000149011612; a whole float is written 1.0
// (nlohmann's default for a floating-point number), an int as 1.
// Vec2/Vec3/Vec4 are arrays [x,y(,z(,w))], Color is [r,g,b,a] (a reader
// also takes [r,g,b] with alpha 1), Quat is written as euler degrees
// [x,y,z].
//
// Reading never throws and never logs: a missing member keeps its value, a
// member of the wrong type is skipped and described in issues(), and the
// caller decides whether to log.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/serialize.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Compact text; bytes that are not UTF-8 inside strings become U+FFFD
// instead of failing.
std::string DumpJson(const Json& node);
// Whether every text in node, member names included, is UTF-8: JSON text
// from a host or a server is checked with this before it is written, since
// nlohmann throws on other bytes and DumpJson would change them.
bool IsUtf8Json(const Json& node);
// Parses text; on failure returns false and, when error is given, puts
// nlohmann's message (which names the line and column) and the byte offset
// into it. A document nested deeper than kMaxJsonDepth is refused.
inline constexpr int kMaxJsonDepth = 128;
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);
// A float as the JSON number its shortest text names (see above).
Json JsonNumber(float f);

class JsonWriter final : public FieldVisitor {
 public:
  // How an object reference is written; the default writes null (a plain
  // record has no tree to name a path in).
  using RefEncoder = std::function<Json(GameObject* target)>;

  // Members are appended to out, which becomes an object when it is not one.
  explicit JsonWriter(Json& out);
  void SetRefEncoder(RefEncoder encoder) { encoder_ = std::move(encoder); }

  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vec2& v) override;
  void Value(std::string_view name, Vec3& v) override;
  void Value(std::string_view name, Vec4& v) override;
  void Value(std::string_view name, Color& v) override;
  void Value(std::string_view name, Quat& v) override;
  void ObjectRef(std::string_view name, std::function<void(GameObject*)> resolve) override;
  void ObjectRefWithTarget(std::string_view name, GameObject* current,
                           std::function<void(GameObject*)> resolve) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  int BeginList(std::string_view name, int size) override;
  void BeginElement(int) override {}
  void EndElement() override {}
  void EndList() override;
  bool reading() const override { return false; }

 private:
  Json& Slot(std::string_view name);
  std::vector<Json*> stack_;
  RefEncoder encoder_;
};

// An object reference read from JSON, resolved later by whoever knows the
// tree (templates resolve slash paths from their root).
struct PendingRef {
  std::string field;  // dotted field path, for messages
  Json value;         // as written: a path string, null, ...
  std::function<void(GameObject*)> resolve;
};

class JsonReader final : public FieldVisitor {
 public:
  // node is the record's object; it must outlive the reader.
  explicit JsonReader(const Json& node);

  // Members that were present with the wrong type ("speed: expected a number, found string").
  const std::vector<std::string>& issues() const { return issues_; }
  // Object references met while reading, in visit order.
  std::vector<PendingRef> TakeRefs() { return std::move(refs_); }

  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vec2& v) override;
  void Value(std::string_view name, Vec3& v) override;
  void Value(std::string_view name, Vec4& v) override;
  void Value(std::string_view name, Color& v) override;
  void Value(std::string_view name, Quat& v) override;
  void ObjectRef(std::string_view name, std::function<void(GameObject*)> resolve) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  int BeginList(std::string_view name, int size) override;
  void BeginElement(int index) override;
  void EndElement() override;
  void EndList() override;
  bool reading() const override { return true; }

 private:
  const Json* Lookup(std::string_view name) const;
  void Issue(std::string_view name, std::string_view expected, const Json& found);
  std::string FieldPath(std::string_view name) const;
  template <int N>
  bool ReadFloats(std::string_view name, float (&out)[N], int minCount);

  struct Frame {
    const Json* node;  // null: absent, reads find nothing
    std::string name;  // for messages
  };
  std::vector<Frame> stack_;
  std::vector<std::string> issues_;
  std::vector<PendingRef> refs_;
};

// ---- records ----

// Appends record's members to out (an object).
template <SerializableRecord T>
void WriteRecord(const T& record, Json& out) {
  JsonWriter w(out);
  // Writing only reads the members; Serialize is non-const because the same
  // function also reads.
  const_cast<T&>(record).Serialize(w);
}

template <SerializableRecord T>
Json ToJsonNode(const T& record) {
  Json out = Json::object();
  WriteRecord(record, out);
  return out;
}

// Fills record from node; false (record untouched) when node is not an object.
template <SerializableRecord T>
bool ReadRecord(const Json& node, T& record, std::vector<std::string>* issues = nullptr) {
  if (!node.is_object()) return false;
  JsonReader r(node);
  record.Serialize(r);
  if (issues) *issues = r.issues();
  return true;
}

template <SerializableRecord T>
std::string ToJson(const T& record) {
  return DumpJson(ToJsonNode(record));
}

// False when text is not JSON or its root is not an object; record keeps
// every member the text does not set.
template <SerializableRecord T>
bool FromJson(std::string_view text, T& record) {
  Json node;
  if (!ParseJson(text, node)) return false;
  return ReadRecord(node, record);
}

}  // namespace engine
