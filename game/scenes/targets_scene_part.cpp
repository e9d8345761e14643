/*
 * Builds the part of the level screen that shows goals, score and boosts, and hands the pieces to
 * the LevelManager through its pointers and lists. BuildTargetsAndBoosts runs it all: it registers
 * templates, fills the score colours, then builds the goal panel, score bar and boost row on the
 * level canvas. MakeBoostIcon turns a picture into a working boost button, both for the row and
 * for the pre-level menu. The lists are appended to, so the build is meant for a LevelManager
 * whose lists are still empty.
 */
#include "game/scenes/targets_scene_part.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/board/board_effects.h"
#include "game/core/boost_animation.h"
#include "game/core/boost_icon.h"
#include "game/core/goal_slots.h"
#include "game/core/level_manager.h"
#include "game/core/targets_progress_bar_script.h"
#include "game/scenes/scene_parts.h"
#include "game/ui/counter.h"
#include "game/ui/ui_hooks.h"
#include "game/widgets/ui_widgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The label starts with empty text, and Counter_ sits on the same object as the text component.
GameObject& Counter(GameObject& parent, const char* name, Vec2 at, float fontSize, Vec2 size) {
    GameObject& label = ui::Label(parent, name, "", at, fontSize, size);
    label.AddComponent<Counter_>();
    return label;
}

// The goal panel: one of three pictures with its count, under the top bar on the left.
void BuildGoalPanel(LevelManager& lm, GameObject& canvas) {
    // All three goal groups are built over one another in this holder, and the LevelManager gets a
    // pointer to each so that it can switch them separately.
    GameObject& holder = ui::CatchTaps(
        ui::Picture(canvas, "Targets", "Sprites/ui/panel_small", {-190, 382}, {300, 120}));
    engine::AnchorToScreen(holder, {0, 1});
    GameObject& ingr = GameObject::Create("Ingredients", &holder);
    for (int i = 0; i < 2; ++i) {
        GameObject& slot = ui::Picture(ingr, i == 0 ? "Ingr1" : "Ingr2", "", {kGoalSlotX[i], 0}, {72, 72});
        Counter(slot, i == 0 ? "TargetIngr1" : "TargetIngr2", {64, -4}, 40, {70, 56});
    }
    GameObject& blocks = GameObject::Create("Blocks", &holder);
    ui::Picture(blocks, "Image", "Sprites/cells/block_1", {-40, 0}, {80, 80});
    Counter(blocks, "TargetBlocks", {40, -4}, 42, {90, 56});
    GameObject& score = GameObject::Create("ScoreTarget", &holder);
    ui::Picture(score, "Image", "Sprites/ui/icon_target", {-70, 0}, {72, 72});
    Counter(score, "TargetScore", {30, -4}, 38, {150, 56});
    lm.ingrObject = &ingr;
    lm.blocksObject = &blocks;
    lm.scoreTargetObject = &score;
    // The three group pointers are stored before this call, so it can already reach the groups it
    // hides.
    lm.HideTargetPanels();
    lm.ingrediendSprites = ui::Hooks().ingrediendSprites;
}

// The score bar, under the top bar on the right: fill and the three star markers.
void BuildScoreBar(LevelManager& lm, GameObject& canvas) {
    GameObject& back = ui::CatchTaps(
        ui::Picture(canvas, "ScoreBar", "Sprites/ui/score_bar_back", {180, 382}, {320, 44}));
    engine::AnchorToScreen(back, {0, 1});
    GameObject& fill = ui::Picture(back, "Fill", "Sprites/ui/score_bar_fill", {0, 0}, {300, 28});
    fill.GetComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
    // Switched on once the level is read, so the markers take this level's star scores.
    fill.SetActive(false);
    // The star markers below are children of the fill, so they stay hidden with it until it is
    // switched on.
    auto& bar = fill.AddComponent<ProgressBarScript>();
    const float xs[3] = {-50, 50, ProgressBarScript::kLastMarkerX};
    for (int k = 0; k < 3; ++k) {
        // Cream-edged slots and halo-ringed gold stars: both read on the dark bar and on its fill.
        GameObject& marker = ui::Picture(fill, fmt::format("Star{}", k + 1), "Sprites/ui/score_star_empty", {xs[k], 4},
                                         {50, 50});
        GameObject& on = ui::Picture(marker, "On", "Sprites/ui/score_star_lit", {0, 0}, {58, 58});
        on.SetActive(false);
        bar.stars[static_cast<size_t>(k)] = &marker;
    }
    // Each lit star is fetched as child 0 of its marker. Another child added to a marker ahead of
    // "On" would make these pointers name the wrong object.
    lm.star1Anim = &bar.stars[0]->transform.GetChild(0)->gameObject();
    lm.star2Anim = &bar.stars[1]->transform.GetChild(0)->gameObject();
    lm.star3Anim = &bar.stars[2]->transform.GetChild(0)->gameObject();
}

// Builder for the "Prefabs/PopupScore" template. The text is left empty, so whoever creates a
// popup has to fill in the "Text" child.
GameObject& BuildPopupScore(GameObject* parent) {
    GameObject& o = GameObject::Create("PopupScore", parent);
    GameObject& text = ui::Label(o, "Text", "", {0, 0}, 44, {160, 60});
    text.GetComponent<engine::Text>()->outlineWidth = 3;
    return o;
}

// Fills InGameBoosts in the order of the types array, so an entry's index there is its index here.
// Reordering the array changes what each index means to code that reads the list.
void BuildBoostRow(LevelManager& lm, GameObject& canvas) {
    GameObject& row = GameObject::Create("Boosts", &canvas);
    row.transform.localPosition = {0, -570, 0};
    engine::AnchorToScreen(row, {0, -1});
    // Index 0 and 1 are the limit boosts, one shown per level kind, in the same place.
    const BoostType types[] = {BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb, BoostType::Hand,
                               BoostType::Random_color};
    // The places are 130 pixels apart (-150, -20, 110, 240), with the first used twice for the two
    // limit boosts.
    const float xs[] = {-150, -150, -20, 110, 240};
    for (size_t k = 0; k < std::size(types); ++k) {
        GameObject& button = ui::Picture(
            row, BoostName(types[k]), fmt::format("Sprites/ui/boost_{}", BoostName(types[k])), {xs[k], 0}, {110, 110});
        lm.InGameBoosts.push_back(MakeBoostIcon(button, types[k]).Self<BoostIcon>());
    }
    // A bare, inactive BoostIcon with no picture, button or child objects; emptyBoostIcon points
    // to it.
    GameObject& empty = GameObject::Create("EmptyBoost", &row);
    empty.SetActive(false);
    lm.emptyBoostIcon = empty.AddComponent<BoostIcon>().Self<BoostIcon>();
}

// The pre-level menu's three pictures become its boost buttons, when the menu has them.
void UpgradeMenuPlayBoosts(GameSceneObjects& objects) {
    GameObject* menu = objects.Menu("MenuPlay");
    if (menu == nullptr) return;
    const BoostType types[] = {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = menu->transform.Find(fmt::format("Image/Boost{}", i + 1));
        // A picture that already has a BoostIcon is skipped, so a second pass adds no duplicate
        // children or press listener. The loop pairs "Image/Boost1" with Packages, Boost2 with
        // Stripes and Boost3 with Colorful_bomb.
        if (t != nullptr && t->gameObject().GetComponent<BoostIcon>() == nullptr)
            MakeBoostIcon(t->gameObject(), types[i]);
    }
}

}  // namespace

// Works on a picture that may already be a button: an existing Button component is kept and gets
// one more listener. The lock, check and plus start hidden and the count starts at "0". Calling it
// twice on one object would add a second set of children and a second icon.
BoostIcon& MakeBoostIcon(GameObject& button, BoostType type) {
    GameObject& lock = ui::Picture(button, "Lock", "Sprites/ui/icon_lock", {0, 0}, {70, 70});
    lock.SetActive(false);
    GameObject& indicator = GameObject::Create("Indicator", &button);
    // The badge and the plus stand out past the button's corner; a thumb on them means the button.
    GameObject& badge = ui::CatchTaps(ui::Picture(indicator, "Image", "Sprites/ui/button_round", {42, -40}, {52, 52}));
    GameObject& count = ui::Label(badge, "Count", "0", {0, 2}, 30, {52, 44});
    GameObject& check = ui::Picture(badge, "Check", "Sprites/ui/icon_check", {0, 0}, {40, 40});
    check.SetActive(false);
    GameObject& plus = ui::CatchTaps(ui::Picture(indicator, "Plus", "Sprites/ui/icon_plus", {42, -40}, {52, 52}));
    plus.SetActive(false);
    auto& icon = button.AddComponent<BoostIcon>();
    icon.type = type;
    icon.boostCount = count.GetComponent<engine::Text>();
    // The listener holds a Ref and tests it before use, so a press after the icon is destroyed
    // does nothing.
    engine::Ref<BoostIcon> self = icon.Self<BoostIcon>();
    auto* pressable = button.GetComponent<engine::Button>();
    if (pressable == nullptr) pressable = &button.AddComponent<engine::Button>();
    // The pre-level menu's pictures are drawn not to catch taps; as buttons they must.
    if (auto* image = button.GetComponent<engine::Image>()) image->raycastTarget = true;
    pressable->AddListener([self] {
        if (self) self->ActivateBoost();
    });
    return icon;
}

// Does nothing without a LevelManager or a level canvas. A missing "MenuPlay" menu is tolerated,
// as the last step then returns at once.
void BuildTargetsAndBoosts(GameSceneObjects& objects) {
    LevelManager* lm = objects.levelManager;
    if (lm == nullptr || objects.levelCanvas == nullptr) return;
    RegisterBoostTemplates();
    engine::Engine::Get().RegisterTemplate("Prefabs/PopupScore", BuildPopupScore);
    for (int c = 0; c < 6; ++c) {
        const engine::Color tint = PieceColor(c);
        // Both lists are indexed by piece colour. The score colour goes 35% of the way to white
        // and the outline 55% of the way to black: a channel of 0.5 becomes 0.675 in the text and
        // 0.225 in the outline.
        lm->scoresColors.push_back(engine::Color::Lerp(tint, engine::Color::White(), 0.35f));
        lm->scoresColorsOutline.push_back(engine::Color::Lerp(tint, engine::Color::Black(), 0.55f));
    }
    BuildGoalPanel(*lm, *objects.levelCanvas);
    BuildScoreBar(*lm, *objects.levelCanvas);
    BuildBoostRow(*lm, *objects.levelCanvas);
    auto& scores = GameObject::Create("CanvasScore", objects.level);
    scores.AddComponent<engine::Canvas>().sortingOrder = 2;
    UpgradeMenuPlayBoosts(objects);
}

}  // namespace game
