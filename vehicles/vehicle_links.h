#pragma once
// Where the vehicles and stations reach parts of the game that are completed
// elsewhere (the pools, the skin manager, the sound switches, the game mode
// and the city map). Each need is one function here, so that wiring in the
// finished part is an edit of one body; until then each body does the
// nearest safe thing and says so.
#include <string>

#include "foundation/game_state.h"
#include "passengers/skin_type.h"

namespace engine {
class Renderer;
}
class BaseVehicleMono;
class VehicleAudio;

namespace VehicleLinks {

// PoolManager.SetBus: reparents the vehicle under the pool and deactivates
// it, once only. In a scene without a pool (tools) the vehicle goes to the
// scene root, deactivated.
void ReturnVehicleToPool(BaseVehicleMono& vehicle);

// SkinManager.ChangeBoard(colour, slot, renderer): the plain passenger
// material of the colour into the renderer's own material list at `slot`.
// In a scene without a skin manager (tools) a code-made material of the
// colour ("Board_<Colour>").
void ChangeBoard(SkinType colour, int slot, engine::Renderer& renderer);

// GuideManager.Instance.targetBus := vehicle: the vehicle the level-1
// tutorial watches; nothing in a scene without the tutorial.
void SetGuideTargetBus(BaseVehicleMono* vehicle);

// The effects channel's switch: adds / removes VehicleAudio::OnSwitchChanged,
// without an immediate call.
void SubscribeEffectsSwitch(VehicleAudio& audio);
void UnsubscribeEffectsSwitch(VehicleAudio& audio);
// The effects switch now: a vehicle's sound is an effect like any other.
bool EffectsOn();

// GameManager.GetGameMode (copied from TrombleGlobalGameMono at scene start).
GameMode CurrentGameMode();

// TrombleCityMapMono.TrombleFromCityName / TrombleToCityName: the saved
// "CITY_CURR_NAME" / "CITY_TO_NAME", "杭州" when none is saved.
std::string FromCityName();
std::string ToCityName();

}  // namespace VehicleLinks
