#pragma once
// The map's part of the scene "game": builds the map under "LevelsMap" and connects its
// level-selected event to the profile.
namespace game {

struct GameSceneObjects;

void BuildMap(GameSceneObjects& objects);
// The profile's hooks onto the map: LevelSelected subscription and the refresh.
void ConnectMapAndProfile();

}  // namespace game
