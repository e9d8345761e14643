#include "game/core/board_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "game/core/level_manager.h"

namespace game {

namespace {

// The free band of the level screen, canvas pixels from the top: under the goal panel and
// score bar, over the boost row, with a margin at the sides.
constexpr float kBandTop = 332;
constexpr float kBandBottom = 1142;
constexpr float kBandWidth = 684;
// The wooden rim adds a little around the cells, in cells.
constexpr float kRimCells = 0.35f;
// A small board fills the width but its pieces stop growing at a comfortable size.
constexpr float kMaxCellPixels = 118;

}  // namespace

BoardFit FitBoard(int cols, int rows, engine::Vec2 fieldPosition, float fieldScale, float pitch, float cameraSize) {
    BoardFit fit;
    if (cols <= 0 || rows <= 0 || fieldScale <= 0 || pitch <= 0 || cameraSize <= 0) return fit;
    const float pixelsPerUnit = static_cast<float>(engine::kCanvasHeight) / (2 * cameraSize);
    const float fieldPitch = pitch * fieldScale;
    const float cellPixels = std::min({kBandWidth / (static_cast<float>(cols) + kRimCells),
                                       (kBandBottom - kBandTop) / (static_cast<float>(rows) + kRimCells),
                                       kMaxCellPixels});
    fit.scale = cellPixels / pixelsPerUnit / fieldPitch;
    const engine::Vec2 centre = {fieldPosition.x + fieldPitch * static_cast<float>(cols - 1) / 2,
                                 fieldPosition.y - fieldPitch * static_cast<float>(rows - 1) / 2};
    const float bandCentre = (kBandTop + kBandBottom) / 2;
    const engine::Vec2 target = {0, (static_cast<float>(engine::kCanvasHeight) / 2 - bandCentre) / pixelsPerUnit};
    fit.offset = {target.x - fit.scale * centre.x, target.y - fit.scale * centre.y};
    return fit;
}

void ApplyBoardFit(LevelManager& lm) {
    engine::GameObject* field = lm.GameField;
    if (field == nullptr) return;
    engine::Transform* frame = field->transform.parent();
    if (frame == nullptr) {
        frame = &engine::GameObject::Create("BoardFrame").transform;
        field->transform.SetParent(frame, false);
    }
    // The field's target position, as the board builds it (the ingredient lift is kept on top).
    const engine::Vec2 position = {-static_cast<float>(lm.maxCols) / 2.75f, static_cast<float>(lm.maxRows) / 2.75f};
    const BoardFit fit = FitBoard(lm.maxCols, lm.maxRows, position, field->transform.localScale.x, lm.squareWidth,
                                  LevelManager::kLevelCameraSize);
    frame->localPosition = {fit.offset.x, fit.offset.y, 0};
    frame->localScale = {fit.scale, fit.scale, 1};
}

}  // namespace game
