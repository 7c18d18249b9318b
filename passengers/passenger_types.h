#pragma once

// Registers the passenger and pool component types under their class names
// (PlayerSkin, MoveComponent, TromblePlayerAnimComponentusu, HitComponent,
// TrombleEquipComponent, TromblePeopleManager, SkinManager, PoolManager,
// StackObjectsManager, StackObjectBehaviour) and the doors (DoorBehaviour,
// TeamDoorBehaviour, PassBridge with its PostionGroup), so templates can name
// them. Idempotent.
void RegisterPassengerTypes();
