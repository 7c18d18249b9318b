/*
 * Two process-wide tables link component classes and their type names: one makes a component from
 * a name, the other gives the name of a live one.
 */
#include "engine/assets/serialize.h"

#include <map>

namespace engine {
namespace {
// Built on first call, so registration also works from another file's static initialisers.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> f;
  return f;
}
std::map<std::type_index, std::string>& TypeNames() {
  static std::map<std::type_index, std::string> n;
  return n;
}
}  // namespace

void RegisterComponentFactory(std::string typeName, ComponentFactory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

std::shared_ptr<Component> MakeComponent(std::string_view typeName) {
  auto& f = Factories();
  auto it = f.find(typeName);
  return it == f.end() ? nullptr : it->second();
}

bool IsComponentTypeRegistered(std::string_view typeName) { return Factories().count(typeName) > 0; }

void RegisterComponentTypeName(std::type_index type, std::string typeName) {
  TypeNames()[type] = std::move(typeName);
}

std::string_view ComponentTypeName(const Component& c) {
  auto& n = TypeNames();
  // typeid looks at the object's actual class, so a derived component needs its own registration.
  auto it = n.find(std::type_index(typeid(c)));
  return it == n.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace engine
