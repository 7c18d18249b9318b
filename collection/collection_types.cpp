/*
 * Ties component classes of the collection to name strings in the engine's registration, in a
 * single pass guarded by a static. The includes bring in the classes that the template arguments
 * name, so a type added to the list needs its header here as well.
 */
#include "collection/collection_types.h"

#include "collection/achievement_cup.h"
#include "collection/city_map_canvas.h"
#include "collection/down_load_image_form_server.h"
#include "collection/gashapon_collection_panel.h"
#include "collection/gashapon_share_panel.h"
#include "collection/special_slider2.h"
#include "collection/gashapon_tips_panel.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "collection/tromble_gashapon_machine_panel.h"
#include "collection/tromble_achievement_cup_canvas.h"
#include "collection/tromble_achievements_canvas.h"
#include "collection/tromble_city_map_mono.h"
#include "collection/tromble_gashapon_machine.h"
#include "collection/tromble_skin_panel.h"
#include "engine/assets/serialize.h"

void RegisterCollectionTypes() {
  // The initialiser of a function-local static runs on the first call and is skipped afterwards,
  // also when two threads arrive together, so a repeated call registers nothing a second time.
  static const bool done = [] {
    engine::RegisterComponentType<CityMapCanvas>("CityMapCanvas");
    engine::RegisterComponentType<TrombleCityMapMono>("TrombleCityMapMono");
    engine::RegisterComponentType<TrombleCityMapPoint>("TrombleCityMapPoint");
    // Classes from the GameUI namespace are registered without that prefix:
    // GameUI::TrombleAchievementsCanvas goes in as plain "TrombleAchievementsCanvas". Both scopes
    // share one flat set of names, so a global class of the same name would ask for the same
    // string.
    engine::RegisterComponentType<GameUI::TrombleAchievementsCanvas>("TrombleAchievementsCanvas");
    engine::RegisterComponentType<GameUI::TrombleChallengeUIBtnItem>("TrombleChallengeUIBtnItem");
    engine::RegisterComponentType<GameUI::TrombleAchievementCupCanvas>("TrombleAchievementCupCanvas");
    engine::RegisterComponentType<AchievementCup>("AchievementCup");
    engine::RegisterComponentType<AchievementCupItem>("AchievementCupItem");
    engine::RegisterComponentType<TrombleGashaponMachine>("TrombleGashaponMachine");
    engine::RegisterComponentType<DownLoadImageFormServer>("DownLoadImageFormServer");
    engine::RegisterComponentType<TrombleGashaponMachineCanvas>("TrombleGashaponMachineCanvas");
    engine::RegisterComponentType<TrombleGashaponMachinePanel>("TrombleGashaponMachinePanel");
    engine::RegisterComponentType<GashaponSharePanel>("GashaponSharePanel");
    engine::RegisterComponentType<GashaponTipsPanel>("GashaponTipsPanel");
    engine::RegisterComponentType<GashaponCollectionPanel>("GashaponCollectionPanel");
    engine::RegisterComponentType<TrombleGashaponItemPage>("TrombleGashaponItemPage");
    engine::RegisterComponentType<GashaponItem>("GashaponItem");
    engine::RegisterComponentType<SpecialSlider2>("SpecialSlider2");
    engine::RegisterComponentType<GashaponDownBarUI>("GashaponDownBarUI");
    engine::RegisterComponentType<GameUI::TrombleSkinPanel>("TrombleSkinPanel");
    engine::RegisterComponentType<GameUI::TrombleSkinItem>("TrombleSkinItem");
    // Gives the static a value to hold; nothing depends on the value itself.
    return true;
  }();
  (void)done;
}
