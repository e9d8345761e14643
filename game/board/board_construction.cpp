// Board construction, the outline, the entry slide, refill creation and the explosion pool.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/clip_shape.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_effects.h"
#include "game/board/combine_manager.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kFieldScale = 0.68f;
}

void LevelManager::GenerateLevel() {
    if (combineManager == nullptr) combineManager = std::make_shared<CombineManager>();
    if (GameField == nullptr) GameField = &GameObject::Create("GameField");
    // The entry position puts cell (0, 0) up and left of the screen centre; at this scale a
    // 9 x 9 board is centred and fits a portrait screen with room for the HUD.
    GameField->transform.localScale = {kFieldScale, kFieldScale, 1};
    Vec3 pos(-static_cast<float>(maxCols) / 2.75f, static_cast<float>(maxRows) / 2.75f, -10);
    squaresArray.assign(static_cast<size_t>(maxCols * maxRows), {});
    if (levelSquaresFile.size() != squaresArray.size()) levelSquaresFile.resize(squaresArray.size());
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) CreateSquare(col, row, (col + row + maxCols) % 2 == 0);
    }
    ShapeClip();
    AnimateField(pos);
}

void LevelManager::ShapeClip() {
    // Pieces fall in from above and pass over holes: they show only over the board's own cells,
    // so a new piece appears as it enters its column's first cell. One box per run of cells.
    auto* clip = GameField->GetComponent<engine::ClipShape>();
    if (clip == nullptr) clip = &GameField->AddComponent<engine::ClipShape>();
    clip->boxes.clear();
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols;) {
            auto present = [&](int c) {
                const Square* sq = GetSquare(c, row, false);
                return sq != nullptr && sq->type != SquareTypes::NONE;
            };
            if (!present(col)) {
                ++col;
                continue;
            }
            int end = col;
            while (end + 1 < maxCols && present(end + 1)) ++end;
            const float left = firstSquarePosition.x + squareWidth * (static_cast<float>(col) - 0.5f);
            const float right = firstSquarePosition.x + squareWidth * (static_cast<float>(end) + 0.5f);
            clip->boxes.push_back({{(left + right) / 2, firstSquarePosition.y - squareHeight * static_cast<float>(row)},
                                   {right - left, squareHeight}});
            col = end + 1;
        }
    }
}

void LevelManager::CreateSquare(int col, int row, bool chessColor) {
    Vec3 p(firstSquarePosition.x + squareWidth * static_cast<float>(col),
           firstSquarePosition.y - squareHeight * static_cast<float>(row), 0);
    GameObject* obj = engine::Instantiate(squareTemplate, p, GameField);
    if (obj == nullptr) return;
    auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
    if (chessColor && renderer != nullptr) renderer->sprite = squareSprite1;
    obj->transform.localPosition = p;
    Square* sq = obj->GetComponent<Square>();
    squaresArray[static_cast<size_t>(row * maxCols + col)] = sq->Self<Square>();
    sq->row = row;
    sq->col = col;
    sq->type = SquareTypes::EMPTY;
    const SquareBlocks& rec = levelSquaresFile[static_cast<size_t>(row * maxCols + col)];
    auto addLayer = [&](bool second) {
        GameObject* layer = engine::Instantiate(blockTemplate, p, obj);
        if (layer == nullptr) return;
        layer->transform.localPosition = {0, 0, -0.01f};
        if (second) {
            if (auto* r = layer->GetComponent<engine::SpriteRenderer>()) {
                r->sprite = doubleBlock;
                r->sortingOrder = 1;
            }
        }
        sq->block.push_back(layer->ref());
        sq->type = SquareTypes::BLOCK;
    };
    switch (rec.block) {
        case SquareTypes::NONE:
            if (renderer != nullptr) renderer->SetEnabled(false);
            sq->type = SquareTypes::NONE;
            return;
        case SquareTypes::EMPTY: break;
        case SquareTypes::BLOCK: addLayer(false); break;
        case SquareTypes::DOUBLEBLOCK:
            addLayer(false);
            addLayer(true);
            break;
        default: return;
    }
    CreateObstacles(col, row, *obj, SquareTypes::NONE);
}

void LevelManager::CreateObstacles(int col, int row, GameObject& squareObj, SquareTypes type) {
    SquareTypes f = levelSquaresFile[static_cast<size_t>(row * maxCols + col)].obstacle;
    auto wants = [&](SquareTypes t) { return type == t || (type == SquareTypes::NONE && f == t); };
    const std::string* tmpl = nullptr;
    SquareTypes kind = SquareTypes::NONE;
    bool ownOrder = false;
    if (wants(SquareTypes::WIREBLOCK)) {
        tmpl = &wireBlockTemplate;
        kind = SquareTypes::WIREBLOCK;
    } else if (wants(SquareTypes::SOLIDBLOCK)) {
        tmpl = &solidBlockTemplate;
        kind = SquareTypes::SOLIDBLOCK;
    } else if (wants(SquareTypes::UNDESTROYABLE)) {
        tmpl = &undestroyableBlockTemplate;
        kind = SquareTypes::UNDESTROYABLE;
        ownOrder = true;
    } else if (wants(SquareTypes::THRIVING)) {
        tmpl = &thrivingBlockTemplate;
        kind = SquareTypes::THRIVING;
    } else {
        return;
    }
    Square* sq = squareObj.GetComponent<Square>();
    GameObject* o = engine::Instantiate(*tmpl, squareObj.transform.position(), &squareObj);
    if (o == nullptr) return;
    o->transform.localPosition = {0, 0, -0.5f};
    if (!ownOrder) {
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 3;
    }
    sq->block.push_back(o->ref());
    sq->type = kind;
    if (kind == SquareTypes::THRIVING) {
        if (Item* it = sq->GetItem()) {
            sq->item.reset();
            engine::Destroy(&it->gameObject());
        }
    }
}

// [SECTION] outline

GameObject& LevelManager::CreateOutline(Square& square) {
    GameObject& o = GameObject::Create("outline", &square.gameObject());
    o.transform.localPosition = {0, 0, 0};
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = outline1;
    r.size = {1.8f, 1.8f};
    r.sortingLayer = engine::SortingLayer::Board;
    r.sortingOrder = 1;
    return o;
}

void LevelManager::GenerateOutline() {
    for (int row = 0; row < maxRows; ++row) SetOutline(0, row, 0);
    for (int col = 0; col < maxCols; ++col) SetOutline(col, maxRows - 1, 90);
    for (int row = maxRows - 1; row >= 0; --row) SetOutline(maxCols - 1, row, 180);
    for (int col = maxCols - 1; col >= 0; --col) SetOutline(col, 0, 270);
    if (maxRows >= 3 && maxCols >= 3) {
        for (int row = 1; row <= maxRows - 2; ++row) {
            for (int col = 1; col <= maxCols - 2; ++col) SetOutline(col, row, 0);
        }
    }
}

void LevelManager::SetOutline(int col, int row, float zRot) {
    Square* sq = GetSquare(col, row, true);
    if (sq == nullptr) return;
    auto present = [&](int c, int r) { return GetSquare(c, r, true)->type != SquareTypes::NONE; };
    auto piece = [&](const std::string& sprite, float x, float y, float rot) {
        GameObject& o = CreateOutline(*sq);
        o.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
        o.transform.localPosition = {x, y, 0};
        o.transform.localRotation = rot;
        return &o;
    };
    bool self = sq->type != SquareTypes::NONE;
    bool L = present(col - 1, row), R = present(col + 1, row), U = present(col, row - 1), D = present(col, row + 1);
    bool UL = present(col - 1, row - 1), UR = present(col + 1, row - 1);
    bool DL = present(col - 1, row + 1), DR = present(col + 1, row + 1);
    bool edge = col == 0 || row == 0 || col == maxCols - 1 || row == maxRows - 1;
    if (self && edge) {
        float x = 0, y = 0;
        if (zRot == 0) x = -0.425f;
        else if (zRot == 90) y = -0.425f;
        else if (zRot == 180) x = 0.425f;
        else y = 0.425f;
        GameObject* o = piece(outline1, x, y, zRot);
        auto corner = [&](float rot, float cx, float cy) {
            o->GetComponent<engine::SpriteRenderer>()->sprite = outline3;
            o->transform.localRotation = rot;
            o->transform.localPosition = {cx, cy, 0};
        };
        if (col == 0 && row == 0) corner(180, -0.015f, 0.015f);
        if (col == maxCols - 1 && row == 0) corner(90, 0.015f, 0.015f);
        if (col == 0 && row == maxRows - 1) corner(-90, -0.015f, -0.015f);
        if (col == maxCols - 1 && row == maxRows - 1) corner(0, 0.015f, -0.015f);
    } else if (self) {
        if (!UL && !U && !L) piece(outline3, -0.015f, 0.015f, 180);
        if (!UR && !U && !R) piece(outline3, 0.015f, 0.015f, 90);
        if (!DL && !D && !L) piece(outline3, -0.015f, -0.015f, 270);
        if (!DR && !D && !R) piece(outline3, 0.015f, -0.015f, 0);
    } else {
        bool inner = false;
        if (L && U) inner = piece(outline2, 0, 0, 0) != nullptr;
        if (R && D) inner = piece(outline2, 0, 0, 180) != nullptr;
        if (R && U) inner = piece(outline2, 0, 0, 270) != nullptr;
        if (L && D) inner = piece(outline2, 0, 0, 90) != nullptr;
        if (inner) return;
        if (U) piece(outline1, 0, 0.395f, 90);
        if (D) piece(outline1, 0, -0.395f, 90);
        if (L) piece(outline1, -0.395f, 0, 0);
        if (R) piece(outline1, 0.395f, 0, 0);
    }
}

void LevelManager::AnimateField(Vec3 pos) {
    float y = target == Target::INGREDIENT ? pos.y + 0.3f : pos.y;
    auto* anim = GameField->GetComponent<engine::Animator>();
    if (anim == nullptr) anim = &GameField->AddComponent<engine::Animator>();
    auto* fieldAnim = GameField->GetComponent<GameFieldAnim>();
    if (fieldAnim == nullptr) fieldAnim = &GameField->AddComponent<GameFieldAnim>();
    engine::AnimClip clip{.name = "appear", .length = 1.0f};
    // Both curves are keyed together; x settles at 0.8 s and holds to the 1 s event.
    clip.position = {{0, {pos.x + 15, y, 0}}, {0.7f, {pos.x - 0.2f, y, 0}}, {0.8f, {pos.x, y, 0}}, {1.0f, {pos.x, y, 0}}};
    clip.events = {{1.0f, "EndAnimGamField"}};
    anim->AddClip(clip);
    engine::Ref<GameFieldAnim> ev = fieldAnim->Self<GameFieldAnim>();
    anim->onEvent = [ev](const std::string& name) {
        if (name == "EndAnimGamField" && ev) ev->EndAnimGamField();
    };
    GameField->transform.localPosition = {pos.x + 15, y, 0};
    anim->Play("appear");
}

void LevelManager::GenerateNewItems(bool falling) {
    for (int col = 0; col < maxCols; ++col) {
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* sq = GetSquare(col, row, false);
            if (sq == nullptr || sq->IsNone() || !sq->CanGoInto() || sq->item) continue;
            if (falling && sq->IsHaveSolidAbove()) continue;
            sq->GenItem(falling);
        }
    }
}

// [SECTION] explosion pool

void LevelManager::CreateExplosionPool() {
    itemExplPool.clear();
    for (int i = 0; i < 20; ++i) {
        GameObject* o = engine::Instantiate("Prefabs/Effects/ItemExpl", {0, 0, -1}, &gameObject());
        if (o != nullptr) itemExplPool.push_back(o->ref());
    }
}

namespace {
engine::Routine ReleaseExplosion(engine::Ref<GameObject> expl) {
    co_await engine::Seconds(1.0f);
    GameObject* o = expl.get();
    if (o == nullptr) co_return;
    if (auto* a = o->GetComponent<engine::Animator>()) {
        a->SetTrigger("stop");
        a->SetInteger("color", 10);
    }
    if (auto* b = o->GetComponent<ParticleBurst>()) b->Hide();
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
}
}  // namespace

GameObject* LevelManager::GetExplFromPool() {
    for (auto& ref : itemExplPool) {
        GameObject* o = ref.get();
        if (o == nullptr) continue;
        auto* r = o->GetComponent<engine::SpriteRenderer>();
        if (r == nullptr || r->enabled()) continue;
        r->SetEnabled(true);
        StartRoutine(ReleaseExplosion(ref));
        return o;
    }
    return nullptr;
}

}  // namespace game
