// Destroying a piece, and what striped pieces, packages and colour bombs do.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/board/board.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

namespace {

bool PassedOver(const Item* i) {
    return i->currentType == ItemsTypes::BOMB || i->currentType == ItemsTypes::INGREDIENT;
}

engine::GameObject* SpawnEffect(const char* path, engine::Vec3 worldPos, int color, float life) {
    engine::GameObject* fx = engine::Instantiate(path, worldPos);
    if (fx == nullptr) return nullptr;
    fx->transform.SetPosition({worldPos.x, worldPos.y, worldPos.z - 0.5f});
    if (auto* b = fx->GetComponent<ParticleBurst>()) b->Restart(PieceColor(color));
    if (auto* a = fx->GetComponent<engine::Animator>()) a->Play("pop");
    engine::Destroy(fx, life);
    return fx;
}
}  // namespace

void Item::DestroyItem(bool showScore, const std::string& /*anim_name*/, bool explEffect) {
    if (destroying || gameObject().IsPendingDestroy()) return;
    destroying = true;
    if (square != nullptr && square->item == this) square->item.reset();
    StartRoutine(DestroyCor(showScore, explEffect));
}

engine::Routine Item::DestroyCor(bool showScore, bool explEffect) {
    Board& grid = *board;
    engine::Vec3 at = transform().position();
    if (IsStriped(currentType)) {
        anim->SetTrigger("destroy");
    } else if (currentType == ItemsTypes::PACKAGE) {
        anim->SetTrigger("destroy");
        co_await engine::Seconds(0.1f);
        SpawnEffect("Prefabs/Effects/Firework", transform().position(), COLOR, 1.0f);
    } else if (currentType == ItemsTypes::NONE) {
        anim->SetTrigger("destroy");
        if (engine::GameObject* expl = grid.GetExplFromPool()) {
            if (auto* ev = expl->GetComponent<ItemAnimEvents>()) ev->item = Self<Item>();
            expl->transform.localScale = {0.5f, 0.5f, 1};
            expl->transform.SetPosition({at.x, at.y, at.z - 0.3f});
            if (auto* r = expl->GetComponent<engine::SpriteRenderer>()) r->color = PieceColor(COLOR);
            if (auto* b = expl->GetComponent<ParticleBurst>()) b->Restart(PieceColor(COLOR));
            if (auto* a = expl->GetComponent<engine::Animator>()) a->SetInteger("color", std::clamp(COLOR, 0, 5));
            grid.BoardPlaySound("destroy", -1);
        }
        if (explEffect) SpawnEffect("Prefabs/Effects/Replace", at, COLOR, 1.0f);
    }
    if (grid.level().limitType == LIMIT::TIME) {
        if (engine::Transform* bonus = transform().Find("5sec")) {
            engine::GameObject& b = bonus->gameObject();
            bonus->SetParent(nullptr);
            if (auto* a = b.GetComponent<engine::Animator>()) a->Play("5secfly");
            engine::Destroy(&b, 1.0f);
            if (grid.owner().gameStatus() == GameState::Playing) grid.owner().AddLimit(5);
        }
    }
    if (showScore) grid.owner().PieceScored(transform().position(), COLOR);
    grid.owner().CheckCollectedTarget(gameObject());
    co_await engine::FixedStepUntil([this] { return animationFinished || currentType != ItemsTypes::NONE; });
    if (square != nullptr) square->DestroyBlock();
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED: DestroyVertical(); break;
        case ItemsTypes::HORIZONTAL_STRIPPED: DestroyHorizontal(); break;
        case ItemsTypes::PACKAGE: DestroyPackage(); break;
        case ItemsTypes::BOMB:
            if (grid.owner().gameStatus() == GameState::PreWinAnimations) {
                std::vector<Item*> pick = grid.GetRandomItems(1);
                if (!pick.empty()) CheckChocoBomb(this, pick[0]);
            }
            break;
        default: break;
    }
    if (nextType != ItemsTypes::NONE && square != nullptr && !square->item) {
        if (Item* fresh = square->GenItem(true, false)) {
            fresh->nextType = nextType;
            fresh->SetColor(COLOR);
            fresh->ChangeType();
            fresh->Create();
        }
    }
    engine::Destroy(&gameObject());
}

void Item::DestroyHorizontal() {
    Board& grid = *board;
    grid.BoardPlaySound("strippedExplosion");
    grid.StrippedShow(gameObject(), true);
    if (square == nullptr) return;
    for (Item* i : grid.GetRow(square->row)) {
        if (i != nullptr && !PassedOver(i)) i->DestroyItem(true, "", false);
    }
    for (Square* s : grid.GetRowSquaresObstacles(square->row)) s->DestroyBlock();
}

void Item::DestroyVertical() {
    Board& grid = *board;
    grid.BoardPlaySound("strippedExplosion");
    grid.StrippedShow(gameObject(), false);
    if (square == nullptr) return;
    for (Item* i : grid.GetColumn(square->col)) {
        if (i != nullptr && !PassedOver(i)) i->DestroyItem(true, "", false);
    }
    for (Square* s : grid.GetColumnSquaresObstacles(square->col)) s->DestroyBlock();
}

void Item::DestroyPackage() {
    Board& grid = *board;
    grid.BoardPlaySound("destroyPackage");
    if (square != nullptr) {
        for (Item* i : grid.GetItemsAround(*square)) {
            if (i != nullptr && !PassedOver(i)) i->DestroyItem(true, "destroy_package", false);
        }
    }
    grid.BoardPlaySound("explosion");
    currentType = ItemsTypes::NONE;
    DestroyItem(true, "", false);
}

void Item::DestroyColor(int p) {
    Board& grid = *board;
    grid.BoardPlaySound("colorBombExpl");
    for (Item* i : grid.GetItems()) {
        if (i != nullptr && i->COLOR == p) i->DestroyItem(true, "", true);
    }
}

void Item::CheckChocoBomb(Item* item1, Item* item2) {
    Board& grid = *board;
    if (item1 == nullptr || item2 == nullptr) return;
    if (item1->currentType != ItemsTypes::BOMB) return;
    if (item1->currentType == ItemsTypes::INGREDIENT || item2->currentType == ItemsTypes::INGREDIENT) return;
    switch (item2->currentType) {
        case ItemsTypes::NONE: DestroyColor(item2->COLOR); break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED: grid.SetTypeByColor(item2->COLOR, ItemsTypes::HORIZONTAL_STRIPPED); break;
        case ItemsTypes::PACKAGE: grid.SetTypeByColor(item2->COLOR, ItemsTypes::PACKAGE); break;
        case ItemsTypes::BOMB:
            if (square != nullptr) grid.DestroyDoubleBomb(square->col);
            break;
        default: break;
    }
    item1->DestroyItem(false, "", false);
}

void Item::CheckPackageAndPackage(Item* item1, Item* item2) {
    Board& grid = *board;
    if (item1 == nullptr || item2 == nullptr || item2->square == nullptr) return;
    if (item1->currentType != ItemsTypes::PACKAGE || item2->currentType != ItemsTypes::PACKAGE) return;
    std::vector<Item*> collected;
    for (Item* i : grid.GetItemsAround(*item2->square)) {
        if (i == nullptr || i->square == nullptr) continue;
        for (Item* j : grid.GetItemsAround(*i->square)) {
            if (j != nullptr && std::find(collected.begin(), collected.end(), j) == collected.end())
                collected.push_back(j);
        }
    }
    for (Item* i : collected) {
        if (!PassedOver(i)) i->DestroyItem(true, "destroy_package", false);
    }
    item1->DestroyPackage();
    item2->DestroyPackage();
}

void Item::CheckPackageAndStripped(Item* item1, Item* item2) {
    Board& grid = *board;
    if (item1 == nullptr || item2 == nullptr || item2->square == nullptr) return;
    if (!IsStriped(item1->currentType) || item2->currentType != ItemsTypes::PACKAGE) return;
    int n = 0;
    for (Item* i : grid.GetItemsAround(*item2->square)) {
        if (i == nullptr || PassedOver(i)) continue;
        i->currentType = (n % 2 == 0) ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        ++n;
    }
    item2->DestroyPackage();
}

engine::Routine Item::SmoothDestroyCor() {
    vanishing_ = true;
    if (square != nullptr && square->item == this) square->item.reset();
    anim->SetTrigger("disAppear");
    co_await engine::Seconds(1.0f);
    engine::Destroy(&gameObject());
}

}  // namespace game
