// The start screen: the orchard, a loading bar, then the logo, the play button and a row of
// buttons (sound, music, more games, share), and the exit dialog the back key opens.
#include "engine/anim/animator.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/ui/gui_events.h"
#include "game/ui/menu_builders.h"
#include "game/ui/menu_cotroller.h"
#include "game/ui/menu_motion.h"
#include "game/widgets/ui_widgets.h"

namespace game {

// Creates the screen's objects and hands them to the MenuCotroller, which must therefore exist
// before the parts that fill its fields. Only the background and the loading bar are visible at
// the end; the rest is built at once but hidden, so showing it later needs no further setup.
void BuildStartScreen(engine::GameObject& canvas) {
    using engine::GameObject;
    using namespace ui;
    auto* background = Picture(canvas, "Background", "Sprites/main/start_background", {0, 0}, {720, 1280})
                           .GetComponent<engine::Image>();
    background->screenFill = engine::ScreenFill::Cover;
    // Beside it on a wide screen the orchard goes on, under one sun and beside one road.
    background->coverSideSprite = "Sprites/main/start_side";
    auto& controller = canvas.AddComponent<MenuCotroller>();
    // The button callbacks capture this handle rather than the controller, and test it before use.
    engine::Ref<MenuCotroller> self = controller.Self<MenuCotroller>();

    auto& loading = GameObject::Create("LoadingContainer", &canvas);
    Picture(loading, "Back", "Sprites/main/loading_bar_back", {0, -380}, {600, 40});
    auto& fill = Picture(loading, "Fill", "Sprites/main/loading_bar_fill", {0, -380}, {600, 40});
    auto* bar = fill.GetComponent<engine::Image>();
    bar->fillMethod = engine::FillMethod::Horizontal;
    // The bar starts empty and fills horizontally as fillAmount rises towards 1; the controller
    // receives the image to drive it.
    bar->fillAmount = 0;
    Label(loading, "Text", "Loading...", {0, -320}, 40, {400, 60});
    controller.LoadingContainer = &loading;
    controller.LoadingBar = bar;

    auto& logo = Picture(canvas, "Logo", "Sprites/ui/logo", {0, 360}, {620, 270});
    auto& animator = logo.AddComponent<engine::Animator>();
    // On unscaled time the logo's clip does not depend on the game's time scale.
    animator.unscaledTime = true;
    animator.AddClip(ShowClip("Show"));
    controller.Logo = &logo;
    // The field named canvas gets the logo, not this function's parameter of the same name.
    controller.canvas = &logo;

    auto& wheel = Picture(canvas, "Wheel", "Sprites/map/flower", {250, 150}, {120, 120});
    controller.Wheel = &wheel;

    // The handler lives on a GUIEvents component of the button itself, so the listener can be
    // added only after both exist.
    auto& play = PillButton(canvas, "Play", "Play", {0, -200}, {}, "Sprites/ui/button_green", {400, 140});
    auto& events = play.AddComponent<GUIEvents>();
    engine::Ref<GUIEvents> playRef = events.Self<GUIEvents>();
    play.GetComponent<engine::Button>()->AddListener([playRef] {
        if (playRef) playRef->Play();
    });
    // Hidden on its own, so it stays hidden when the Play button above it is activated.
    Label(play, "Loading", "Loading...", {0, -110}, 36, {400, 56}).SetActive(false);
    controller.Play = &play;

    auto& bottom = GameObject::Create("BottomButtons", &canvas);
    bottom.transform.localPosition = {0, -480, 0};
    // The outer lambda may capture by reference because it is called only within this function.
    // The inner one outlives it and so copies the handle and the flag, which chooses between
    // MusicOff and SoundOff.
    auto toggle = [&](const char* kind, const char* glyph, float x, bool music) {
        OffSwitch(bottom, kind, glyph, {x, 0}, 116, false, [self, music](GameObject& slash) {
            if (!self) return;
            if (music) {
                self->MusicOff(slash);
            } else {
                self->SoundOff(slash);
            }
        });
    };
    // The four buttons stand 140 apart, from -210 to 210, leaving 24 between circles 116 wide.
    toggle("Sound", "Sprites/ui/icon_sound", -210, false);
    toggle("Music", "Sprites/ui/icon_music", -70, true);
    RoundButton(
        bottom, "MoreGames", "Sprites/ui/icon_star", {70, 0},
        [self] {
            if (self) self->OpenMyStore();
        },
        116);
    RoundButton(
        bottom, "ShareButton", "Sprites/ui/icon_share", {210, 0},
        [self] {
            if (self) self->onShareTouched();
        },
        116);
    engine::AnchorToScreen(bottom, {0, -1});
    controller.BottomButtons = &bottom;
    controller.buttonCotroller = &bottom;

    auto& popup = GameObject::Create("PopupAlert", &canvas);
    Shade(popup, "Shade");
    auto& panel = Picture(popup, "Image", "Sprites/ui/panel", {0, 0}, {620, 520});
    // Picture turns tap catching off, so the panel turns it on again to keep taps from falling
    // through to the shade.
    panel.GetComponent<engine::Image>()->raycastTarget = true;
    auto& ribbon = Picture(panel, "Ribbon", "Sprites/ui/button_yellow", {0, 250}, {430, 110});
    // Title and message start empty; the controller holds both texts to fill them in.
    controller.Titletext = Label(ribbon, "Title", "", {0, 6}, 46, {400, 70}).GetComponent<engine::Text>();
    controller.MessageText = Ink(panel, "Message", "", {0, 70}, 34, {460, 52}).GetComponent<engine::Text>();
    PillButton(panel, "Ok", "Quit", {-130, -110},
               [self] {
                   if (self) self->OkPress();
               },
               "Sprites/ui/button_red", {240, 110});
    PillButton(panel, "Cancel", "Stay", {130, -110},
               [self] {
                   if (self) self->ClosePopup();
               },
               "Sprites/ui/button_green", {240, 110});
    controller.PopupAlert = &popup;

    // Hiding a parent hides its children too, so the popup's shade and panel need no call of their
    // own.
    for (GameObject* hidden : {&logo, &wheel, &play, &bottom, &popup}) hidden->SetActive(false);
}

}  // namespace game
