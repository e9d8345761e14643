// The level's own screen: its background, the HUD bar, the pause button, the goal banner and
// the short banners; the first-level hand overlay; and the map's lives and gems counters.
#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/profile/lifes_add_counter.h"
#include "game/profile/shop_purchases.h"
#include "game/ui/animation_manager.h"
#include "game/ui/bound_label.h"
#include "game/ui/counter.h"
#include "game/ui/gui_events.h"
#include "game/ui/hand_tutorial.h"
#include "game/ui/menu_builders.h"
#include "game/ui/menu_motion.h"
#include "game/ui/moves_label.h"
#include "game/ui/pre_play.h"
#include "game/ui/tutorial_manager.h"
#include "game/widgets/ui_widgets.h"

namespace game::ui {
namespace {

using engine::GameObject;

// The level's background follows the seasons of the map: a new one every 80 levels.
class LevelBackdrop : public engine::Component {
protected:
    // The picture is chosen on enabling, not each frame; without a LevelManager the sprite already
    // set stays.
    void OnEnable() override {
        auto* sprite = GetComponent<engine::SpriteRenderer>();
        if (!sprite || !LevelManager::THIS) return;
        const int level = LevelManager::StoredOpenLevel();
        // Levels 1 to 80 use picture 0 and level 81 uses picture 1; level 321 gives 320 / 80 = 4,
        // which wraps round to picture 0.
        sprite->sprite = fmt::format("Sprites/backgrounds/level_{}", ((level - 1) / 80) % 4);
    }
};

// The house banner sits across the top of the screen; the lives and gems plates step down
// under it while it shows, so the counters stay in sight.
class BannerClearance : public engine::Component {
public:
    // How far the counters step down while the banner is found.
    float bannerHeight = 110;

protected:
    // The first call looks at once, since the frame count starts at 0; the next look-ups come 8
    // and 16 calls later.
    void Update() override {
        // A look-up by name walks the scene; a few times a second is soon enough.
        if (frames_++ % 8 != 0) return;
        const GameObject* banner = GameObject::Find("HouseBanner");
        const float y = banner != nullptr ? -bannerHeight : 0;
        // The position is written only when the height changes, and x and z are then set to 0, so
        // the object carrying this component has to sit at the middle of its parent.
        if (transform().localPosition.y != y) transform().localPosition = {0, y, 0};
    }

private:
    // Unsigned, so running past the largest value wraps to 0 without upsetting the count of eight.
    unsigned frames_ = 0;
};

// The name is more than a label: Counter_ chooses its text by it, so it must be one of the names
// Counter_::Update compares with. The text starts empty and is filled by the first update.
GameObject& CountLabel(GameObject& parent, const char* name, engine::Vec2 at, float size) {
    auto& label = Label(parent, name, "", at, size, {220, 70});
    label.AddComponent<Counter_>();
    return label;
}

// Makes the shared frame of the short banners: a fresh menu, its "Show" clip with the given hold
// time, and an unshaded AnimationManager tied to that animator. The object is not switched off
// here; callers add their content first and then do so themselves.
AnimationManager& Banner(GameObject& canvas, const char* name, float holdSeconds) {
    auto& menu = FreshMenu(canvas, name);
    auto& animator = AddMenuAnimator(menu, ShowClip("Show", holdSeconds));
    auto& controller = menu.AddComponent<AnimationManager>();
    controller.anim = &animator;
    controller.shaded = false;
    return controller;
}

void TextBanner(GameObject& canvas, const char* name, const char* text, float holdSeconds) {
    auto& controller = Banner(canvas, name, holdSeconds);
    auto& ribbon = Picture(controller.gameObject(), "Image", "Sprites/ui/button_yellow", {0, 60}, {600, 180});
    Label(ribbon, "Text", text, {0, 8}, 52, {540, 80});
    controller.gameObject().SetActive(false);
}

// The praise after a long cascade: a word that pops over the board and goes by itself. It
// takes no taps, so play goes on under it.
void PraiseWords(GameObject& canvas) {
    const char* words[] = {"Sweet!", "Juicy!", "Delicious!", "Fruit-tastic!"};
    for (int i = 0; i < 4; ++i) {
        // Names count from 1, so words[0] goes into gratzWord1 and words[3] into gratzWord4. The
        // pointer from c_str() belongs to a temporary string that lives until this statement ends,
        // which covers the whole call to Banner.
        auto& controller = Banner(canvas, fmt::format("gratzWord{}", i + 1).c_str(), 0.7f);
        controller.PlayOnEnable = false;
        auto& word = Label(controller.gameObject(), "Text", words[i], {0, 120}, 96, {640, 130});
        auto* text = word.GetComponent<engine::Text>();
        text->color = kHoney;
        text->outlineWidth = 7;
        controller.gameObject().SetActive(false);
    }
}

// Builds the goal pictures for each kind of goal at the same height on the panel, whatever the
// current level asks for, and hands the three groups to PrePlay. Texts come from Counter_ and
// BoundLabel, so the banner is built once and its words follow the level.
void BuildPrePlay(GameObject& canvas) {
    auto& controller = Banner(canvas, "PrePlay", 1.5f);
    GameObject& menu = controller.gameObject();
    // The veil is only there to darken the screen; it is no target for taps.
    Shade(menu, "Veil", 0.45f).GetComponent<engine::Image>()->raycastTarget = false;
    // Low enough that its ribbon clears the goal panel and score bar under the top bar.
    auto& panel = Picture(menu, "Image", "Sprites/ui/panel", {0, -20}, {620, 560});
    auto& ribbon = Picture(panel, "Ribbon", "Sprites/ui/button_yellow", {0, 270}, {430, 110});
    // The function runs at each refresh of the label, so the title follows the stored level
    // instead of the one that was open when the banner was built.
    Label(ribbon, "Title", "", {0, 6}, 46, {400, 70}).AddComponent<BoundLabel>().text = [] {
        return fmt::format("Level {}", LevelManager::StoredOpenLevel());
    };
    Ink(panel, "Goal", "Goal", {0, 160}, 40, {300, 56});
    auto& description = Ink(panel, "TargetDescription1", "", {0, 95}, 34, {540, 50});
    // The object's name makes Counter_ write the goal sentence here.
    description.AddComponent<Counter_>();

    auto& prePlay = menu.AddComponent<PrePlay>();
    auto& ingr = GameObject::Create("Ingredients", &panel);
    ingr.transform.localPosition = {0, -40, 0};
    // Both pictures start at the same point without a sprite. Their labels count from 1 while the
    // counters behind them start at 0: TargetIngr1 shows ingrCountTarget[0].
    for (int i = 1; i <= 2; ++i) {
        auto& picture = Picture(ingr, fmt::format("Ingr{}", i), "", {0, 0}, {100, 100});
        CountLabel(picture, i == 1 ? "TargetIngr1" : "TargetIngr2", {0, -80}, 40);
    }
    prePlay.ingrObject = &ingr;
    auto& blocks = Picture(panel, "Blocks", "Sprites/cells/block_1", {0, -40}, {110, 110});
    CountLabel(blocks, "TargetBlocks", {0, -85}, 40);
    prePlay.blocksObject = &blocks;
    auto& score = Picture(panel, "ScoreTarget", "Sprites/ui/icon_star", {0, -40}, {110, 110});
    CountLabel(score, "TargetScore", {0, -85}, 40);
    prePlay.scoreTargetObject = &score;
    // Named "Limit" but without a Counter_, so this line has no warning colours or sounds. 90
    // seconds read "in 1:30", and a limit of one reads "in 1 move".
    Ink(panel, "Limit", "", {0, -210}, 32, {400, 50}).AddComponent<BoundLabel>().text = [] {
        LevelManager* lm = LevelManager::THIS;
        if (!lm) return std::string();
        return lm->limitType == LIMIT::TIME ? fmt::format("in {}:{:02}", lm->Limit / 60, lm->Limit % 60)
                                            : fmt::format("in {} {}", lm->Limit, lm->Limit == 1 ? "move" : "moves");
    };
    // Switched off last, once the parts are in place and PrePlay has its pointers.
    menu.SetActive(false);
}

void BuildHudBar(GameObject& canvas) {
    auto& hud = GameObject::Create("Hud", &canvas);
    // The HUD goes to the front of the sibling list, so the banners created after it come later in
    // that list.
    hud.transform.SetAsFirstSibling();
    auto& bar = Picture(hud, "Bar", "Sprites/ui/hud_top", {0, 540}, {720, 200});
    engine::AnchorToScreen(bar, {0, 1});
    auto& caption = Picture(bar, "MovesLabel", "Sprites/ui/icon_moves", {-270, 50}, {60, 60});
    caption.AddComponent<MovesLabel>();
    // This is the label that Counter_ turns red and gives its warning sounds when the limit runs
    // low.
    CountLabel(bar, "Limit", {-270, -10}, 64);
    Label(bar, "LevelCaption", "Level", {0, 52}, 30, {200, 44});
    CountLabel(bar, "Level", {0, 0}, 48);
    Label(bar, "ScoreCaption", "Score", {270, 52}, 30, {200, 44});
    CountLabel(bar, "Score", {270, 0}, 44);
    // The button gets an empty action at first, because its handler is a GUIEvents component on
    // the button itself and can only be added once the button exists.
    auto& pause = RoundButton(hud, "Pause", "Sprites/ui/icon_pause", {-290, -570}, {}, 104);
    engine::AnchorToScreen(pause, {-1, -1});
    auto& events = pause.AddComponent<GUIEvents>();
    engine::Ref<GUIEvents> ref = events.Self<GUIEvents>();
    // The listener copies the Ref and tests it at each tap, so it does nothing once the Ref no
    // longer holds a GUIEvents.
    pause.GetComponent<engine::Button>()->AddListener([ref] {
        if (ref) ref->Pause();
    });
}

// Nests the overlay as TutorialManager, then Tutorial with the veil, then Hand. Only the Tutorial
// object is switched off, so the manager above it stays active.
void BuildHandOverlay(GameObject& level) {
    auto& holder = GameObject::Create("TutorialManager", &level);
    auto& manager = holder.AddComponent<TutorialManager>();
    auto& overlay = GameObject::Create("Tutorial", &holder);
    auto& veil = overlay.AddComponent<engine::SpriteRenderer>();
    veil.color = {0.05f, 0.03f, 0.02f, 0.6f};
    veil.size = {30, 40};
    veil.screenFill = engine::ScreenFill::Stretch;  // to every edge of the widest screen
    // A stretched one-colour sprite: a see-through plain rectangle shows its triangles' seams.
    veil.sprite = "Sprites/ui/shade";
    veil.sortingLayer = engine::SortingLayer::Items;
    veil.sortingOrder = 3;
    auto& hand = GameObject::Create("Hand", &overlay);
    auto& picture = hand.AddComponent<engine::SpriteRenderer>();
    picture.sprite = "Sprites/ui/icon_hand";
    picture.size = {1.4f, 1.4f};
    picture.sortingLayer = engine::SortingLayer::Effects;
    picture.sortingOrder = 10;
    hand.AddComponent<HandTutorial>().tutorialManager = &manager;
    manager.tutorial = &overlay;
    // Switching the overlay on later enables HandTutorial, whose OnEnable starts the sliding hand.
    overlay.SetActive(false);
}

}  // namespace

void BuildLevelHud(GameObject& levelCanvas) {
    // A canvas without a parent still gets its bar and banners, but no background and no hand
    // overlay, since both are placed beside the canvas under the level object.
    GameObject* level = levelCanvas.transform.parent() ? &levelCanvas.transform.parent()->gameObject() : nullptr;
    // An existing background is kept, so building the HUD again does not add a second one.
    if (level && !level->transform.Find("Background")) {
        auto& background = GameObject::Create("Background", level);
        auto& sprite = background.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "Sprites/backgrounds/level_0";
        // The height is 2 * 8.2 = 16.4 and the width 16.4 * 9 / 16 = 9.225.
        sprite.size = {9.225f, 16.4f};  // the level camera's 8.2 on a 9:16 canvas
        sprite.sortingLayer = engine::SortingLayer::Background;
        sprite.screenFill = engine::ScreenFill::Cover;
        // LevelBackdrop looks for the SpriteRenderer on its own object when enabled, so it is
        // added after it. Until it picks a picture, level_0 shows.
        background.AddComponent<LevelBackdrop>();
    }
    BuildHudBar(levelCanvas);
    BuildPrePlay(levelCanvas);
    TextBanner(levelCanvas, "CompleteLabel", "Level complete!", 1.0f);
    TextBanner(levelCanvas, "PreCompleteBanner", "Goal reached!", 1.0f);
    TextBanner(levelCanvas, "NoMoreMatches", "No moves left: shuffle!", 1.0f);
    PraiseWords(levelCanvas);
    if (level) BuildHandOverlay(*level);
}

// The two plates hang under "Counters", which BannerClearance moves as one; the settings and home
// buttons hang directly under the HUD and keep their place when the banner shows.
void BuildMapHud(GameObject& levelsMap) {
    auto& hud = GameObject::Create("MapHud", &levelsMap);
    hud.AddComponent<engine::Canvas>().sortingOrder = 5;
    const engine::Color plateColor = engine::Color::Rgb(92, 56, 30);
    auto& top = GameObject::Create("Counters", &hud);
    top.AddComponent<BannerClearance>();
    auto& lives = Plate(top, "LivesPlate", plateColor, {-180, 575}, {300, 96}, 48);
    engine::AnchorToScreen(lives, {-1, 1});
    Picture(lives, "Icon", "Sprites/ui/icon_heart", {-110, 2}, {80, 80});
    // CountLabel's usual width of 220 would run under its neighbours. At 120 wide and centred on
    // -10 the number spans -70 to 50, between the heart, which ends at -70, and the plus button,
    // which starts at 62.
    CountLabel(lives, "Lifes", {-10, 2}, 46).GetComponent<engine::Text>()->size = {120, 60};
    RoundButton(
        lives, "Add", "Sprites/ui/icon_plus", {110, 0}, [] { shop::BuyLifeShop(); }, 96);
    // The time to the next life on a tab under the plate, running while the map shows.
    auto& tab = Plate(lives, "TimerTab", plateColor, {-10, -62}, {170, 50}, 20);
    Label(tab, "LifeTimer", "", {0, 2}, 32, {160, 44}).AddComponent<LIFESAddCounter>();
    auto& gems = Plate(top, "GemsPlate", plateColor, {180, 575}, {300, 96}, 48);
    engine::AnchorToScreen(gems, {1, 1});
    Picture(gems, "Icon", "Sprites/ui/icon_gem", {-110, 2}, {80, 80});
    // The object must be called "Coins" for Counter_ to show InitScript::Coins, although the plate
    // shows a gem.
    CountLabel(gems, "Coins", {-10, 2}, 46).GetComponent<engine::Text>()->size = {120, 60};
    RoundButton(
        gems, "Add", "Sprites/ui/icon_plus", {110, 0}, [] { shop::BuyGems(); }, 96);

    auto& settings = RoundButton(hud, "Settings", "Sprites/ui/icon_settings", {290, -440}, {}, 104);
    engine::AnchorToScreen(settings, {1, -1});
    auto& events = settings.AddComponent<GUIEvents>();
    engine::Ref<GUIEvents> ref = events.Self<GUIEvents>();
    // Same pattern as the pause button: the handler sits on the button and is reached through a
    // tested Ref.
    settings.GetComponent<engine::Button>()->AddListener([ref] {
        if (ref) ref->Settings();
    });
    auto& home = RoundButton(
        hud, "Home", "Sprites/ui/icon_home", {290, -570},
        [] {
            // The tap counts only while the game is in the Map state; in other states, or without
            // a LevelManager, nothing happens.
            if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map) LevelManager::THIS->GoHome();
        },
        104);
    engine::AnchorToScreen(home, {1, -1});
}

}  // namespace game::ui
