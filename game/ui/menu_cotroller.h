#pragma once
// MenuCotroller: the start screen. A loading bar fills (to 20 % until 3 seconds have passed,
// then on to 100 %), then the title, the play button and the bottom buttons appear with the
// sound and music switches as the player left them. The back key asks before quitting.
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MenuCotroller : public engine::Component {
public:
    engine::GameObject* canvas = nullptr;  // its animation plays when loading ends
    engine::GameObject* Wheel = nullptr;
    engine::GameObject* Play = nullptr;
    engine::GameObject* Logo = nullptr;
    engine::GameObject* BottomButtons = nullptr;
    engine::Image* LoadingBar = nullptr;
    engine::GameObject* LoadingContainer = nullptr;
    float currentLoadPercent = 0;
    bool delayLoadFinished = false;
    engine::GameObject* PopupAlert = nullptr;
    // Parent of the switches: "Sound/SoundOff" and "Music/MusicOff" are the off indicators.
    engine::GameObject* buttonCotroller = nullptr;
    engine::Text* Titletext = nullptr;
    engine::Text* MessageText = nullptr;
    std::string DialogTitle = "Orchardia";
    std::string DialogMsg = "Are you sure you want to quit?";
    std::string MyAppStore = "https://play.google.com/store/apps/developer?id=Orchardia";
    std::string shareText = "I'm growing an orchard in Orchardia! Come and play:";
    std::string gameLink;
    std::string subject = "Orchardia";
    // The store address that, followed by the package identifier, is this app's page.

    void ShowPopup();
    void ClosePopup();
    // The exit dialog's confirm button: quits at the end of the frame.
    void OkPress();
    void OpenMyStore();
    void SoundOff(engine::GameObject& Off);
    void MusicOff(engine::GameObject& Off);
    void onShareTouched();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine DelayLoad();
    engine::Routine Quit();
    void FinishLoading();
};

}  // namespace game
