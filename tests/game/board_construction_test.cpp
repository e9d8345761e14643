// Board construction, grid queries and cell predicates on the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "tests/support/board_view.h"
#include "tests/support/game_fixture.h"

using game::SquareTypes;

namespace {

// Each test writes the text of level 1, plays it until the board stands, and then inspects the
// scene itself: cell transforms and sprites, the rim's parts, the collected draw list or the grid
// queries. Cells are addressed as (column, row) with row 0 at the top. They are 1.2 units apart,
// and y falls as the row number grows.
class BoardConstructionTest : public GameTest {
protected:
    void Play(const std::string& grid, const std::string& size = "9/9", int colors = 5) {
        SetLevelText(1, "MODE 0\nSIZE " + size + "\nLIMIT 0/20\nCOLOR LIMIT " + std::to_string(colors) +
                            "\nSTARS 100/200/300\n" + grid);
        PlayLevel(1);
    }
    // Uses the unsafe lookup and dereferences it, so the column and row must lie inside the grid.
    game::Square& Sq(int col, int row) { return *lm().GetSquare(col, row, false); }
    std::string Sprite(int col, int row) { return Sq(col, row).GetComponent<engine::SpriteRenderer>()->sprite; }
};

// Every row ends with a line break, so grids can be joined with hand-written rows before or after
// them.
std::string FullGrid(int cols, int rows, const std::string& token = "10") {
    std::string g;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) g += token + (c + 1 < cols ? " " : "\n");
    }
    return g;
}

TEST_F(BoardConstructionTest, NineByNinePositionsChequerAndEntrySlide) {
    Play(FullGrid(9, 9));
    // Half the field's offset scales with the board: 9 / 2.75 is about 3.27, to the left in x and
    // up in y.
    EXPECT_NEAR(lm().GameField->transform.localPosition.x, -9 / 2.75f, 1e-4);
    EXPECT_NEAR(lm().GameField->transform.localPosition.y, 9 / 2.75f, 1e-4);
    engine::Vec3 p = Sq(8, 8).transform().localPosition;
    // Eight steps of 1.2 from the first cell, which sits at the field's origin.
    EXPECT_NEAR(p.x, 9.6f, 1e-4);
    EXPECT_NEAR(p.y, -9.6f, 1e-4);
    // Odd width: (0, 0) keeps the default sprite, (1, 0) takes the alternate one.
    EXPECT_EQ(Sprite(0, 0), "Sprites/cells/cell_light");
    EXPECT_EQ(Sprite(1, 0), lm().squareSprite1);
    EXPECT_EQ(RunInView(lm().board), "") << "the first board has no ready-made run";
    EXPECT_EQ(ViewAgainstRules(lm().board), "");
    for (game::Item* i : lm().GetItems()) {
        ASSERT_NE(i, nullptr);
        // The link must hold both ways, from piece to cell and back to the same piece.
        EXPECT_EQ(i->square->GetItem(), i);
        EXPECT_NEAR(i->transform().localPosition.z, -0.2f, 1e-5) << "pieces stand 0.2 in front of their cell";
    }
}

TEST_F(BoardConstructionTest, EntrySlideEasesIntoItsOvershootAndSettles) {
    SetLevelText(1, "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n" + FullGrid(9, 9));
    // The level is only started here, because the slide has to be recorded frame by frame before
    // the state becomes Playing.
    StartLevel(1);
    ASSERT_TRUE(RunUntilState(game::GameState::WaitForPopup, 5));
    const float target = -9 / 2.75f;
    std::vector<float> xs;  // the field's x each frame of the slide
    // The cap of 200 frames ends the loop if Playing is never reached.
    while (lm().gameStatus() != game::GameState::Playing && xs.size() < 200) {
        engine::Engine::Get().RunFrame();
        xs.push_back(lm().GameField->transform.localPosition.x);
    }
    // The checks below read as far as xs[start + 41], so a short recording stops the test here.
    ASSERT_GE(xs.size(), 60u);
    size_t start = 0;  // the first frame that moved
    while (start + 1 < xs.size() && xs[start + 1] == xs[start]) ++start;
    auto step = [&](size_t frame) { return std::abs(xs[frame + 1] - xs[frame]); };
    // The mean is about 0.36 units a frame, so the slow ends of the slide must stay under about
    // 0.11. With 42 frames in all, start + 20 is near the middle and start + 40 near the end.
    const float mean = 15.2f / 42;  // 15.2 units in 0.7 s of 1/60 s frames
    EXPECT_LT(step(start), mean * 0.3f) << "it leaves from rest";
    EXPECT_GT(step(start + 20), mean) << "it is fastest in the middle";
    EXPECT_LT(step(start + 40), mean * 0.3f) << "it arrives at the overshoot slowly";
    // The field passes its target towards smaller x, so the minimum is the overshoot: about -3.47
    // for a target of -3.27.
    const float lowest = *std::min_element(xs.begin(), xs.end());
    EXPECT_NEAR(lowest, target - 0.2f, 0.01f) << "it overshoots by 0.2";
    EXPECT_NEAR(xs.back(), target, 1e-4) << "and settles";
}

TEST_F(BoardConstructionTest, PiecesAreDrawnOnlyInsideTheBoardsCells) {
    // A hole in the top row and one in the middle: a new piece falling into column 1 passes
    // over the hole at (1, 0), and nothing shows there.
    Play("10 00 10\n10 10 10\n10 00 10\n", "3/3", 4);
    RunSeconds(0.5);
    const engine::DrawList& list = engine::Engine::Get().CollectDrawList();
    // Asserted because the first clip region is read next, and the commands below refer to it by
    // index 0.
    ASSERT_EQ(list.clips.size(), 1u) << "one shape: the board's";
    const engine::ClipRegion& region = list.clips[0];
    // The region is the seven cells, in canvas pixels, without overlaps.
    engine::Camera* cam = engine::Camera::main();
    // Half a cell is 0.6 units before scaling. The two projected corners are sorted by min and max
    // because the y axis may turn over on the way to the screen.
    auto cellBox = [&](int col, int row) {
        engine::Transform& t = Sq(col, row).transform();
        const float half = 0.6f * t.lossyScale().x;
        engine::Vec3 c = t.position();
        engine::Vec2 a = cam->WorldToScreenPoint({c.x - half, c.y - half, 0});
        engine::Vec2 b = cam->WorldToScreenPoint({c.x + half, c.y + half, 0});
        return engine::ClipRect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    };
    // Counts the rectangles that contain the point. An expected count of exactly 1 therefore
    // proves both that the cell is covered and that no two rectangles overlap there.
    auto covered = [&](engine::Vec2 p) {
        int n = 0;
        for (const engine::ClipRect& r : region.rects)
            n += p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y;
        return n;
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(::testing::Message() << col << "," << row);
            engine::ClipRect cell = cellBox(col, row);
            const bool hole = Sq(col, row).type == SquareTypes::NONE;
            // The centre and two opposite corners are sampled. The corners are moved 2 pixels
            // inwards because the comparisons are strict and a point on an edge would count as
            // outside.
            for (engine::Vec2 p :
                 {(cell.min + cell.max) * 0.5f, cell.min + engine::Vec2{2, 2}, cell.max - engine::Vec2{2, 2}}) {
                EXPECT_EQ(covered(p), hole ? 0 : 1);
            }
        }
    }
    // Canvas y grows downwards, so subtracting 5 from the box's top gives a point above the board.
    engine::ClipRect top = cellBox(0, 0);
    EXPECT_EQ(covered({top.min.x + 5, top.min.y - 5}), 0) << "nothing above the board";
    // Every piece is clipped to it; the cells, the rim and the HUD are not.
    int pieces = 0, unclipped = 0;
    for (const engine::DrawCommand& c : list.commands) {
        // rfind from position 0 is a prefix test: only sprites whose path starts with this folder
        // are pieces.
        const bool piece = c.sprite.rfind("Sprites/pieces/", 0) == 0;
        pieces += piece && c.clip == 0;
        // Counts the other commands that do carry a clip, since -1 means none; hence the expected
        // zero.
        unclipped += !piece && c.clip != -1;
    }
    // Nine cells less two holes, one drawn piece in each.
    EXPECT_EQ(pieces, 7);
    EXPECT_EQ(unclipped, 0);
}

// The counterpart of the nine-wide board: with an even width the two sprites trade places, so (0,
// 0) takes the alternate one.
TEST_F(BoardConstructionTest, EvenWidthStartsWithAlternateSprite) {
    Play(FullGrid(8, 8), "8/8");
    EXPECT_EQ(Sprite(0, 0), lm().squareSprite1);
    EXPECT_EQ(Sprite(1, 0), "Sprites/cells/cell_light");
}

TEST_F(BoardConstructionTest, CellKindsLayersAndPredicates) {
    // Row 0: hole with an obstacle digit, block, double block, block + solid, cage, solid,
    // stone, bramble, block + cage.
    Play("04 20 50 24 13 14 16 17 23\n" + FullGrid(9, 8));
    struct Case {
        int col;
        SquareTypes type;
        size_t layers;
        bool into, out, destroyable, solidAbove;
    };
    // Both digits of a token can add a layer, and the second decides the type when it names an
    // obstacle: 24 is a solid with two layers and 23 a cage with two. In a hole the digit is
    // dropped, so 04 has no layers. A cage lets pieces in but not out, and a solid does the
    // reverse.
    const Case cases[] = {
        {0, SquareTypes::NONE, 0, false, true, false, false},
        {1, SquareTypes::BLOCK, 1, true, true, false, false},
        {2, SquareTypes::BLOCK, 2, true, true, false, false},
        {3, SquareTypes::SOLIDBLOCK, 2, false, true, true, true},
        {4, SquareTypes::WIREBLOCK, 1, true, false, false, false},
        {5, SquareTypes::SOLIDBLOCK, 1, false, true, true, true},
        {6, SquareTypes::UNDESTROYABLE, 1, false, true, false, true},
        {7, SquareTypes::THRIVING, 1, false, true, true, true},
        {8, SquareTypes::WIREBLOCK, 2, true, false, false, false},
    };
    for (const Case& c : cases) {
        game::Square& s = Sq(c.col, 0);
        SCOPED_TRACE(c.col);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.block.size(), c.layers);
        EXPECT_EQ(s.CanGoInto(), c.into);
        EXPECT_EQ(s.CanGoOut(), c.out);
        EXPECT_EQ(s.IsHaveDestroybleObstacle(), c.destroyable);
        // The cell itself counts too: row 0 has nothing above it, yet its solids, stone and
        // bramble answer true.
        EXPECT_EQ(s.IsHaveSolidAbove(), c.solidAbove);
        EXPECT_EQ(s.GetItem() != nullptr, c.into) << "pieces only where they may go";
    }
    EXPECT_FALSE(Sq(0, 0).GetComponent<engine::SpriteRenderer>()->enabled()) << "a hole is not drawn";
    EXPECT_TRUE(Sq(5, 5).IsHaveSolidAbove()) << "a solid anywhere above counts";
    // In order: the block, the double block, the block under the solid and the block under the
    // cage. The layers of solids, cages, stones and brambles add nothing to the goal.
    EXPECT_EQ(lm().TargetBlocks, 1 + 2 + 1 + 1);
}

TEST_F(BoardConstructionTest, GetSquareSafeAndUnsafeAndBottomRow) {
    std::string g = FullGrid(9, 7) + "10 00 10 10 10 10 10 10 10\n10 00 10 10 10 10 10 10 10\n";
    Play(g);
    // A safe lookup clamps each coordinate into the grid, so -1 becomes 0 here and (20, 20)
    // becomes (8, 8) below.
    EXPECT_EQ(lm().GetSquare(-1, 0, true), &Sq(0, 0));
    EXPECT_EQ(lm().GetSquare(9, 0, false), nullptr);
    EXPECT_EQ(lm().GetSquare(0, 9, false), nullptr);
    EXPECT_EQ(lm().GetSquare(20, 20, true), &Sq(8, 8));
    EXPECT_EQ(Sq(0, 0).GetNeighborLeft(true), &Sq(0, 0)) << "safe neighbours at the edge return the cell";
    EXPECT_EQ(Sq(0, 0).GetNeighborLeft(false), nullptr);
    // One cell per column, the lowest that is not a hole. Column 1 has holes in rows 7 and 8, so
    // its entry is row 6.
    auto bottom = lm().GetBottomRow();
    ASSERT_EQ(bottom.size(), 9u);
    EXPECT_EQ(bottom[1], &Sq(1, 6)) << "two holes at the bottom: the third cell from the bottom";
    EXPECT_EQ(bottom[0], &Sq(0, 8));
}

TEST_F(BoardConstructionTest, RimGrowsAroundTheCellsAndRoundsEveryInnerCorner) {
    struct Case {
        const char* what;
        std::string grid, size;
        std::vector<float> filletTurns;  // rotations of one band's fillets, in the order made
    };
    // Builds a 5 x 5 grid of plain cells in which the listed (column, row) pairs are holes.
    auto with = [](std::vector<std::pair<int, int>> holes) {
        std::string g;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const bool hole = std::find(holes.begin(), holes.end(), std::pair{c, r}) != holes.end();
                g += std::string(hole ? "00" : "10") + (c < 4 ? " " : "\n");
            }
        }
        return g;
    };
    // A fillet goes where the rim turns inwards. An enclosed hole has four such corners, but one
    // open to an edge keeps only the two away from that edge. The two stacked holes in the last
    // case act as one opening, so they also give two and not four.
    const Case cases[] = {
        {"a full board has only outer corners, which the grown bands round", with({}), "5/5", {}},
        {"a hole inside a board: four inner corners", with({{2, 2}}), "5/5", {0, 90, 180, 270}},
        {"a notch in the top edge: two inner corners at its foot", with({{2, 0}}), "5/5", {0, 270}},
        {"cells touching at a corner: both sides of the pinch", with({{1, 0}, {0, 1}}), "5/5", {0, 270, 0, 90}},
        {"a step in the edge: one inner corner", with({{0, 4}}), "5/5", {90}},
        {"a hole reaching the edge is open there: no corner outside", with({{0, 2}, {0, 3}}), "5/5", {90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.grid, c.size, 4);
        // Looked up again for each case, because every Play builds a new board.
        engine::Transform* rim = lm().GameField->transform.Find("Rim");
        ASSERT_NE(rim, nullptr);
        std::map<int, std::vector<float>> fillets;  // by band (sorting order)
        std::map<int, int> runs;
        for (engine::Transform* part : rim->children()) {
            auto* r = part->gameObject().GetComponent<engine::SpriteRenderer>();
            EXPECT_LT(r->sortingOrder, -10) << "under the cells";
            // The lists keep the order of the rim's children, and the comparison below depends on
            // that order as well as on the angles.
            if (r->sprite == lm().board.rimFillet) fillets[r->sortingOrder].push_back(part->localRotation);
            else ++runs[r->sortingOrder];
        }
        ASSERT_EQ(runs.size(), 7u) << "six bands and the floor";
        for (const auto& [band, turns] : fillets) EXPECT_EQ(turns, c.filletTurns) << "band " << band;
        // The loop above passes when the map is empty, so the number of bands with fillets is
        // checked on its own.
        if (c.filletTurns.empty()) EXPECT_TRUE(fillets.empty());
        else EXPECT_EQ(fillets.size(), 6u) << "the floor needs none";
    }
}

TEST_F(BoardConstructionTest, RimBandsAreOneRoundedPiecePerRunOfCells) {
    Play("10 10 00 10\n10 10 10 10\n", "4/2", 4);
    engine::Transform* rim = lm().GameField->transform.Find("Rim");
    ASSERT_NE(rim, nullptr);
    std::vector<engine::SpriteRenderer*> outer;
    for (engine::Transform* part : rim->children()) {
        auto* r = part->gameObject().GetComponent<engine::SpriteRenderer>();
        // An empty sprite leaves out the fillets, and the sorting order picks a single band out of
        // the six.
        if (r->sprite.empty() && r->sortingOrder == -18) outer.push_back(r);
    }
    ASSERT_EQ(outer.size(), 3u) << "two runs in the top row, one below";
    // The band grows past its cells by exactly its corner radius, so this one value predicts each
    // size below.
    const float reach = outer[0]->cornerRadius;
    EXPECT_GT(reach, 0.15f);
    EXPECT_NEAR(outer[0]->size.x, 2 * 1.2f + 2 * reach, 1e-4) << "two cells grown on both sides";
    EXPECT_NEAR(outer[1]->size.x, 1.2f + 2 * reach, 1e-4);
    EXPECT_NEAR(outer[2]->size.x, 4 * 1.2f + 2 * reach, 1e-4);
    EXPECT_NEAR(outer[2]->size.y, 1.2f + 2 * reach, 1e-4);
    // The piece is centred on its run: columns 0 to 3 have their middle at 1.5 steps of 1.2, which
    // is 1.8.
    EXPECT_NEAR(outer[2]->transform().localPosition.x, 1.5f * 1.2f, 1e-4);
}

TEST_F(BoardConstructionTest, ExplosionPoolLendsTwentyPerSecond) {
    Play(FullGrid(9, 9));
    int got = 0;
    // All 21 requests come without a frame in between, so nothing can return to the pool and the
    // last one gets null.
    for (int k = 0; k < 21; ++k) got += lm().GetExplFromPool() != nullptr;
    EXPECT_EQ(got, 20);
    RunSeconds(1.1);
    EXPECT_NE(lm().GetExplFromPool(), nullptr) << "released one second later";
}

}  // namespace
