#include "collection/collection_types.h"

#include "collection/achievement_cup.h"
#include "collection/city_map_canvas.h"
#include "collection/tromble_achievement_cup_canvas.h"
#include "collection/tromble_achievements_canvas.h"
#include "collection/tromble_city_map_mono.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/serialize.h"

void RegisterCollectionTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<CityMapCanvas>("CityMapCanvas");
    engine::RegisterComponentType<TrombleCityMapMono>("TrombleCityMapMono");
    engine::RegisterComponentType<TrombleCityMapPoint>("TrombleCityMapPoint");
    engine::RegisterComponentType<GameUI::TrombleAchievementsCanvas>("TrombleAchievementsCanvas");
    engine::RegisterComponentType<GameUI::TrombleChallengeUIBtnItem>("TrombleChallengeUIBtnItem");
    engine::RegisterComponentType<GameUI::TrombleAchievementCupCanvas>("TrombleAchievementCupCanvas");
    engine::RegisterComponentType<AchievementCup>("AchievementCup");
    engine::RegisterComponentType<AchievementCupItem>("AchievementCupItem");
    engine::RegisterComponentType<TrombleGashaponMachine>("TrombleGashaponMachine");
    return true;
  }();
  (void)done;
}
