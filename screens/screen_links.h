#pragma once
// What the game screens need of the level manager, the saved progress, the
// player profile and the skin set. Those are being finished elsewhere; the
// screens reach them only through here, so that switching to them touches
// this file alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"

namespace ScreenLinks {

// The level manager's boss flag: a boss level is pending or being played.
bool IsBossChange();
void SetBossChange(bool on);
// The level manager's advance: the saved level grows by one and the board is
// rebuilt with it.
void LevelManagerNextLevel();
// The number of the level being played (the map manager's); 0 without one.
int MapLevel();
// The scene ids of the progress strip's block (the level manager's); none without one.
std::vector<int32_t> LevelSceneIds();
// The picture of a level's scene id; none when the id has no picture or it
// will not load.
std::shared_ptr<engine::Sprite> LevelIcon(int sceneId);

// Saved progress.
int GetLevel();
int GetPassedLevelCount();
int GetBossLevel();
void SetBossLevel(int value);
void SetBossBeaten();
void SetSkinOwned(int id);

// The province the point for passing `level` was reported to; empty when none was.
std::string ProvinceScoredFor(int level);

// The icon of player skin `index` from the skin set; none when the set lacks it.
std::shared_ptr<engine::Sprite> PeopleIcon(int index);

}  // namespace ScreenLinks
