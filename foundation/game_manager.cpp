#include "foundation/game_manager.h"

#include "engine/ui/event_system.h"

engine::GameObject* GameManager::GetFirstPickedObject(engine::Vec2 position) {
  return engine::EventSystem::Get().FirstHit(position);
}
