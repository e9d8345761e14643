// The level's goal panel, the pieces and layers that fly to it, the score with its floating
// labels, the bar and the stars.
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/goal_slots.h"
#include "game/core/level_manager.h"
#include "game/core/targets_curve.h"
#include "game/core/targets_progress_bar_script.h"

namespace game {

namespace {

// A collected piece's flight to the goal panel along two curves, spinning; it ends one step
// after the curves' end.
class CollectedFlight final : public engine::FixedStepWork {
public:
    // Keeps references to both curves, so they must outlive the flight; FlyToPanel holds them in
    // its own coroutine frame across the wait.
    CollectedFlight(engine::Ref<engine::GameObject> item, const FlatCurve& x, const FlatCurve& y, float speed,
                    double startTime)
        : item_(std::move(item)), x_(x), y_(y), speed_(speed), startTime_(startTime) {}
    // The end test looks at the step before, so the flyer is drawn once at or past the curves' end
    // before true finishes the flight. A flyer destroyed on the way is skipped, but the flight
    // still runs its full time.
    bool Step(double time) override {
        if (previous_ >= 0.5f) return true;
        const float d = Along(time);
        if (engine::GameObject* flyer = item_.get()) {
            flyer->transform.SetPosition({x_.Evaluate(d), y_.Evaluate(d), 0});
            flyer->transform.localRotation -= engine::Time::fixedDeltaTime * 1000;
        }
        previous_ = d;
        return false;
    }
    // Counts how many of the coming steps would only move the flyer: it replays Step's end test on
    // a copy of previous_ and returns the index of the step that would finish. The two tests must
    // stay the same.
    int QuietSteps(const double* times, int count) const override {
        float previous = previous_;
        for (int k = 0; k < count; ++k) {
            if (previous >= 0.5f) return k;
            previous = Along(times[k]);
        }
        return count;
    }

private:
    // Curve time, not a fraction of the path: at speed 0.5, one second gives 0.5, where the flight
    // ends.
    float Along(double time) const { return static_cast<float>(time - startTime_) * speed_; }
    engine::Ref<engine::GameObject> item_;
    const FlatCurve& x_;
    const FlatCurve& y_;
    float speed_;
    double startTime_;
    float previous_ = 0;
};

void SetActive(engine::GameObject* o, bool active) {
    if (o != nullptr) o->SetActive(active);
}

// Any index but 0 means the second slot. The result is null when the panel or the child is absent,
// which the helpers below and SetActive accept.
engine::GameObject* Slot(engine::GameObject* ingrObject, int i) {
    if (ingrObject == nullptr) return nullptr;
    engine::Transform* t = ingrObject->transform.Find(i == 0 ? "Ingr1" : "Ingr2");
    return t ? &t->gameObject() : nullptr;
}

void SetLocalX(engine::GameObject* o, float x) {
    if (o != nullptr) o->transform.localPosition.x = x;
}

// An index outside the list leaves the old picture in place.
void SetPicture(engine::GameObject* o, const std::vector<std::string>& sprites, int index) {
    if (o == nullptr || index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (auto* image = o->GetComponent<engine::Image>()) image->sprite = sprites[static_cast<size_t>(index)];
}

// Two slots naming the same kind become one slot of the summed count.
template <typename Kind>
void MergeSameKind(std::array<int, 2>& counts, std::array<Kind, 2>& kinds) {
    // Works on the caller's own arrays: counts {3, 4} of one kind become {7, 0}, and InitTargets
    // then hides the second slot and centres the first.
    if (counts[0] > 0 && counts[1] > 0 && kinds[0] == kinds[1]) {
        counts[0] += counts[1];
        counts[1] = 0;
        kinds[1] = Kind::None;
    }
}

// Where a canvas object appears in the world, so a world flyer can land on it.
engine::Vec3 WorldPointOfUi(const engine::GameObject& ui) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || engine::Canvas::CanvasOf(ui) == nullptr) return ui.transform.position();
    return camera->ScreenToWorldPoint(engine::Canvas::CanvasPointOf(ui));
}

engine::GameObject& MakeFlyer(engine::Vec3 at, const std::string& sprite, engine::Vec2 size, float scale) {
    engine::GameObject& flyer = engine::GameObject::Create("Flyer");
    flyer.transform.SetPosition(at);
    flyer.transform.localScale = {scale, scale, 1};
    auto& r = flyer.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.sortingLayer = engine::SortingLayer::Foreground;
    r.sortingOrder = 1;
    return flyer;
}

}  // namespace

void LevelManager::HideTargetPanels() {
    // Turning the stars off also readies their sound again, since CheckStars plays it only for a
    // star that is not yet active.
    for (engine::GameObject* o : {blocksObject, ingrObject, scoreTargetObject, star1Anim, star2Anim, star3Anim})
        SetActive(o, false);
}

void LevelManager::ShowScoreBar() {
    if (star1Anim == nullptr) return;
    // The bar is reached as the star's grandparent because ProgressBarScript::Instance is set only
    // in OnEnable, so it is null until a bar has been enabled.
    if (engine::Transform* fill = star1Anim->transform.parent()->parent()) fill->gameObject().SetActive(true);
}

void LevelManager::HideScoreBar() {
    if (ProgressBarScript::Instance != nullptr) ProgressBarScript::Instance->gameObject().SetActive(false);
}

// Starts by undoing what an earlier call may have left, a hidden or centred slot included, then
// picks the panels. Blocks and collectables can show together; the score panel appears only when
// there are neither.
void LevelManager::InitTargets() {
    SetActive(blocksObject, false);
    SetActive(ingrObject, false);
    SetActive(scoreTargetObject, false);
    engine::GameObject* ingr1 = Slot(ingrObject, 0);
    engine::GameObject* ingr2 = Slot(ingrObject, 1);
    SetActive(ingr1, true);
    SetActive(ingr2, true);
    SetLocalX(ingr1, kGoalSlotX[0]);
    SetLocalX(ingr2, kGoalSlotX[1]);
    // References, not copies: the tests further down must see the counts as MergeSameKind leaves
    // them.
    int& c0 = ingrCountTarget[0];
    int& c1 = ingrCountTarget[1];
    if (c0 > 0 || c1 > 0) {
        SetActive(blocksObject, false);
        SetActive(ingrObject, true);
        if (target == Target::COLLECT) {
            MergeSameKind(ingrCountTarget, collectItems);
            // Both goals draw from one sprite list, with the collect kinds two places further on:
            // value 1 takes sprite 3 here, but sprite 1 for an ingredient.
            SetPicture(ingr1, ingrediendSprites, static_cast<int>(collectItems[0]) + 2);
            SetPicture(ingr2, ingrediendSprites, static_cast<int>(collectItems[1]) + 2);
        }
        if (target == Target::INGREDIENT) {
            MergeSameKind(ingrCountTarget, ingrTarget);
            SetPicture(ingr1, ingrediendSprites, static_cast<int>(ingrTarget[0]));
            SetPicture(ingr2, ingrediendSprites, static_cast<int>(ingrTarget[1]));
        }
        if (c0 > 0 && c1 == 0) {
            SetActive(ingr2, false);
            SetLocalX(ingr1, 0);
        } else if (c0 == 0 && c1 > 0) {
            SetActive(ingr1, false);
            SetLocalX(ingr2, 0);
        }
    }
    if (TargetBlocks > 0) {
        SetActive(blocksObject, true);
    } else if (c0 == 0 && c1 == 0) {
        SetActive(ingrObject, false);
        SetActive(blocksObject, false);
        SetActive(scoreTargetObject, true);
    }
}

// Sends a newly made flyer and leaves the original where it is. A slot of 0 or more means a piece
// for that goal slot; a negative one means a block layer.
void LevelManager::CheckCollectedTarget(engine::GameObject& _item, int slot) {
    const engine::Vec3 at = _item.transform.position();
    if (slot >= 0) {
        Item* p = _item.GetComponent<Item>();
        if (p == nullptr) return;
        std::string picture;
        if (p->currentType == ItemsTypes::INGREDIENT) {
            picture = p->sprRenderer != nullptr ? p->sprRenderer->sprite : "";
        } else {
            // A coloured piece flies as its colour's picture from items, whatever sprite it wears
            // now. A negative COLOR becomes a huge size_t, fails the range test and gives an empty
            // picture.
            const size_t c = static_cast<size_t>(p->COLOR);
            picture = c < p->items.size() ? p->items[c] : "";
        }
        const engine::Vec2 size = p->sprRenderer != nullptr ? p->sprRenderer->size : engine::Vec2{1.9f, 1.9f};
        StartRoutine(StartAnimateIngredient(MakeFlyer(at, picture, size, 0.5f).ref(), slot));
        return;
    }
    // A block layer flies from its cell to the blocks panel.
    auto* r = _item.GetComponent<engine::SpriteRenderer>();
    StartRoutine(FlyToPanel(
        MakeFlyer(at, r ? r->sprite : "", r ? r->size : engine::Vec2{1.2f, 1.2f}, _item.transform.lossyScale().x).ref(),
        blocksObject != nullptr ? blocksObject->ref() : engine::Ref<engine::GameObject>{}));
}

engine::Routine LevelManager::StartAnimateIngredient(engine::Ref<engine::GameObject> item, int i) {
    engine::GameObject* slot = Slot(ingrObject, i);
    return FlyToPanel(std::move(item), slot != nullptr ? slot->ref() : engine::Ref<engine::GameObject>{});
}

// The references are taken by value so that they live in the coroutine while it waits.
engine::Routine LevelManager::FlyToPanel(engine::Ref<engine::GameObject> item,
                                         engine::Ref<engine::GameObject> destination) {
    ingredientFly = true;
    if (!item) {
        ingredientFly = false;
        co_return;
    }
    const engine::Vec3 start = item->transform.position();
    // The target point is taken once, at the start; with no destination the flyer comes back to
    // where it began.
    const engine::Vec3 end = destination ? WorldPointOfUi(*destination) : start;
    const float r = engine::LooksRandom::Range(-2.0f, 0.5f);
    const FlatCurve x{{{0, start.x}, {0.4f, end.x}}};
    // x arrives at 0.4 and y at 0.5, so the last stretch is straight up or down. The final key
    // matches the 0.5 at which CollectedFlight ends; change them together.
    const FlatCurve y{{{0, start.y}, {0.2f, start.y + r}, {0.5f, end.y}}};
    // Only seen: the rules time the landing that the level is judged on.
    const float s = engine::LooksRandom::Range(0.4f, 0.6f);
    CollectedFlight flight(item, x, y, s, engine::Time::time());
    co_await engine::EachFixedStep(flight);
    // Checked again, as the flyer may have been destroyed during the wait.
    if (item) engine::Destroy(item.get());
    ingredientFly = false;
}

void LevelManager::PopupScore(int value, engine::Vec3 pos, int color) {
    // The score is added first because the bar and the stars are worked out from it, and all this
    // happens even when labels are turned off.
    progress.AddScore(value);
    UpdateBar();
    CheckStars();
    if (!showPopupScores) return;
    // The canvas is looked up by name only when the remembered one is gone or inactive.
    if (!scoreCanvas || !scoreCanvas->activeInHierarchy()) {
        engine::GameObject* found = engine::GameObject::Find("CanvasScore");
        scoreCanvas = found != nullptr ? found->ref() : engine::Ref<engine::GameObject>{};
    }
    engine::GameObject* canvas = scoreCanvas.get();
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* label = engine::Instantiate(popupScore, pos);
    if (label == nullptr) return;
    if (engine::Transform* t = label->transform.Find("Text")) {
        if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
            text->text = std::to_string(value);
            if (color >= 0 && color < static_cast<int>(scoresColors.size())) {
                text->color = scoresColors[static_cast<size_t>(color)];
                if (color < static_cast<int>(scoresColorsOutline.size()))
                    text->outlineColor = scoresColorsOutline[static_cast<size_t>(color)];
            }
        }
    }
    if (canvas != nullptr) {
        // Keeps its place on screen: world units become the canvas's pixels.
        const engine::Vec2 px = camera != nullptr ? camera->WorldToScreenPoint(pos) : engine::Vec2{};
        label->transform.SetParent(&canvas->transform, false);
        // Screen pixels count from the top left with y down, canvas positions from the centre with
        // y up: pixel (0, 0) becomes (-kCanvasWidth / 2, kCanvasHeight / 2).
        label->transform.localPosition = {px.x - engine::kCanvasWidth / 2.0f, engine::kCanvasHeight / 2.0f - px.y, 0};
    }
    label->transform.localScale = {1 / 1.5f, 1 / 1.5f, 1 / 1.5f};
    engine::Destroy(label, 0.3f);
}

void LevelManager::UpdateBar() {
    // star1 and star3 are both divided by below, so neither may be zero.
    if (ProgressBarScript::Instance == nullptr || star1 <= 0 || star3 <= 0) return;
    // The designers' formula, kept in 32-bit floats; it comes to Score / star3.
    const float s1 = static_cast<float>(star1);
    // With star1 1000, star3 4000 and Score 2000, the inner part gives 1000 / 25 * 100 = 4000, and
    // 200000 / 4000 / 100 = 0.5, half a bar. Values above 1 are capped in UpdateDisplay.
    const float f = static_cast<float>(Score) * 100 / ((s1 / (s1 * 100 / static_cast<float>(star3))) * 100) / 100;
    ProgressBarScript::Instance->UpdateDisplay(f);
}

// Runs after every score change, so it must be harmless to repeat: a lit star stays lit and
// silent. A jump past two thresholds lights both stars in one call.
void LevelManager::CheckStars() {
    progress.RaiseStars();
    const std::pair<int, engine::GameObject*> lights[] = {{star1, star1Anim}, {star2, star2Anim}, {star3, star3Anim}};
    for (auto [threshold, picture] : lights) {
        if (Score < threshold || picture == nullptr) continue;
        if (!picture->activeSelf()) board.BoardPlaySound("getStarIngr");
        picture->SetActive(true);
    }
}

}  // namespace game
