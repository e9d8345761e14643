// The board's three searches over flat snapshots (the hint, the run scan and the combine build)
// against their literal walks, on thousands of seeded boards per layout: holes, cages, blocks,
// empty cells, colour bombs, ingredients, striped and package pieces, pieces being destroyed,
// the falling-only scan, and two to six colours. Everything each search leaves behind is
// compared, not only what it returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/random.h"
#include "game/board/ai.h"
#include "game/board/item.h"
#include "game/board/search/combine_manager.h"
#include "game/board/search/run_scan.h"
#include "game/board/square.h"
#include "game/playtest/scenario_runner.h"
#include "tests/support/game_fixture.h"

namespace {

using game::FindSeparating;
using game::Item;
using game::ItemsTypes;

struct Layout {
    const char* name;
    const char* level;
};
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {
    {"plain9",
     "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"
     "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
     "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
     "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"},
    {"mixed9",
     "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"
     "10 10 13 10 00 10 10 10 10\n10 14 10 10 10 10 13 10 10\n00 10 10 13 10 10 10 10 00\n"
     "10 10 10 10 16 10 10 13 10\n13 10 20 10 10 10 10 10 10\n10 10 10 00 00 10 14 10 10\n"
     "10 13 10 10 10 10 10 10 13\n10 10 10 10 13 10 10 20 10\n10 10 14 10 10 13 10 10 10\n"},
    {"caged7",
     "MODE 0\nSIZE 7/7\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
     "10 10 13 10 10 10 10\n10 10 10 10 13 10 10\n10 14 10 10 10 10 10\n10 10 10 13 10 10 10\n"
     "13 10 10 10 10 10 00\n10 10 10 10 16 10 10\n10 10 10 13 10 10 10\n"},
    {"narrow5x7",
     "MODE 0\nSIZE 5/7\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
     "10 10 10 10 10\n10 00 10 13 10\n10 10 10 10 10\n13 10 10 10 00\n10 10 13 10 10\n"
     "10 10 10 10 10\n00 10 10 10 13\n"},
};

constexpr int kBoardsPerLayout = 1500;

// What a hint search leaves: its answer, the hinted piece, the direction and the move list.
using HintState = std::tuple<bool, Item*, engine::Vec3, std::vector<Item*>>;
// What a run scan leaves: the runs and the pieces looked at (sorted).
using RunState = std::tuple<std::vector<std::vector<Item*>>, std::vector<const Item*>>;
// One combine as the build leaves it.
using CombineFields = std::tuple<std::vector<Item*>, int, int, ItemsTypes, engine::Vec2, engine::Vec2, Item*>;
// What a combine build leaves: the groups, every piece's nextType, the combines, the runs
// before merging, and the next random draw (so both made the same draws).
using BuildState = std::tuple<std::vector<std::vector<Item*>>, std::vector<ItemsTypes>, std::vector<CombineFields>,
                              std::vector<CombineFields>, uint64_t>;

class BoardSearchEquivalenceTest : public GameTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetLevelText(1, GetParam().level);
        PlayLevel(1);
        for (const auto& ref : lm().squaresArray) {
            if (game::Square* s = ref.get(); s != nullptr && s->GetItem() != nullptr)
                cells_.push_back({s, s->GetItem()});
        }
    }
    void TearDown() override {
        for (Cell& c : cells_) Place(c, true);
        GameTest::TearDown();
    }

    // A cell that can hold a piece and the piece it was dealt at the start; pieces are
    // recoloured and lifted out in place, so thousands of boards make no new objects.
    struct Cell {
        game::Square* square;
        Item* piece;
    };
    std::vector<Cell> cells_;

    static void Place(Cell& c, bool present) {
        if (present) {
            c.square->item = c.piece->Self<Item>();
            c.piece->square = c.square;
        } else {
            c.square->item.reset();
            c.piece->square = nullptr;
        }
    }

    // A random board of `colours` colours; with `sparse` most cells are empty, so that boards
    // without any move come up too.
    void DealBoard(int colours, bool sparse) {
        for (Cell& c : cells_) {
            int roll = engine::Random::Range(0, 100);
            Place(c, roll >= (sparse ? 60 : 4));
            Item& i = *c.piece;
            int colour = engine::Random::Range(0, colours);
            roll = engine::Random::Range(0, 100);
            i.currentType = roll < 3    ? ItemsTypes::BOMB
                            : roll < 6  ? ItemsTypes::INGREDIENT
                            : roll < 10 ? ItemsTypes::HORIZONTAL_STRIPPED
                            : roll < 13 ? ItemsTypes::VERTICAL_STRIPPED
                            : roll < 16 ? ItemsTypes::PACKAGE
                                        : ItemsTypes::NONE;
            i.SetColor(i.currentType == ItemsTypes::BOMB ? game::kBombColor
                       : i.currentType == ItemsTypes::INGREDIENT
                           ? game::kIngredientColorBase + engine::Random::Range(1, 3)
                           : colour);
            i.destroying = engine::Random::Range(0, 100) < 3;
            i.justCreatedItem = engine::Random::Range(0, 2) == 0;
            i.moveDirection = engine::Random::Range(0, 2) == 0 ? engine::Vec2{1, 0} : engine::Vec2{0, -1};
            i.nextType = ItemsTypes::NONE;
        }
        lm().board.onlyFalling = engine::Random::Range(0, 8) == 0;
        auto anyPiece = [&]() -> engine::Ref<Item> {
            Cell& c = cells_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells_.size())))];
            return engine::Random::Range(0, 3) == 0 ? engine::Ref<Item>() : c.piece->Self<Item>();
        };
        lm().board.lastDraggedItem = anyPiece();
        lm().board.lastSwitchedItem = anyPiece();
    }

    HintState Hint(bool (game::AI::*search)()) {
        game::AI& ai = *game::AI::THIS;
        // Left-over values from an earlier search, to see what each search leaves alone.
        ai.tipItem = cells_.front().piece;
        ai.vDirection = {5, 5, 5};
        ai.nextMoveItems = {cells_.back().piece};
        bool found = (ai.*search)();
        return {found, ai.tipItem, ai.vDirection, ai.nextMoveItems};
    }

    template <typename Scan>
    RunState Runs(Scan scan) {
        scan();
        std::vector<const Item*> counted(lm().board.countedSquares.begin(), lm().board.countedSquares.end());
        std::sort(counted.begin(), counted.end());
        return {lm().board.newCombines, counted};
    }

    template <typename Build>
    BuildState Combines(Build build, uint64_t seed) {
        for (Cell& c : cells_) c.piece->nextType = ItemsTypes::NONE;
        engine::Random::Seed(seed);
        std::vector<std::vector<Item*>> groups = build();
        std::vector<ItemsTypes> kinds;
        for (Cell& c : cells_) kinds.push_back(c.piece->nextType);
        auto fields = [](const std::vector<game::Combine*>& list) {
            std::vector<CombineFields> out;
            for (const game::Combine* c : list) {
                out.emplace_back(c->items, c->hCount, c->vCount, c->nextType, c->latestItemPositionH,
                                 c->latestItemPositionV, c->addingItem);
            }
            return out;
        };
        game::CombineManager& m = lm().combineManager;
        return {groups, kinds, fields(m.combines), fields(m.tempCombines), engine::Random::NextBits()};
    }
};

TEST_P(BoardSearchEquivalenceTest, FlatSearchesLeaveWhatTheLiteralWalksLeave) {
    game::CombineManager& builder = lm().combineManager;
    int withMove = 0, withoutMove = 0, withRuns = 0, withMergedShape = 0;
    const FindSeparating separations[] = {FindSeparating::NONE, FindSeparating::HORIZONTAL, FindSeparating::VERTICAL};
    for (int board = 0; board < kBoardsPerLayout; ++board) {
        const uint64_t seed = 1000003ull * static_cast<uint64_t>(board) + 17;
        engine::Random::Seed(seed);
        DealBoard(2 + board % 5, board % 7 == 0);
        // Streamed only on a failure.
        auto where = [&] { return "board " + std::to_string(board) + "\n" + game::ScenarioReport(); };

        HintState hint = Hint(&game::AI::FindMove);
        ASSERT_EQ(hint, Hint(&game::AI::FindMoveInSearchOrder)) << where();
        (std::get<0>(hint) ? withMove : withoutMove)++;

        // The cascade's scan, and one other direction and length.
        const std::pair<FindSeparating, int> scans[] = {{FindSeparating::NONE, 3},
                                                        {separations[board % 3], 2 + board / 3 % 3}};
        for (const auto& scan : scans) {
            const FindSeparating separating = scan.first;
            const int matches = scan.second;
            std::vector<std::vector<Item*>> returned;
            RunState fast = Runs([&] { returned = lm().GetMatches(separating, matches); });
            ASSERT_EQ(returned, std::get<0>(fast)) << where();
            ASSERT_EQ(fast, Runs([&] { game::ScanRunsInSearchOrder(lm().board, separating, matches); }))
                << "separating " << static_cast<int>(separating) << ", matches " << matches << ", " << where();
        }
        if (!std::get<0>(Runs([&] { lm().GetMatches(); })).empty()) ++withRuns;

        BuildState build = Combines([&] { return builder.GetCombine(); }, seed);
        ASSERT_EQ(build, Combines([&] { return builder.GetCombineInSearchOrder(); }, seed)) << where();
        for (const game::Combine* c : builder.combines) withMergedShape += c->hCount >= 3 && c->vCount >= 3;
    }
    // The boards reach every branch being compared.
    EXPECT_GT(withMove, kBoardsPerLayout / 2);
    EXPECT_GT(withoutMove, 10);
    EXPECT_GT(withRuns, kBoardsPerLayout / 4);
    EXPECT_GT(withMergedShape, 10);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardSearchEquivalenceTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
