#pragma once
// How components show their fields to templates and scenes.
//
// A component type registers its type name once (RegisterComponentType) and
// lists its fields in Serialize(FieldVisitor&) with engine::Field(...). The
// template reader is one FieldVisitor; others (a writer, an inspector) can be
// added without touching the components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // Primitive values. A reader leaves the value as it is when the field is absent.
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vec2& v) = 0;
  virtual void Value(std::string_view name, Vec3& v) = 0;
  virtual void Value(std::string_view name, Vec4& v) = 0;
  virtual void Value(std::string_view name, Color& v) = 0;
  virtual void Value(std::string_view name, Quat& v) = 0;  // written as euler degrees
  // A reference to an object inside the same tree, by slash path from the
  // tree's root. Resolved after the whole tree is built; resolve gets nullptr
  // when the path names nothing.
  virtual void ObjectRef(std::string_view name, std::function<void(GameObject*)> resolve) = 0;
  // The same, also showing the field's current target so that a writer can
  // record it. Readers need not override this.
  virtual void ObjectRefWithTarget(std::string_view name, GameObject* current,
                                   std::function<void(GameObject*)> resolve) {
    ObjectRef(name, std::move(resolve));
  }
  // Nested record: fields between BeginRecord and EndRecord belong to it.
  // Returns false when the record is absent (nothing to visit).
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  // List: BeginList gives the element count to visit (a reader: the count in
  // the file, or -1 when the list is absent so the value is kept; a writer:
  // `size`). Elements are visited as unnamed fields ("") between
  // BeginElement(i) and EndElement().
  virtual int BeginList(std::string_view name, int size) = 0;
  virtual void BeginElement(int index) = 0;
  virtual void EndElement() = 0;
  virtual void EndList() = 0;
  virtual bool reading() const = 0;
};

// A stored asset referred to by path; loaded on first use through T::Load(path).
template <class T>
struct AssetRef {
  std::string path;
  T* get() const {
    if (!loaded_ && !path.empty()) {
      cache_ = T::Load(path);
      loaded_ = true;
    }
    return cache_.get();
  }
  std::shared_ptr<T> shared() const {
    get();
    return cache_;
  }
  void Set(std::string p) {
    path = std::move(p);
    loaded_ = false;
    cache_.reset();
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  mutable std::shared_ptr<T> cache_;
  mutable bool loaded_ = false;
};

template <class T>
concept SerializableRecord = requires(T& t, FieldVisitor& v) { t.Serialize(v); };

template <class T>
concept FieldPrimitive = requires(FieldVisitor& v, T& t) { v.Value(std::string_view{}, t); };

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value);

template <class E>
  requires std::is_enum_v<E>
void FieldEnum(FieldVisitor& v, std::string_view name, E& e) {
  int i = static_cast<int>(e);
  v.Value(name, i);
  e = static_cast<E>(i);
}

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
}  // namespace detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (FieldPrimitive<T>) {
    v.Value(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    FieldEnum(v, name, value);
  } else if constexpr (detail::IsVector<T>::value) {
    int n = v.BeginList(name, static_cast<int>(value.size()));
    if (v.reading() && n >= 0) value.resize(static_cast<size_t>(n));
    for (int i = 0; i < n && i < static_cast<int>(value.size()); ++i) {
      v.BeginElement(i);
      Field(v, "", value[static_cast<size_t>(i)]);
      v.EndElement();
    }
    v.EndList();
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = std::remove_cvref_t<decltype(*value.get())>;
    if constexpr (std::is_same_v<Target, GameObject>) {
      v.ObjectRefWithTarget(name, value.get(), [&value](GameObject* g) { value = g; });
    } else {
      GameObject* current = value.get() ? &value->gameObject() : nullptr;
      v.ObjectRefWithTarget(name, current,
                            [&value](GameObject* g) { value = g ? g->GetComponent<Target>() : nullptr; });
    }
  } else if constexpr (detail::IsAssetRef<T>::value) {
    std::string p = value.path;
    v.Value(name, p);
    if (v.reading() && p != value.path) value.Set(p);
  } else if constexpr (SerializableRecord<T>) {
    if (v.BeginRecord(name)) {
      value.Serialize(v);
      v.EndRecord();
    }
  } else {
    static_assert(sizeof(T) == 0, "type cannot be a serialised field");
  }
}

using ComponentFactory = std::function<std::shared_ptr<Component>()>;
void RegisterComponentFactory(std::string typeName, ComponentFactory factory);
// Makes a registered component by type name; nullptr when unknown.
std::shared_ptr<Component> MakeComponent(std::string_view typeName);
bool IsComponentTypeRegistered(std::string_view typeName);
// The registered type name of a component's class ("" when it was not
// registered with RegisterComponentType); copying a live object needs it.
void RegisterComponentTypeName(std::type_index type, std::string typeName);
std::string_view ComponentTypeName(const Component& c);

template <class T>
void RegisterComponentType(std::string typeName) {
  RegisterComponentTypeName(std::type_index(typeid(T)), typeName);
  RegisterComponentFactory(std::move(typeName), [] { return std::make_shared<T>(); });
}

}  // namespace engine
