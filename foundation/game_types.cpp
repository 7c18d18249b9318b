/*
 * Registers the game's component types with the engine: one type directly, then the rest by
 * calling the subsystems' own registration functions in turn. The first call does the work and
 * later calls return at once, so several entry points may call it.
 */
#include "foundation/game_types.h"

#include "board/board_types.h"
#include "engine/assets/serialize.h"
#include "foundation/flow_types.h"
#include "foundation/game_state.h"
#include "foundation/screen_adaptation.h"
#include "foundation/tesk/tesk_types.h"
#include "foundation/ui_utilities.h"
#include "foundation/sound_players.h"
#include "platform/orlen_sdk.h"
#include "collection/collection_types.h"
#include "passengers/passenger_types.h"
#include "props/props_types.h"
#include "ranking/ranking_types.h"
#include "screens/screens_types.h"
#include "vehicles/vehicle_types.h"

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a call that came back here from one of them would return
  // instead of starting the list again.
  done = true;
  engine::RegisterComponentType<TrombleGlobalGameMono>("TrombleGlobalGameMono");
  RegisterScreenAdaptationTypes();
  Tesk::RegisterTeskTypes();
  RegisterUIUtilityTypes();
  RegisterSoundTypes();
  RegisterBoardTypes();
  RegisterFlowTypes();
  Orlen::RegisterPlatformTypes();
  RegisterVehicleTypes();
  RegisterPassengerTypes();
  RegisterPropsTypes();
  RegisterScreensTypes();
  RegisterCollectionTypes();
  RegisterRankingTypes();
}
