#pragma once
// Where the profile and the shops reach into parts of the game that own the real work:
// sounds, the menus' animated open and close, the game flow's level loading, the map's
// level-selected event, the reward notice and the failed offer. Every hook may be left empty;
// an empty hook does nothing, except openMenu and closeMenu, which then just switch the menu
// object on or off.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct ProfileHooks {
    // A named effect of the sound roster ("click", "cash").
    std::function<void(const std::string& sound)> playSound;
    // Start-up asks for this frame rate and for the screen never to sleep.
    std::function<void(int framesPerSecond, bool neverSleep)> configureApp;
    // Volume of the effects source (the music source is the "Music" object's).
    std::function<void(float volume)> setEffectsVolume;
    // Stops the music player, sets it looping on its first track and plays it. Empty: the
    // audio source on "Music" is restarted looping with whatever clip it holds.
    std::function<void()> startMusic;
    std::function<void()> prepareAdvertising;
    // The game flow reads level n's definition (it reads "OpenLevel", already stored); false
    // when the level cannot be read (the flow has told the player why).
    std::function<bool(int level)> loadLevel;
    std::function<void(engine::GameObject& menu)> openMenu;
    std::function<void(engine::GameObject& menu)> closeMenu;
    // The map's LevelSelected event: subscribe hands over the handler, unsubscribe drops it.
    std::function<void(std::function<void(int level)> handler)> subscribeLevelSelected;
    std::function<void()> unsubscribeLevelSelected;
    // The RewardIcon of "CanvasGlobal/Reward" shows picture 0 (gems) or 1 (lives).
    std::function<void(engine::GameObject& reward, int picture)> showRewardIcon;
    // The continue action GoOnFailed of "CanvasGlobal/PreFailed".
    std::function<void(engine::GameObject& preFailed)> goOnFailed;
    // Stored stars changed behind the map's back (the developer shortcut).
    std::function<void()> refreshMap;
};

// The one set of hooks of the running game; scenes fill it, tests replace it.
ProfileHooks& Hooks();
void ResetProfileHooks();

// [SECTION] helpers every profile and shop operation uses
void PlaySound(const std::string& sound);
void OpenMenu(engine::GameObject& menu);
void CloseMenu(engine::GameObject& menu);
// "CanvasGlobal/<name>" (active or not), or nullptr.
engine::GameObject* GlobalMenu(const std::string& name);

}  // namespace game
