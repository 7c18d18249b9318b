/*
 * Keeps a table from type names to component factories, so that a component can be made from its
 * name alone.
 */
#include "engine/serialize.h"

#include <map>

namespace engine {
namespace {
// A function-local static is built on first use, so factories may be registered during static
// initialisation.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> f;
  return f;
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

}  // namespace engine
