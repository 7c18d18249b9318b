/*
 * Wraps the host's follow calls and mirrors the last answer into the save store, so IsFollowCached
 * can be read at once without asking the host.
 */
#include "platform/douyin_follow_helper.h"

#include "engine/core/log.h"
#include "foundation/game_services.h"
#include "platform/orlen_sdk.h"

// Only an exact 1 counts as following; a key never saved reads as 0.
bool DouyinFollowHelper::IsFollowCached() { return GameServices::GetSaveStore().GetInt(kFollowKey, 0) == 1; }

void DouyinFollowHelper::SetFollowCached(bool value) { GameServices::GetSaveStore().SetInt(kFollowKey, value ? 1 : 0); }

void DouyinFollowHelper::IsFollowDouyin(std::function<void(bool)> callBack) {
  Orlen::IOtherToolsSDK* tools = Orlen::SDK::OtherTools();
  if (!tools) {
    // callBack is not run on this path, and the saved answer stays as it was.
    engine::Log::Warning("DouyinFollowHelper: no SDK installed; follow state not asked");
    return;
  }
  tools->IsFollowDouyin([callBack = std::move(callBack)](bool answer) {
    // Saved before the callback runs, so a callback that reads IsFollowCached already sees the new
    // answer.
    SetFollowCached(answer);
    if (callBack) callBack(answer);
  });
}

void DouyinFollowHelper::TryFollowDouYin(std::function<void(bool)> callBack) {
  Orlen::IOtherToolsSDK* tools = Orlen::SDK::OtherTools();
  if (!tools) {
    engine::Log::Warning("DouyinFollowHelper: no SDK installed; nothing to follow");
    return;
  }
  // A successful follow call is not taken as the answer itself; the host is asked again and that
  // reply is what gets saved. The error callback is null, so a failure never reaches callBack.
  tools->FollowDouYinUserProfile([callBack = std::move(callBack)] { IsFollowDouyin(callBack); }, nullptr, true);
}
