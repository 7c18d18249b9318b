/*
 * Turns structs into JSON and back through the one Serialize function each struct has, and parses
 * and prints the JSON text. Serialize calls Value, BeginRecord, BeginList and their counterparts
 * on a visitor; the writer answers by filling slots, the reader by looking members up. Both keep a
 * stack whose last entry is the object or array being visited, so Begin and End calls must pair
 * up. The reader gathers type mismatches and object references on the side, for its caller to
 * fetch once Serialize has returned.
 */
#include "engine/assets/json_records.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// A float stored as the double its shortest text names, so that nlohmann
// (which prints doubles) writes 0.1 rather than 0.10000000149011612.
double CleanDouble(float f) {
  // Infinity and NaN have no digits to shorten; they pass through unchanged, and nlohmann prints
  // them as null.
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[32];
  // Without a precision, to_chars gives the fewest digits that still read back as f, well under 32
  // characters. For 0.1f that is "0.1", which from_chars then reads as the double 0.1.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = static_cast<double>(f);
  std::from_chars(buf, r.ptr, d);
  return d;
}

Json Floats(std::initializer_list<float> fs) {
  Json a = Json::array();
  for (float f : fs) a.push_back(CleanDouble(f));
  return a;
}

}  // namespace

Json JsonNumber(float f) { return CleanDouble(f); }

std::string DumpJson(const Json& node) { return node.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Recurses once per nesting level. Numbers, bools and null hold no text and pass.
bool IsUtf8Json(const Json& node) {
  if (node.is_string()) return IsUtf8(node.get_ref<const std::string&>());
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!IsUtf8(it.key()) || !IsUtf8Json(it.value())) return false;
  } else if (node.is_array()) {
    for (const Json& item : node)
      if (!IsUtf8Json(item)) return false;
  }
  return true;
}

namespace {

// Thrown by the parse callback and caught in ParseJson. It does not derive from std::exception, so
// it cannot be mistaken for one of nlohmann's own errors.
struct TooDeep {};

// The byte (1-based, like nlohmann's) at which text first opens more than
// kMaxJsonDepth arrays and objects.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Brackets inside strings must not count. The escaped flag covers exactly one character, so \"
    // does not end a string, while in \\" the second backslash is used up and the quote does end
    // it.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  // nlohmann reports the position only through its exception; it is caught
  // here and turned into a value so that no exception leaves this function.
  // The depth is refused while parsing: everything that walks a document
  // later (copies, references) recurses, and must never meet a deep one.
  try {
    // The callback sees the depth but not the position, which is why the handler below scans the
    // text again to find the byte. Returning true keeps the parsed value in the document.
    out = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxJsonDepth) throw TooDeep{};
      return true;
    });
    return true;
  } catch (const TooDeep&) {
    if (error)
      *error = fmt::format("parse error: nested deeper than {} levels (byte {})", kMaxJsonDepth, TooDeepAt(text));
  } catch (const Json::parse_error& e) {
    if (error) *error = std::string(e.what()) + " (byte " + std::to_string(e.byte) + ")";
  } catch (const std::exception& e) {
    // Reached by errors other than syntax errors, such as a number like 1e999 that overflows a
    // double, which nlohmann reports as out_of_range.
    if (error) *error = e.what();
  }
  // A throw skips the assignment above, so out would still hold what the caller passed in; on
  // failure it is null instead.
  out = Json();
  return false;
}

// ---- writer ----

JsonWriter::JsonWriter(Json& out) {
  // Members already in an object are kept, so a caller may write some of its own first, as
  // WriteTree does with "type" and "enabled".
  if (!out.is_object()) out = Json::object();
  stack_.push_back(&out);
}

Json& JsonWriter::Slot(std::string_view name) {
  Json& top = *stack_.back();
  if (top.is_array()) {
    // List elements are unnamed fields.
    top.push_back(nullptr);
    return top.back();
  }
  if (!top.is_object()) top = Json::object();
  // A new name is added at the end, which keeps declaration order; a name already present is
  // overwritten in its old place.
  return top[std::string(name)];
}

void JsonWriter::Value(std::string_view name, int& v) { Slot(name) = v; }
void JsonWriter::Value(std::string_view name, float& v) { Slot(name) = CleanDouble(v); }
void JsonWriter::Value(std::string_view name, bool& v) { Slot(name) = v; }
void JsonWriter::Value(std::string_view name, std::string& v) { Slot(name) = v; }
void JsonWriter::Value(std::string_view name, Vec2& v) { Slot(name) = Floats({v.x, v.y}); }
void JsonWriter::Value(std::string_view name, Vec3& v) { Slot(name) = Floats({v.x, v.y, v.z}); }
void JsonWriter::Value(std::string_view name, Vec4& v) { Slot(name) = Floats({v.x, v.y, v.z, v.w}); }
void JsonWriter::Value(std::string_view name, Color& v) { Slot(name) = Floats({v.r, v.g, v.b, v.a}); }
void JsonWriter::Value(std::string_view name, Quat& v) {
  Vec3 e = v.EulerAngles();
  Slot(name) = Floats({e.x, e.y, e.z});
}

void JsonWriter::ObjectRef(std::string_view name, std::function<void(GameObject*)>) { Slot(name) = nullptr; }

void JsonWriter::ObjectRefWithTarget(std::string_view name, GameObject* current, std::function<void(GameObject*)>) {
  Slot(name) = encoder_ ? encoder_(current) : Json(nullptr);
}

bool JsonWriter::BeginRecord(std::string_view name) {
  Json& slot = Slot(name);
  slot = Json::object();
  // The pointer stays good because fields go only to the top of the stack: the parent gains no
  // member, and so does not move its storage, until this record is closed.
  stack_.push_back(&slot);
  return true;
}

void JsonWriter::EndRecord() {
  // The bottom entry is never popped, so stack_.back() is valid even after a surplus End call.
  if (stack_.size() > 1) stack_.pop_back();
}

int JsonWriter::BeginList(std::string_view name, int size) {
  Json& slot = Slot(name);
  slot = Json::array();
  stack_.push_back(&slot);
  return size;
}

void JsonWriter::EndList() {
  if (stack_.size() > 1) stack_.pop_back();
}

// ---- reader ----

JsonReader::JsonReader(const Json& node) { stack_.push_back({&node, ""}); }

// Returns a pointer into the document, or null when the field is absent; the Value methods then
// leave their target alone.
const Json* JsonReader::Lookup(std::string_view name) const {
  const Json* top = stack_.back().node;
  if (!top) return nullptr;
  if (name.empty()) return top;  // a list element
  if (!top->is_object()) return nullptr;
  auto it = top->find(name);
  return it == top->end() ? nullptr : &*it;
}

// Builds the path from the open frames, skipping the root. Frames "items" and "[2]" with name
// "pos" give "items[2].pos": an index takes no dot before it. A record inside a list element has
// an empty name and adds nothing.
std::string JsonReader::FieldPath(std::string_view name) const {
  std::string path;
  for (size_t i = 1; i < stack_.size(); ++i) {
    const std::string& part = stack_[i].name;
    if (!path.empty() && !part.empty() && part[0] != '[') path += '.';
    path += part;
  }
  if (!name.empty()) {
    if (!path.empty()) path += '.';
    path += name;
  }
  return path;
}

void JsonReader::Issue(std::string_view name, std::string_view expected, const Json& found) {
  issues_.push_back(FieldPath(name) + ": expected " + std::string(expected) + ", found " + found.type_name());
}

void JsonReader::Value(std::string_view name, int& v) {
  const Json* n = Lookup(name);
  if (!n) return;
  // Must be tested before is_number_integer, which is also true for unsigned values:
  // 18446744073709551615 read as int64_t would turn into -1 and be accepted. An unsigned value too
  // large for int falls through to the issue at the end.
  if (n->is_number_unsigned()) {
    auto u = n->get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      v = static_cast<int>(u);
      return;
    }
  } else if (n->is_number_integer()) {
    auto i = n->get<int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      v = static_cast<int>(i);
      return;
    }
  } else if (n->is_number_float()) {
    // A whole number written as 2.0 is still an int.
    double d = n->get<double>();
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. 2.0 gives 2; 2.5 and 3e9 are reported and v keeps its value.
    if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
      v = static_cast<int>(d);
      return;
    }
  }
  Issue(name, "an int", *n);
}

void JsonReader::Value(std::string_view name, float& v) {
  const Json* n = Lookup(name);
  if (!n) return;
  if (n->is_number()) {
    v = static_cast<float>(n->get<double>());
    return;
  }
  Issue(name, "a number", *n);
}

void JsonReader::Value(std::string_view name, bool& v) {
  const Json* n = Lookup(name);
  if (!n) return;
  if (n->is_boolean()) {
    v = n->get<bool>();
    return;
  }
  Issue(name, "a bool", *n);
}

void JsonReader::Value(std::string_view name, std::string& v) {
  const Json* n = Lookup(name);
  if (!n) return;
  if (n->is_string()) {
    v = n->get<std::string>();
    return;
  }
  Issue(name, "a string", *n);
}

template <int N>
bool JsonReader::ReadFloats(std::string_view name, float (&out)[N], int minCount) {
  const Json* n = Lookup(name);
  if (!n) return false;
  // Size and element types are checked before anything is written to out, so a bad array changes
  // nothing. The upper bound N also protects the fixed array filled below.
  bool ok = n->is_array() && static_cast<int>(n->size()) >= minCount && static_cast<int>(n->size()) <= N;
  if (ok)
    for (auto& e : *n) ok = ok && e.is_number();
  if (!ok) {
    std::string expected = "an array of " + std::to_string(N) + " numbers";
    // For an array the fault is its length or an element, so "found array" would tell the reader
    // of the message nothing.
    if (n->is_array()) {
      issues_.push_back(FieldPath(name) + ": expected " + expected);
    } else {
      Issue(name, expected, *n);
    }
    return false;
  }
  for (size_t i = 0; i < n->size(); ++i) out[i] = static_cast<float>((*n)[i].get<double>());
  return true;
}

void JsonReader::Value(std::string_view name, Vec2& v) {
  float f[2];
  if (ReadFloats(name, f, 2)) v = {f[0], f[1]};
}

void JsonReader::Value(std::string_view name, Vec3& v) {
  float f[3];
  if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonReader::Value(std::string_view name, Vec4& v) {
  float f[4];
  if (ReadFloats(name, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void JsonReader::Value(std::string_view name, Color& v) {
  // With [0.2,0.4,0.6] only the first three entries are overwritten, and alpha stays 1.
  float f[4] = {1, 1, 1, 1};
  if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2], f[3]};
}

void JsonReader::Value(std::string_view name, Quat& v) {
  float f[3];
  if (ReadFloats(name, f, 3)) v = Quat::Euler(f[0], f[1], f[2]);
}

void JsonReader::ObjectRef(std::string_view name, std::function<void(GameObject*)> resolve) {
  const Json* n = Lookup(name);
  if (!n) return;
  // The type is not checked here but when the reference is resolved. A written null is queued and
  // clears the field later, whereas an absent member queues nothing and the field keeps its value.
  refs_.push_back({FieldPath(name), *n, std::move(resolve)});
}

bool JsonReader::BeginRecord(std::string_view name) {
  const Json* n = Lookup(name);
  if (!n) return false;
  if (!n->is_object()) {
    Issue(name, "an object", *n);
    return false;
  }
  stack_.push_back({n, std::string(name)});
  return true;
}

void JsonReader::EndRecord() {
  if (stack_.size() > 1) stack_.pop_back();
}

int JsonReader::BeginList(std::string_view name, int) {
  const Json* n = Lookup(name);
  if (n && !n->is_array()) {
    Issue(name, "an array", *n);
    n = nullptr;
  }
  // A frame is pushed even for an absent list, because Field calls EndList whatever the count was.
  // BeginRecord differs: when it returns false it has pushed nothing, and EndRecord must not
  // follow.
  stack_.push_back({n, std::string(name)});
  if (!n) return -1;
  return n->size() > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(n->size());
}

void JsonReader::BeginElement(int index) {
  const Json* list = stack_.back().node;
  // An index outside the list gets a null frame, so reads inside that element find nothing and
  // EndElement still has a frame to pop.
  const Json* e = nullptr;
  if (list && list->is_array() && index >= 0 && static_cast<size_t>(index) < list->size())
    e = &(*list)[static_cast<size_t>(index)];
  stack_.push_back({e, "[" + std::to_string(index) + "]"});
}

void JsonReader::EndElement() {
  if (stack_.size() > 1) stack_.pop_back();
}

void JsonReader::EndList() {
  if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace engine
