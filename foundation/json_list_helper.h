#pragma once
// JSON text of records and of lists of records. The record writer only knows
// objects, so a list travels inside a one-field wrapper {"data": list}; the
// wrapper is cut off the written text and put back around text to be read.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/json_records.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"

template <class T>
struct JsonDataWrapper {
  T data{};
  void Serialize(engine::FieldVisitor& v) { engine::Field(v, "data", data); }
};

class JsonListHelper {
 public:
  // Whether T goes through the wrapper: decided by the declared type alone.
  template <class T>
  static constexpr bool IsList = engine::detail::IsVector<std::remove_cvref_t<T>>::value;

  // A pointer may be null: no value is written as null.
  template <class T>
  static std::string ToJson(const T& obj) {
    if constexpr (std::is_pointer_v<T>) {
      return obj ? ToJson(*obj) : std::string(kNull);
    } else if constexpr (std::is_null_pointer_v<T>) {
      return std::string(kNull);
    } else if constexpr (IsList<T>) {
      JsonDataWrapper<T> wrapper{obj};
      std::string text = engine::ToJson(wrapper);
      // Compact form: {"data": is 8 characters, the closing brace one.
      return text.substr(kWrapperHead, text.size() - kWrapperHead - 1);
    } else {
      static_assert(engine::SerializableRecord<T>, "JsonListHelper writes records and lists");
      return engine::ToJson(obj);
    }
  }

  // No value for "null" and for text that cannot be read (logged).
  template <class T>
  static std::optional<T> FromJson(std::string_view json) {
    if (json == kNull) return std::nullopt;
    if constexpr (IsList<T>) {
      JsonDataWrapper<T> wrapper;
      if (!ReadText(Wrap(json), wrapper, json)) return std::nullopt;
      return std::move(wrapper.data);
    } else {
      static_assert(engine::SerializableRecord<T>, "JsonListHelper reads records and lists");
      T value{};
      if (!ReadText(json, value, json)) return std::nullopt;
      return value;
    }
  }

 private:
  static constexpr std::string_view kNull = "null";
  static constexpr size_t kWrapperHead = 8;

  static std::string Wrap(std::string_view json);
  static void LogUnreadable(std::string_view json, const std::string& why);

  template <class R>
  static bool ReadText(std::string_view text, R& record, std::string_view original) {
    engine::Json node;
    std::string error;
    if (!engine::ParseJson(text, node, &error)) {
      LogUnreadable(original, error);
      return false;
    }
    if (!engine::ReadRecord(node, record)) {
      LogUnreadable(original, "not a JSON object");
      return false;
    }
    return true;
  }
};
