// The popups of "CanvasGlobal": pre-level, pause, settings, level complete, level failed, the
// failed offer, the reward notice, boost information, the tutorial pages and the game-over
// pair; and the rate prompt's template.
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/profile/init_script.h"
#include "game/profile/motion_settings.h"
#include "game/ui/animation_manager.h"
#include "game/ui/bound_label.h"
#include "game/ui/counter.h"
#include "game/ui/goal_text.h"
#include "game/ui/menu_builders.h"
#include "game/ui/menu_motion.h"
#include "game/ui/pre_failed.h"
#include "game/ui/reward_icon.h"
#include "game/ui/tutorial.h"
#include "game/widgets/ui_widgets.h"

namespace game::ui {
namespace {

using engine::GameObject;

// Gives a menu its animator and its controller and links the two, so every builder calls it before
// wiring buttons. The clip defaults to the plain pop; the failed offer passes its own, which has a
// stop for the player's choice.
AnimationManager& Controller(GameObject& menu, engine::AnimClip clip = ShowClip()) {
    auto& animator = AddMenuAnimator(menu, std::move(clip));
    auto& controller = menu.AddComponent<AnimationManager>();
    controller.anim = &animator;
    return controller;
}

// Button callbacks stay with their buttons long after the builder has returned, so they capture
// this handle rather than a reference to the controller, and test it before use.
engine::Ref<AnimationManager> RefOf(AnimationManager& controller) { return controller.Self<AnimationManager>(); }

GameObject& CloseButton(GameObject& panel, engine::Vec2 panelSize, AnimationManager& controller) {
    auto self = RefOf(controller);
    // Offsets count from the panel's centre, so half the size less a margin lands in the top right
    // corner: a 640 by 900 panel puts the button at 280, 420.
    return RoundButton(
        panel, "Close", "Sprites/ui/icon_close", {panelSize.x / 2 - 40, panelSize.y / 2 - 30},
        [self] {
            if (self) self->CloseMenu();
        },
        100);
}

// Makes a label whose text comes from a function instead of a fixed string. The popups are built
// ahead of time, when the level and its goal may not be known yet, so anything that depends on
// them goes through here.
GameObject& Bound(GameObject& parent, const std::string& name, engine::Vec2 at, float size, bool ink,
                  std::function<std::string()> fn, engine::Vec2 box = {520, 60}) {
    GameObject& label = ink ? Ink(parent, name, "", at, size, box) : Label(parent, name, "", at, size, box);
    label.AddComponent<BoundLabel>().text = std::move(fn);
    return label;
}

// A star row: empty slots with "Star1".."Star3" above them.
void Stars(GameObject& panel, float y, float size) {
    // For size 110 the stars sit at x -137.5, 0 and 137.5, and the middle one is raised by 22.
    const float xs[] = {-size * 1.25f, 0, size * 1.25f};
    const float lift[] = {0, size * 0.2f, 0};
    for (int i = 0; i < 3; ++i) {
        Picture(panel, fmt::format("Slot{}", i + 1), "Sprites/ui/icon_star_empty", {xs[i], y + lift[i]}, {size, size});
    }
    // The stars are added after the slots so that they draw over them. They start hidden, so the
    // row reads as no stars earned until some are switched on by name.
    for (int i = 0; i < 3; ++i) {
        Picture(panel, fmt::format("Star{}", i + 1), "Sprites/ui/icon_star", {xs[i], y + lift[i]}, {size, size})
            .SetActive(false);
    }
}

// Reads the store on each call, so a bound label can follow a change of level. With no "OpenLevel"
// stored it gives "Level 1".
std::string LevelTitle() { return fmt::format("Level {}", engine::Engine::Get().Store().GetInt("OpenLevel", 1)); }

// The goal of the level: its picture and its sentence, centred at y.
void GoalRow(GameObject& panel, float y) {
    auto& icon = Picture(panel, "GoalIcon", "", {-200, y}, {96, 96});
    // LevelManager::THIS can be null while a popup exists, so this function and the two below it
    // return an empty string in that case.
    icon.AddComponent<BoundImage>().sprite = [] {
        return LevelManager::THIS ? GoalSprite(*LevelManager::THIS, 0) : std::string();
    };
    Bound(panel, "GoalText", {50, y + 22}, 34, true,
          [] { return LevelManager::THIS ? GoalText(*LevelManager::THIS) : std::string(); }, {400, 50});
    Bound(panel, "LimitText", {50, y - 26}, 30, true,
          [] { return LevelManager::THIS ? LimitText(*LevelManager::THIS) : std::string(); }, {400, 50});
}

// A sound or music switch with its caption.
void Switch(GameObject& panel, const char* kind, const char* glyph, engine::Vec2 at, AnimationManager& controller,
            bool music) {
    // Both kinds share this layout; the flag, captured by value, selects the controller method and
    // the caption. The slash object is handed on so that the controller can work with the very
    // indicator that was tapped.
    auto self = RefOf(controller);
    auto& holder = OffSwitch(panel, kind, glyph, at, 130, true, [self, music](GameObject& slash) {
        if (!self) return;
        if (music) {
            self->MusicOff(slash);
        } else {
            self->SoundOff(slash);
        }
    });
    Ink(holder, "Caption", music ? "Music" : "Sound", {0, -95}, 30, {200, 44});
}

// The reduced-motion switch, drawn as the sound and music ones: the slash "MotionOff" shows
// while "ReducedMotion" is 1. The store is the truth; the slash follows it.
void MotionSwitch(GameObject& panel, engine::Vec2 at) {
    auto& holder = OffSwitch(panel, "Motion", "Sprites/ui/icon_motion", at, 130, ReducedMotion(),
                             [](GameObject& slash) {
                                 // The setting is changed first and then read back for the slash;
                                 // in the other order the slash would show the old state. Unlike
                                 // the sound and music switches, this one needs no controller.
                                 SetReducedMotion(!ReducedMotion());
                                 slash.SetActive(ReducedMotion());
                             });
    Ink(holder, "Caption", "Motion", {0, -95}, 30, {180, 44});
}

void BuildMenuPlay(GameObject& canvas) {
    // The build order matters in these functions: the controller must exist before the buttons
    // whose callbacks hold a handle to it, and the menu is hidden last, once complete.
    auto& menu = FreshMenu(canvas, "MenuPlay");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{640, 900};
    auto& panel = PopupPanel(menu, "", size);
    Bound(panel, "LevelTitle", {0, size.y / 2 - 4}, 46, false, LevelTitle, {400, 70});
    // The panel gets an empty title because the level number changes between openings. The bound
    // label above takes the ribbon's place, and the ribbon's own title object is switched off.
    if (auto* t = panel.transform.Find("Ribbon/Title")) t->gameObject().SetActive(false);
    CloseButton(panel, size, c);
    Stars(panel, 270, 110);
    Ink(panel, "GoalCaption", "Goal", {0, 150}, 40, {300, 56});
    GoalRow(panel, 60);
    Ink(panel, "BoostCaption", "Boosters", {-50, -55}, 34, {220, 50});
    RoundButton(
        panel, "BoostInfo", "Sprites/ui/icon_info", {110, -55},
        [self] {
            if (self) self->ShowInfo();
        },
        96);
    const char* boosts[] = {"Sprites/ui/boost_Packages", "Sprites/ui/boost_Stripes", "Sprites/ui/boost_Colorful_bomb"};
    for (int i = 0; i < 3; ++i) {
        // The three pictures are at x -170, 0 and 170. They have no callbacks; the info button
        // above is what opens the explanation.
        Picture(panel, fmt::format("Boost{}", i + 1), boosts[i], {-170.0f + 170.0f * i, -175}, {120, 120});
    }
    PillButton(panel, "Play", "Play", {0, -330},
               [self] {
                   if (self) self->Play();
               },
               "Sprites/ui/button_green", {340, 120});
    menu.SetActive(false);
}

// There is no corner close button here, so the panel's own ways out are Resume and Quit. Resume
// calls the same controller method, Play, as the pre-level and continue popups do.
void BuildMenuPause(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "MenuPause");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{620, 760};
    auto& panel = PopupPanel(menu, "Paused", size);
    Bound(panel, "Level", {0, 240}, 40, true, LevelTitle, {400, 56});
    Switch(panel, "Sound", "Sprites/ui/icon_sound", {-110, 90}, c, false);
    Switch(panel, "Music", "Sprites/ui/icon_music", {110, 90}, c, true);
    PillButton(panel, "Resume", "Resume", {0, -110},
               [self] {
                   if (self) self->Play();
               },
               "Sprites/ui/button_green", {360, 120});
    PillButton(panel, "Quit", "Quit level", {0, -260},
               [self] {
                   if (self) self->BackToMap();
               },
               "Sprites/ui/button_red", {360, 120});
    menu.SetActive(false);
}

// The corner button and Done both end in CloseMenu, so the two exits behave alike. The switches
// take effect when tapped, and closing has nothing to confirm or undo.
void BuildSettings(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "Settings");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{620, 720};
    auto& panel = PopupPanel(menu, "Settings", size);
    CloseButton(panel, size, c);
    Switch(panel, "Sound", "Sprites/ui/icon_sound", {-190, 150}, c, false);
    Switch(panel, "Music", "Sprites/ui/icon_music", {0, 150}, c, true);
    MotionSwitch(panel, {190, 150});
    PillButton(panel, "HowToPlay", "How to play", {0, -70},
               [self] {
                   if (self) self->Info();
               },
               "Sprites/ui/button_yellow", {380, 120});
    PillButton(panel, "Done", "Done", {0, -220},
               [self] {
                   if (self) self->CloseMenu();
               },
               "Sprites/ui/button_green", {380, 120});
    menu.SetActive(false);
}

void BuildMenuComplete(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "MenuComplete");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{640, 820};
    auto& panel = PopupPanel(menu, "Well done!", size);
    // Wraps LevelTitle in a lambda so that the suffix is added to a freshly read level number,
    // giving for example "Level 7 complete".
    Bound(panel, "Level", {0, 300}, 40, true, [] { return LevelTitle() + " complete"; }, {500, 56});
    Stars(panel, 170, 130);
    Ink(panel, "ScoreCaption", "Score", {0, 20}, 34, {300, 50});
    // This label has no bound function, so "0" stays until other code finds the object by name and
    // writes the score.
    Label(panel, "Score", "0", {0, -40}, 64, {400, 80});
    auto& best = Ink(panel, "BestScore", "", {0, -110}, 30, {400, 44});
    best.AddComponent<Counter_>();
    PillButton(panel, "Next", "Next", {0, -270},
               [self] {
                   if (self) self->Next();
               },
               "Sprites/ui/button_green", {360, 120});
    menu.SetActive(false);
}

// Goal lines with a tick or a cross: "TargetCheck<n>" and "TargetUnCheck<n>" under parent.
void GoalMarks(GameObject& parent, float y) {
    auto& icon = Picture(parent, "GoalIcon", "", {-200, y}, {80, 80});
    icon.AddComponent<BoundImage>().sprite = [] {
        return LevelManager::THIS ? GoalSprite(*LevelManager::THIS, 0) : std::string();
    };
    Bound(parent, "Goal1", {10, y}, 32, true,
          [] { return LevelManager::THIS ? GoalText(*LevelManager::THIS) : std::string(); }, {320, 50});
    Picture(parent, "Star", "Sprites/ui/icon_star", {-200, y - 100}, {80, 80});
    Bound(parent, "Goal2", {10, y - 100}, 32, true,
          [] {
              LevelManager* lm = LevelManager::THIS;
              // The second line depends on the kind of level. With star1 at 500, a level whose
              // target is not SCORE shows "Reach 500 points".
              if (!lm) return std::string();
              // On a score level the first line already names the points.
              return lm->target == Target::SCORE ? std::string("Earn the first star")
                                                 : fmt::format("Reach {} points", lm->star1);
          },
          {320, 50});
    // The marks line up with the two goal lines: with y at 90 they are at 90 and -10. The tick and
    // the cross of one line share a spot and both are left active here, so the one that does not
    // apply has to be hidden before the player sees them.
    for (int n = 1; n <= 2; ++n) {
        const float at = y - 100.0f * (n - 1);
        Picture(parent, fmt::format("TargetCheck{}", n), "Sprites/ui/icon_check", {220, at}, {70, 70});
        Picture(parent, fmt::format("TargetUnCheck{}", n), "Sprites/ui/icon_close", {220, at}, {60, 60})
            .GetComponent<engine::Image>()
            ->color = kApple;
    }
}

// The map button goes through CloseMenu, whereas the pause menu's quit button calls BackToMap.
// Keep that difference in mind when changing either controller method.
void BuildMenuFailed(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "MenuFailed");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{640, 760};
    auto& panel = PopupPanel(menu, "Level failed", size);
    Bound(panel, "Level", {0, 270}, 40, true, LevelTitle, {400, 56});
    Ink(panel, "Sorry", "So close! Your goals:", {0, 190}, 32, {500, 50});
    GoalMarks(panel, 90);
    PillButton(panel, "Map", "Back to map", {0, -250},
               [self] {
                   if (self) self->CloseMenu();
               },
               "Sprites/ui/button_green", {380, 120});
    menu.SetActive(false);
}

void BuildPreFailed(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "PreFailed");
    // This clip raises WaitForGiveUp at 0.45 s, before its end at 0.6 s, which leaves a point
    // where the offer can wait for the player.
    auto& c = Controller(menu, BannerFailedClip());
    auto self = RefOf(c);
    const engine::Vec2 size{640, 820};
    auto& banner = PopupPanel(menu, "Out of moves!", size);
    // The panel is renamed so that it can be found as "Banner"; a lookup by the name PopupPanel
    // gave it will no longer match.
    banner.name = "Banner";
    // The title passed to PopupPanel is only a starting text, since the limit may be time or
    // moves. The lookup is not tested for null, so it relies on PopupPanel creating
    // "Ribbon/Title".
    auto& titleObject = banner.transform.Find("Ribbon/Title")->gameObject();
    titleObject.AddComponent<BoundLabel>().text = [] {
        // The null test belongs to the condition, so without a level manager the title falls back
        // to "Out of moves!".
        return LevelManager::THIS && LevelManager::THIS->limitType == LIMIT::TIME ? "Out of time!" : "Out of moves!";
    };
    // Groups the goal marks under one object, so they can be found or hidden together.
    auto& targets = GameObject::Create("Targets", &banner);
    GoalMarks(targets, 230);
    Bound(banner, "Offer", {0, 20}, 34, true,
          [] {
              LevelManager* lm = LevelManager::THIS;
              if (!lm) return std::string();
              return lm->limitType == LIMIT::TIME ? fmt::format("Keep going with +{} seconds", lm->ExtraFailedSecs)
                                                  : fmt::format("Keep going with +{} moves", lm->ExtraFailedMoves);
          },
          {560, 50});
    // Created without a callback because the listener needs a handle to the button itself, which
    // exists only after this call. The listener is added just below and checks both handles, since
    // BuyFailed takes the button by reference.
    auto& buy = PillButton(menu, "Buy", "", {0, -120}, {}, "Sprites/ui/button_green", {380, 130});
    engine::Ref<GameObject> buyRef = buy.ref();
    buy.GetComponent<engine::Button>()->AddListener([self, buyRef] {
        if (self && buyRef) self->BuyFailed(*buyRef);
    });
    // The button's own text object is hidden to make room for the price and the gem picture.
    buy.transform.Find("Text")->gameObject().SetActive(false);
    Label(buy, "Price", "12", {30, 6}, 50, {140, 70});
    Picture(buy, "Gem", "Sprites/ui/icon_gem", {-60, 4}, {70, 70});
    auto& component = menu.AddComponent<PreFailed>();
    component.buyButton = buy.GetComponent<engine::Image>();
    PillButton(menu, "GiveUp", "No, thanks", {0, -280},
               [self] {
                   if (self) self->GiveUp();
               },
               "Sprites/ui/button_red", {320, 110});
    auto& video = PillButton(menu, "Video", "Watch a video", {0, -400},
                             [self] {
                                 if (self) self->ShowAds();
                             },
                             "Sprites/ui/button_yellow", {320, 100});
    // Hidden by default, so the offer shows only Buy and GiveUp until other code finds "Video" and
    // switches it on.
    video.SetActive(false);
    menu.SetActive(false);
}

void BuildReward(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "Reward");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{600, 620};
    auto& panel = PopupPanel(menu, "Reward!", size);
    auto& icon = Picture(panel, "Icon", "Sprites/ui/icon_gem", {0, 90}, {200, 200});
    // The component sits on the menu but is given the image inside the panel. The gem sprite set
    // above is what shows until that image is changed.
    auto& reward = menu.AddComponent<RewardIcon>();
    reward.icon = icon.GetComponent<engine::Image>();
    Ink(panel, "Text", "A gift for you!", {0, -60}, 36, {480, 56});
    PillButton(panel, "Ok", "Great!", {0, -200}, [self] {
        if (self) self->CloseMenu();
    });
    menu.SetActive(false);
}

void BuildBoostInfo(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "BoostInfo");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{640, 760};
    auto& panel = PopupPanel(menu, "Boosters", size);
    CloseButton(panel, size, c);
    struct Row {
        const char* sprite;
        const char* text;
    };
    const Row rows[] = {{"Sprites/ui/boost_Packages", "Baskets burst 3x3"},
                        {"Sprites/ui/boost_Stripes", "Stripes clear a line"},
                        {"Sprites/ui/boost_Colorful_bomb", "Star-fruit clears a colour"},
                        {"Sprites/ui/boost_Hand", "Swap any two pieces"}};
    // The rows are at y 200, 85, -30 and -145. The count must match the array, and a fifth row
    // would land at -260, on top of the button at -290.
    for (int i = 0; i < 4; ++i) {
        const float y = 200 - 115.0f * i;
        Picture(panel, fmt::format("Icon{}", i + 1), rows[i].sprite, {-210, y}, {96, 96});
        Ink(panel, fmt::format("Text{}", i + 1), rows[i].text, {50, y}, 30, {400, 50});
    }
    PillButton(panel, "Ok", "Got it", {0, -290}, [self] {
        if (self) self->CloseMenu();
    });
    menu.SetActive(false);
}

// One tutorial page: a caption and a few of the game's own pieces arranged to show the idea.
GameObject& Page(GameObject& panel, int index, const char* caption) {
    // Names count from 1 while the index counts from 0, so index 0 makes "Page1". The pages are
    // all created at the same place in the panel, so just one should be visible at a time.
    auto& page = GameObject::Create(fmt::format("Page{}", index + 1), &panel);
    Ink(page, "Caption", caption, {0, -110}, 32, {560, 50});
    return page;
}

void BuildTutorial(GameObject& canvas) {
    auto& menu = FreshMenu(canvas, "Tutorial");
    auto& c = Controller(menu);
    auto self = RefOf(c);
    const engine::Vec2 size{660, 820};
    auto& panel = PopupPanel(menu, "How to play", size);
    CloseButton(panel, size, c);
    auto& pages = menu.AddComponent<Tutorial>();
    auto& picture = Picture(panel, "Picture", "Sprites/pieces/fruit_0", {0, 230}, {110, 110});
    pages.image = picture.GetComponent<engine::Image>();
    // The sprites, the sizes and the page list further down run in parallel and must keep the same
    // length and order. Entry 2, for example, pairs the bomb picture and its 130 by 130 size with
    // the page about combining specials.
    pages.sprites = {"Sprites/pieces/fruit_0", "Sprites/pieces/striped_h_1", "Sprites/pieces/bomb",
                     "Sprites/ui/icon_target"};
    pages.nativeSizes = {{110, 110}, {120, 120}, {130, 130}, {120, 120}};

    auto& swap = Page(panel, 0, "Swap two pieces to line up 3");
    for (int i = 0; i < 3; ++i)
        Picture(swap, fmt::format("F{}", i), "Sprites/pieces/fruit_0", {-130.0f + 130 * i, 40}, {110, 110});
    // Sits 120 above the third fruit, which is at 130, 40, so the hand beside them points out
    // which two pieces trade places.
    Picture(swap, "Other", "Sprites/pieces/fruit_3", {130, 40 + 120}, {100, 100});
    Picture(swap, "Hand", "Sprites/ui/icon_hand", {170, 60}, {100, 100});
    auto& specials = Page(panel, 1, "Match 4 or 5 for special pieces");
    Picture(specials, "Stripe", "Sprites/pieces/striped_v_2", {-180, 40}, {120, 120});
    Picture(specials, "Basket", "Sprites/pieces/package_4", {0, 40}, {120, 120});
    Picture(specials, "Bomb", "Sprites/pieces/bomb", {180, 40}, {120, 120});
    auto& combos = Page(panel, 2, "Swap two specials for a big blast");
    Picture(combos, "A", "Sprites/pieces/striped_h_1", {-90, 40}, {120, 120});
    Picture(combos, "B", "Sprites/pieces/package_5", {90, 40}, {120, 120});
    auto& goals = Page(panel, 3, "Reach the goal before moves run out");
    Picture(goals, "Turf", "Sprites/cells/block_1", {-180, 40}, {110, 110});
    Picture(goals, "Acorn", "Sprites/pieces/ingredient_1", {0, 40}, {110, 110});
    Picture(goals, "Star", "Sprites/ui/icon_star", {180, 40}, {110, 110});
    // Stores plain pointers. The page objects are children of the panel, so the list does not own
    // them and must not outlive the menu.
    pages.pages = {&swap, &specials, &combos, &goals};
    // The arrows turn pages, so they hold the Tutorial component. Closing still goes through the
    // controller's handle.
    engine::Ref<Tutorial> pager = pages.Self<Tutorial>();
    RoundButton(
        panel, "Back", "Sprites/ui/icon_arrow_left", {-200, -230},
        [pager] {
            if (pager) pager->Back();
        },
        110);
    RoundButton(
        panel, "NextPage", "Sprites/ui/icon_arrow_right", {200, -230},
        [pager] {
            if (pager) pager->Next();
        },
        110);
    PillButton(panel, "Ok", "Got it", {0, -330},
               [self] {
                   if (self) self->CloseMenu();
               },
               "Sprites/ui/button_green", {300, 110});
    // Must come after the image and the lists are filled in, because it works from them; called
    // earlier it would find them empty.
    pages.SetImage();
    menu.SetActive(false);
}

// The two menus live on different canvases: the offer to continue on the global one, the final
// notice on the level's own. Each gets its own controller and its own handle.
void BuildGameOverPair(GameObject& canvasGlobal, GameObject& levelCanvas) {
    auto& pre = FreshMenu(canvasGlobal, "MenuPreGameOver");
    auto& c = Controller(pre);
    auto self = RefOf(c);
    const engine::Vec2 size{600, 600};
    auto& panel = PopupPanel(pre, "One more try?", size);
    Ink(panel, "Text", "Continue for 12 gems", {0, 90}, 34, {500, 50});
    PillButton(panel, "Play", "Continue", {0, -40}, [self] {
        if (self) self->Play();
    });
    PillButton(
        panel, "No", "No, thanks", {0, -180},
        [self] {
            if (self) self->CloseMenu();
        },
        "Sprites/ui/button_red");
    pre.SetActive(false);

    auto& over = FreshMenu(levelCanvas, "MenuGameOver");
    auto& o = Controller(over);
    // RefreshShade skips controllers without this flag, so opening this menu does not bring up a
    // shade under it.
    o.shaded = false;
    auto overSelf = RefOf(o);
    auto& overPanel = PopupPanel(over, "Game over", size);
    // Has to use the second handle; the first one belongs to the continue popup and would act on
    // the wrong menu.
    PillButton(overPanel, "Map", "Back to map", {0, -100}, [overSelf] {
        if (overSelf) overSelf->BackToMap();
    });
    over.SetActive(false);
}

}  // namespace

// Each builder leaves its menu hidden, so nothing appears on screen as a result of this call. The
// level canvas is needed just for the final game-over menu.
void BuildPopups(GameObject& canvasGlobal, GameObject& levelCanvas) {
    BuildMenuPlay(canvasGlobal);
    BuildMenuComplete(canvasGlobal);
    BuildMenuFailed(canvasGlobal);
    BuildPreFailed(canvasGlobal);
    BuildMenuPause(canvasGlobal);
    BuildSettings(canvasGlobal);
    BuildReward(canvasGlobal);
    BuildBoostInfo(canvasGlobal);
    BuildTutorial(canvasGlobal);
    BuildGameOverPair(canvasGlobal, levelCanvas);
}

void RegisterRateTemplate() {
    // The function runs when the template is instantiated, not when it is registered, and captures
    // nothing from here. Each run creates a new "Rate" object under the given parent and returns
    // it hidden, so the caller has to activate it.
    engine::Engine::Get().RegisterTemplate("Prefabs/Rate", [](GameObject* parent) -> GameObject& {
        auto& menu = GameObject::Create("Rate", parent);
        auto& c = Controller(menu);
        auto self = RefOf(c);
        const engine::Vec2 size{600, 600};
        auto& panel = PopupPanel(menu, "Enjoying it?", size);
        Ink(panel, "Text", "Rate Orchardia in the store", {0, 90}, 32, {520, 50});
        PillButton(panel, "Rate", "Rate", {0, -40}, [self] {
            if (!self) return;
            // The store is opened while the popup is still there, and the popup closes afterwards.
            // "Later" takes the second step alone.
            self->GoRate();
            self->CloseMenu();
        });
        PillButton(
            panel, "Later", "Later", {0, -180},
            [self] {
                if (self) self->CloseMenu();
            },
            "Sprites/ui/button_yellow");
        menu.SetActive(false);
        return menu;
    });
}

}  // namespace game::ui
