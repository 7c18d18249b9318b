/*
 * Maps name strings to the component types of the rankings and of the menu parade through
 * engine::RegisterComponentType. The work sits in one function that callers may repeat, since a
 * local static lets the list run only the first time. The included headers supply the classes used
 * as template arguments.
 */
#include "ranking/ranking_types.h"

#include "engine/assets/serialize.h"
#include "ranking/board_stage_canvas_panel.h"
#include "ranking/challenge_ranking_canvas_panel.h"
#include "ranking/host_rank_remnants.h"
#include "ranking/prov_panel.h"
#include "ranking/ranking_canvas_panel.h"
#include "ranking/select_province_canvas_panel.h"
#include "ranking/tromble_bus_dancer.h"
#include "ranking/tromble_bus_node.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_dance_pool.h"
#include "ranking/tromble_main_controller.h"
#include "ranking/tromble_parade_label.h"
#include "ranking/tromble_ranking_uer_data_controller.h"

void RegisterRankingTypes() {
  // The lambda is the initializer of a local static, so the language runs it on the first call
  // only, and a second thread entering meanwhile waits until it ends.
  static const bool done = [] {
    engine::RegisterComponentType<GameUI::TrombleSelectProvinceCanvasPanel>("TrombleSelectProvinceCanvasPanel");
    engine::RegisterComponentType<GameUI::BoardStageCanvasPanel>("BoardStageCanvasPanel");
    engine::RegisterComponentType<GameUI::RankingCanvasPanel>("RankingCanvasPanel");
    engine::RegisterComponentType<GameUI::RankingUIItem>("RankingUIItem");
    engine::RegisterComponentType<GameUI::ChallengeRankingCanvasPanel>("ChallengeRankingCanvasPanel");
    engine::RegisterComponentType<GameUI::RankingChallengeUIItem>("RankingChallengeUIItem");
    // These strings carry their namespace, while the GameUI classes are registered without it. The
    // string is a separate argument, so renaming a class in C++ leaves its registered name
    // unchanged.
    engine::RegisterComponentType<TTRanking::TiktokRank>("TTRanking.TiktokRank");
    engine::RegisterComponentType<WXRanking::Ranking>("WXRanking.Ranking");
    engine::RegisterComponentType<WXRanking::RankingBox>("WXRanking.RankingBox");
    engine::RegisterComponentType<GameUI::ProvPanel>("ProvPanel");
    engine::RegisterComponentType<TrombleRankingUerDataController>("TrombleRankingUerDataController");
    // The menu parade.
    engine::RegisterComponentType<TrombleMainController>("TrombleMainController");
    engine::RegisterComponentType<TrombleBusNode>("TrombleBusNode");
    engine::RegisterComponentType<TrombleBusInfo>("TrombleBusInfo");
    engine::RegisterComponentType<TrombleBusDancer>("TrombleBusDancer");
    engine::RegisterComponentType<TrombleCameraController>("TrombleCameraController");
    engine::RegisterComponentType<TrombleRayCastController>("TrombleRayCastController");
    engine::RegisterComponentType<TrombleDancePool>("TrombleDancePool");
    engine::RegisterComponentType<TrombleDancerTag>("TrombleDancerTag");
    engine::RegisterComponentType<TrombleNormalDancer>("TrombleNormalDancer");
    engine::RegisterComponentType<TrombleDancerController>("TrombleDancerController");
    engine::RegisterComponentType<TrombleParadeLabel>("TrombleParadeLabel");
    // The value decides nothing; the static only needs something to hold.
    return true;
  }();
  (void)done;
}
