// Board construction, the outline, the entry slide, refill creation and the explosion pool.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/clip_shape.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/profile/motion_settings.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kFieldScale = 0.68f;
}

Board::Board(engine::Component& host, BoardOwner& owner, const LevelFields& level)
    : host_(host), owner_(owner), level_(level) {}

void Board::StartUpBoard() { CreateExplosionPool(); }

SquareBlocks Board::CellRecord(int col, int row) const {
    const size_t at = static_cast<size_t>(row * maxCols() + col);
    return at < level_.levelSquaresFile.size() ? level_.levelSquaresFile[at] : SquareBlocks{};
}

void Board::ResetBoard() {
    firstSquarePosition = {0, 0};
    squaresArray.assign(static_cast<size_t>(maxRows() * maxCols()), {});
    DragBlocked = false;
}

void Board::GenerateLevel() {
    if (GameField == nullptr) GameField = &GameObject::Create("GameField");
    // The entry position puts cell (0, 0) up and left of the screen centre; at this scale a
    // 9 x 9 board is centred and fits a portrait screen with room for the HUD.
    GameField->transform.localScale = {kFieldScale, kFieldScale, 1};
    Vec3 pos(-static_cast<float>(maxCols()) / 2.75f, static_cast<float>(maxRows()) / 2.75f, -10);
    squaresArray.assign(static_cast<size_t>(maxCols() * maxRows()), {});
    for (int row = 0; row < maxRows(); ++row) {
        for (int col = 0; col < maxCols(); ++col) CreateSquare(col, row, (col + row + maxCols()) % 2 == 0);
    }
    ShapeClip();
    AnimateField(pos);
}

void Board::ShapeClip() {
    // Pieces fall in from above and pass over holes: they show only over the board's own cells,
    // so a new piece appears as it enters its column's first cell. One box per run of cells.
    auto* clip = GameField->GetComponent<engine::ClipShape>();
    if (clip == nullptr) clip = &GameField->AddComponent<engine::ClipShape>();
    clip->boxes.clear();
    for (int row = 0; row < maxRows(); ++row) {
        for (int col = 0; col < maxCols();) {
            auto present = [&](int c) {
                const Square* sq = GetSquare(c, row, false);
                return sq != nullptr && sq->type != SquareTypes::NONE;
            };
            if (!present(col)) {
                ++col;
                continue;
            }
            int end = col;
            while (end + 1 < maxCols() && present(end + 1)) ++end;
            const float left = firstSquarePosition.x + squareWidth * (static_cast<float>(col) - 0.5f);
            const float right = firstSquarePosition.x + squareWidth * (static_cast<float>(end) + 0.5f);
            clip->boxes.push_back({{(left + right) / 2, firstSquarePosition.y - squareHeight * static_cast<float>(row)},
                                   {right - left, squareHeight}});
            col = end + 1;
        }
    }
}

void Board::CreateSquare(int col, int row, bool chessColor) {
    Vec3 p(firstSquarePosition.x + squareWidth * static_cast<float>(col),
           firstSquarePosition.y - squareHeight * static_cast<float>(row), 0);
    GameObject* obj = engine::Instantiate(squareTemplate, p, GameField);
    if (obj == nullptr) return;
    auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
    if (chessColor && renderer != nullptr) renderer->sprite = squareSprite1;
    obj->transform.localPosition = p;
    Square* sq = obj->GetComponent<Square>();
    squaresArray[static_cast<size_t>(row * maxCols() + col)] = sq->Self<Square>();
    sq->board = this;
    sq->row = row;
    sq->col = col;
    sq->type = SquareTypes::EMPTY;
    const SquareBlocks rec = CellRecord(col, row);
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

void Board::CreateObstacles(int col, int row, GameObject& squareObj, SquareTypes type) {
    SquareTypes f = CellRecord(col, row).obstacle;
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

namespace {

// The rim's bands, outermost first: how far each reaches out from the cells (board units) and
// its colour. Each band is the cells grown by its reach with rounded corners, drawn under the
// cells, so the rim is one piece around any shape and every outer corner is an arc.
struct RimBand {
    float reach;
    engine::Color color;
};
constexpr RimBand kRimBands[] = {
    {0.21f, engine::Color::Rgb(0x4a, 0x28, 0x0c)},  {0.18f, engine::Color::Rgb(0x8e, 0x54, 0x24)},
    {0.14f, engine::Color::Rgb(0xb9, 0x76, 0x36)},  {0.09f, engine::Color::Rgb(0xe2, 0xa8, 0x64)},
    {0.065f, engine::Color::Rgb(0xb9, 0x76, 0x36)}, {0.03f, engine::Color::Rgb(0x6b, 0x3a, 0x14)},
    {0, engine::Color::Rgb(0xdc, 0xe3, 0xc2)},  // the floor that shows between the cells
};
// Where the rim turns into a hole (an inner corner) each band's edge is an arc of radius
// reach x this: proportional, so the bands keep their widths round the turn.
constexpr float kInnerRoundness = 1.0f;
// Under the cells (sorting order -10), one order per band.
constexpr int kRimFirstOrder = -18;

}  // namespace

void Board::GenerateOutline() {
    if (GameField == nullptr) return;
    GameObject& rim = GameObject::Create("Rim", GameField);
    rim.transform.localPosition = {0, 0, 0};
    auto present = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= maxCols() || r >= maxRows()) return false;
        const Square* sq = GetSquare(c, r, false);
        return sq != nullptr && sq->type != SquareTypes::NONE;
    };
    auto centre = [&](int c, int r) {
        return engine::Vec2{firstSquarePosition.x + squareWidth * static_cast<float>(c),
                            firstSquarePosition.y - squareHeight * static_cast<float>(r)};
    };
    auto part = [&](const std::string& sprite, engine::Vec2 at, engine::Vec2 size, float rot, int band) {
        GameObject& o = GameObject::Create("outline", &rim);
        o.transform.localPosition = {at.x, at.y, 0};
        o.transform.localRotation = rot;
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.size = size;
        r.color = kRimBands[band].color;
        r.sortingLayer = engine::SortingLayer::Board;
        r.sortingOrder = kRimFirstOrder + band;
        return &r;
    };
    for (int band = 0; band < static_cast<int>(std::size(kRimBands)); ++band) {
        const float d = kRimBands[band].reach;
        // Straight runs of cells, each grown by the band's reach with corners of that radius.
        for (int row = 0; row < maxRows(); ++row) {
            for (int col = 0; col < maxCols();) {
                if (!present(col, row)) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end + 1 < maxCols() && present(end + 1, row)) ++end;
                const engine::Vec2 a = centre(col, row), b = centre(end, row);
                engine::SpriteRenderer* r = part("", (a + b) * 0.5f,
                                                 {b.x - a.x + squareWidth + 2 * d, squareHeight + 2 * d}, 0, band);
                r->cornerRadius = d;
                col = end + 1;
            }
        }
        // Inner corners: where a hole has cells on two sides of one of its corners, the bands
        // meet at a right angle; a fillet rounds each one off.
        if (d <= 0) continue;  // the floor stays inside the cells
        const float size = kInnerRoundness * d;
        for (int row = 0; row < maxRows(); ++row) {
            for (int col = 0; col < maxCols(); ++col) {
                if (present(col, row)) continue;
                struct Corner {
                    int dx, dy;  // towards the corner (dy down the rows)
                    float rot;
                };
                for (const Corner k : {Corner{1, 1, 0}, Corner{1, -1, 90}, Corner{-1, -1, 180}, Corner{-1, 1, 270}}) {
                    if (!present(col + k.dx, row) || !present(col, row + k.dy)) continue;
                    const engine::Vec2 c = centre(col, row);
                    const float sx = static_cast<float>(k.dx), sy = -static_cast<float>(k.dy);  // world y is up
                    const engine::Vec2 corner{c.x + sx * squareWidth / 2, c.y + sy * squareHeight / 2};
                    const float inset = d + size / 2;
                    part(rimFillet, {corner.x - sx * inset, corner.y - sy * inset}, {size, size}, k.rot, band);
                }
            }
        }
    }
}

void Board::AnimateField(Vec3 pos) {
    float y = level_.target == Target::INGREDIENT ? pos.y + 0.3f : pos.y;
    auto* anim = GameField->GetComponent<engine::Animator>();
    if (anim == nullptr) anim = &GameField->AddComponent<engine::Animator>();
    auto* fieldAnim = GameField->GetComponent<GameFieldAnim>();
    if (fieldAnim == nullptr) fieldAnim = &GameField->AddComponent<GameFieldAnim>();
    engine::AnimClip clip{.name = "appear", .length = 1.0f};
    // Both curves are keyed together; x settles at 0.8 s and holds to the 1 s event. With
    // reduced motion the board is in place from the start; play still begins at 1 s.
    const float from = ReducedMotion() ? pos.x : pos.x + 15;
    const float overshoot = ReducedMotion() ? pos.x : pos.x - 0.2f;
    clip.position = {{0, {from, y, 0}}, {0.7f, {overshoot, y, 0}}, {0.8f, {pos.x, y, 0}}, {1.0f, {pos.x, y, 0}}};
    clip.events = {{1.0f, "EndAnimGamField"}};
    anim->AddClip(clip);
    fieldAnim->board = this;
    engine::Ref<GameFieldAnim> ev = fieldAnim->Self<GameFieldAnim>();
    anim->onEvent = [ev](const std::string& name) {
        if (name == "EndAnimGamField" && ev) ev->EndAnimGamField();
    };
    GameField->transform.localPosition = {from, y, 0};
    anim->Play("appear");
}

// [SECTION] explosion pool

void Board::CreateExplosionPool() {
    itemExplPool.clear();
    for (int i = 0; i < 20; ++i) {
        GameObject* o = engine::Instantiate("Prefabs/Effects/ItemExpl", {0, 0, -1}, &host_.gameObject());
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

GameObject* Board::GetExplFromPool() {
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
