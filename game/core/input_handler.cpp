// The player's touches on the board, the developer keys and the debug dump of the pieces.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/boost_animation.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/profile/developer_keys.h"

namespace game {

namespace {

// Without a main camera this returns a default point, which can't be told from a real position.
// ItemUnderPointer therefore tests the camera before it asks.
engine::Vec3 PointerWorld() {
    engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vec3();
}

// A tap boost's effect over the piece; the effect applies the boost when its animation ends.
void StartBoostEffect(const char* effect, Item& piece) {
    engine::GameObject* o = engine::Instantiate(effect, piece.transform().position());
    if (o == nullptr) return;
    o->transform.SetRotation(piece.transform().rotation());
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 4;
    // The effect is given the cell, not the piece, so the burst takes its colour from whatever
    // piece the cell holds when ShowEffect runs.
    if (auto* a = o->GetComponent<BoostAnimation>()) a->square = piece.square;
}

}  // namespace

// Gives null when there is no camera, when no collider lies under the pointer, or when the
// collider's object carries no Item. Callers must test for it.
Item* LevelManager::ItemUnderPointer() const {
    if (engine::Camera::main() == nullptr) return nullptr;
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(PointerWorld().xy());
    return hit != nullptr ? hit->gameObject().GetComponent<Item>() : nullptr;
}

// HandleInput calls this before its Playing check, so these keys are read in every game state. F2
// and F3 share one path: F3 reads back what F2 last wrote.
void LevelManager::HandleDeveloperKeys() {
    if (engine::Input::GetKeyDown("Space")) board.PlayReshuffle();
    if (engine::Input::GetKeyDown("W")) board.PlayWinNow();
    if (engine::Input::GetKeyDown("L")) board.PlaySetLimit(1);
    if (engine::Input::GetKeyDown("F2")) WriteDebugBoard(DebugBoardPath());
    if (engine::Input::GetKeyDown("F3")) ReadDebugBoard(DebugBoardPath());
}

void LevelManager::HandleInput() {
    if (DeveloperKeys::On()) HandleDeveloperKeys();
    // The back key is the flow's, handled just before this.
    if (gameStatus() != GameState::Playing) return;

    if (engine::Input::GetMouseButtonDown(0)) {
        // Raised on every press while Playing, even one that hits no piece. The handlers may
        // change the game's state, which is why gameStatus is tested again below.
        Raise(OnStartPlay);
        Item* item = ItemUnderPointer();
        if (item == nullptr || DragBlocked || gameStatus() != GameState::Playing) return;
        // ActivatedBoost falls back to emptyBoostIcon and can still be null, so that case is read
        // as None.
        const BoostType armed = ActivatedBoost() != nullptr ? ActivatedBoost()->type : BoostType::None;
        // The rules take the tap boost now and time it to the end of its effect.
        if (armed == BoostType::Bomb && item->square != nullptr &&
            board.PlayBomb(item->square->col, item->square->row)) {
            // Reached only when PlayBomb has accepted the cell. If it refuses, the boost stays
            // armed and unspent, and the press goes on below as the possible start of a drag.
            board.BoardPlaySound("boostBomb");
            StartBoostEffect("Prefabs/Effects/bomb", *item);
            // While the game is Playing, passing null spends one boost and unlocks the other
            // buttons, so it must follow an accepted tap. Returning right after keeps the same
            // press from starting a drag.
            SetActivatedBoost(nullptr);
            return;
        }
        if (armed == BoostType::Random_color && item->square != nullptr &&
            board.PlayRandomColor(item->square->col, item->square->row)) {
            board.BoardPlaySound("boostColorReplace");
            StartBoostEffect("Prefabs/Effects/random_color_item", *item);
            SetActivatedBoost(nullptr);
            return;
        }
        // A piece under a wire block can't be dragged. The test comes after the boosts, so a Bomb
        // or Random_color can still be tried on such a cell.
        if (item->square != nullptr && item->square->type == SquareTypes::WIREBLOCK) return;
        item->dragThis = true;
        // The drag starts from the press point in world units, with deltaPos cleared so that no
        // movement from an earlier drag carries over.
        item->mousePos = PointerWorld();
        item->deltaPos = {};
    } else if (engine::Input::GetMouseButtonUp(0)) {
        if (Item* item = ItemUnderPointer()) {
            item->dragThis = false;
            item->switchDirection = {};
        }
    }
}

// [SECTION] debug dump

std::string LevelManager::DebugBoardPath() const {
    return engine::Engine::Get().platform().PrefPath() + "debug_board.txt";
}

// Writes the piece rows between a PIECES and an END line, which ReadDebugBoard skips. Binary mode
// keeps the line ends the same on every platform.
bool LevelManager::WriteDebugBoard(const std::string& path) const {
    const std::string text = "PIECES\n" + PieceRows(board) + "END\n";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        engine::Log::Error("{}: cannot write the board dump", path);
        return false;
    }
    // A count below the text's size is a short write; it is logged and returned as a failure.
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    std::fclose(file);
    if (ok) engine::Log::Info("Board written to {}", path);
    else engine::Log::Error("{}: the board dump was cut short", path);
    return ok;
}

// Accepts exactly maxRows rows of maxCols tokens parted by blanks, the first being row 0. It works
// in two passes, first collecting and checking, then writing to the board. The first bad row ends
// it with a logged reason and false.
bool LevelManager::ReadDebugBoard(const std::string& path) {
    const engine::LoadedFile file = engine::Resources::ReadFile(path);
    if (!file.bytes) {
        if (file.missing) engine::Log::Error("{}: no board dump to read (F2 writes one)", path);
        else engine::Log::Error("{}: the board dump {}", path, file.problem);
        return false;
    }
    const std::string& text = *file.bytes;
    // Every row is checked before the board is touched, so a bad dump changes nothing.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    // Blank, framing and comment lines are counted too, so the number in an error matches what a
    // text editor shows.
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty() || tokens[0] == "PIECES" || tokens[0] == "END") continue;
        // "#" is also the token of a cell that holds no piece, which F2 writes at a row's start
        // on a board with holes: a line is a comment only when it is not a row of the board.
        const bool row = static_cast<int>(tokens.size()) == maxCols &&
                         std::all_of(tokens.begin(), tokens.end(), IsPieceToken);
        // On a board with 5 columns, "# old board" has three words and is skipped, while a line of
        // five "#" is kept as a row of cells without pieces.
        if (tokens[0][0] == '#' && !row) continue;
        if (static_cast<int>(tokens.size()) != maxCols) {
            engine::Log::Error("{}:{}: {} pieces in the row, the board has {} columns", path, lineNo, tokens.size(),
                               maxCols);
            return false;
        }
        // The tokens are tested again one by one so that the message can name the one at fault.
        for (const std::string& t : tokens) {
            if (!IsPieceToken(t)) {
                engine::Log::Error("{}:{}: '{}' is not a piece", path, lineNo, t);
                return false;
            }
        }
        rows.push_back(std::move(tokens));
    }
    // Together with the column check this guarantees that the indexing below stays in range: 8
    // rows for a board of 9 are refused rather than read past the end.
    if (static_cast<int>(rows.size()) != maxRows) {
        engine::Log::Error("{}: {} rows of pieces, the board has {}", path, rows.size(), maxRows);
        return false;
    }
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col)
            SetPieceFromToken(board, col, row, rows[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    }
    // The display is updated once, after every cell is set, so no half-read board is shown.
    board.ShowRulesBoard();
    engine::Log::Info("Board read from {}", path);
    return true;
}

}  // namespace game
