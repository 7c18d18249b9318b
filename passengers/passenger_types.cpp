/*
 * Links component classes to the string names that templates use for them, in one function that
 * takes effect on its first call.
 */
#include "passengers/passenger_types.h"

#include "engine/assets/serialize.h"
#include "foundation/pool_manager.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/door_behaviour.h"
#include "passengers/hit_car.h"
#include "passengers/hit_component.h"
#include "passengers/pass_bridge.h"
#include "passengers/move_component.h"
#include "passengers/player_skin.h"
#include "passengers/skin_manager.h"
#include "passengers/team_door_behaviour.h"
#include "passengers/tromble_equip_component.h"
#include "passengers/tromble_grid_manager.h"
#include "passengers/tromble_gris_component.h"
#include "passengers/tromble_people_manager.h"
#include "passengers/tromble_player_anim_component.h"
#include "passengers/waiting_area_manager.h"

void RegisterPassengerTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made while they are still running returns at once too.
  done = true;
  // The string is the key a template looks up, separate from the C++ class name. Renaming a class
  // in code does not change it, and changing the string cuts off templates that carry the old one.
  // A new component type needs its own line here before a template can name it.
  engine::RegisterComponentType<PlayerSkin>("PlayerSkin");
  engine::RegisterComponentType<MoveComponent>("MoveComponent");
  engine::RegisterComponentType<TromblePlayerAnimComponentusu>("TromblePlayerAnimComponentusu");
  engine::RegisterComponentType<HitComponent>("HitComponent");
  engine::RegisterComponentType<TrombleEquipComponent>("TrombleEquipComponent");
  engine::RegisterComponentType<TromblePeopleManager>("TromblePeopleManager");
  engine::RegisterComponentType<SkinManager>("SkinManager");
  engine::RegisterComponentType<PoolManager>("PoolManager");
  engine::RegisterComponentType<StackObjectsManager>("StackObjectsManager");
  engine::RegisterComponentType<StackObjectBehaviour>("StackObjectBehaviour");
  engine::RegisterComponentType<DoorBehaviour>("DoorBehaviour");
  engine::RegisterComponentType<TeamDoorBehaviour>("TeamDoorBehaviour");
  engine::RegisterComponentType<PassBridge>("PassBridge");
  // PassBridge refers to its route through a serialized field, so a template with a bridge door
  // needs this type as well.
  engine::RegisterComponentType<PostionGroup>("PostionGroup");
  engine::RegisterComponentType<TrombleGridManager>("TrombleGridManager");
  engine::RegisterComponentType<TrombleGrisComponent>("TrombleGrisComponent");
  engine::RegisterComponentType<HitCar>("HitCar");
  engine::RegisterComponentType<WaitingAreaManager>("WaitingAreaManager");
}
