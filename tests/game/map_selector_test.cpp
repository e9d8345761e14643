// The paged level selector: starting page from "LastUnlock", page layout, fast swipes against
// slow drags, arrows and the icon row's groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/map/scroll_snap_rect.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Log;
using engine::Vec2;
using game::ScrollSnapRect;

namespace {

class SelectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng().Store().OpenInMemory();
    }
    // A horizontal strip of `pages` pages of width `width`, with arrows and one icon a page.
    ScrollSnapRect& Make(int pages = 50, float width = 640, bool icons = true) {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        root = &GameObject::Create("Selector", &canvas);
        root->SetActive(false);
        GameObject& view = GameObject::Create("Pages", root);
        view.AddComponent<engine::Image>().size = {width, 800};
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        GameObject& content = GameObject::Create("Content", &view);
        scroll.content = &content;
        for (int p = 0; p < pages; ++p) GameObject::Create("Page", &content);
        prev = &GameObject::Create("Prev", root);
        prev->AddComponent<engine::Button>();
        next = &GameObject::Create("Next", root);
        next->AddComponent<engine::Button>();
        row = &GameObject::Create("Row", root);
        for (int p = 0; p < pages; ++p) GameObject::Create("Icon", row).AddComponent<engine::Image>();
        auto& snap = view.AddComponent<ScrollSnapRect>();
        snap.prevButton = prev;
        snap.nextButton = next;
        if (icons) {
            snap.unselectedPage = "Sprites/map/path_dot";
            snap.selectedPage = "Sprites/map/node_current";
        }
        snap.pageSelectionIcons = row;
        return snap;
    }
    void Open() {
        root->SetActive(true);
        eng().RunFrame();
    }
    void Settle() { eng().RunFrames(60); }
    float RowX() const { return row->transform.localPosition.x; }
    // A drag of `units` (positive: towards the next page) over `seconds`.
    void Swipe(ScrollSnapRect& snap, float units, float seconds) {
        snap.OnBeginDrag();
        snap.OnDrag();
        Vec2 start = snap.ContentPosition();
        eng().RunFrames(static_cast<int>(seconds * 60 + 0.5f));
        auto& content = *root->transform.Find("Pages/Content");
        content.localPosition.x = start.x - units;
        snap.OnEndDrag();
    }

    GameObject* root = nullptr;
    GameObject* prev = nullptr;
    GameObject* next = nullptr;
    GameObject* row = nullptr;
};

TEST_F(SelectorTest, StartingPageFollowsLastUnlock) {
    struct Case {
        int lastUnlock;  // -1: not stored
        int page;
        float rowX;
    };
    const std::vector<Case> cases = {{-1, 0, 0},   {1, 0, 0},      {20, 0, 0},     {21, 1, 0},
                                     {45, 2, 0},   {101, 5, -605}, {1000, 49, -5415}, {1001, 0, 0}};
    for (const Case& c : cases) {
        eng().Store().DeleteAll();
        if (c.lastUnlock >= 0) eng().Store().SetInt("LastUnlock", c.lastUnlock);
        ScrollSnapRect& snap = Make();
        Open();
        Settle();
        EXPECT_EQ(snap.CurrentPage(), c.page) << c.lastUnlock;
        EXPECT_EQ(snap.ContentPosition(), snap.PagePositions()[static_cast<size_t>(c.page)]) << c.lastUnlock;
        EXPECT_FLOAT_EQ(RowX(), c.rowX) << c.lastUnlock;
        EXPECT_TRUE(Log::Contains("CL=> " + std::to_string(c.lastUnlock < 0 ? 0 : c.lastUnlock)));
        GameObject::Destroy(root->transform.parent() ? &root->transform.parent()->gameObject() : root);
        eng().RunFrame();
    }
    EXPECT_TRUE(Log::Contains("MoveTo MoveTo5445"));
}

TEST_F(SelectorTest, PagesAreLaidOutInWholeUnits) {
    ScrollSnapRect& snap = Make(3, 641);
    Open();
    EXPECT_TRUE(Log::Contains("pageCount = 3"));
    // s/2 - (3 s)/2 + i s with halves truncated: 320 - 961 = -641, then 0 and 641.
    auto& content = *root->transform.Find("Pages/Content");
    EXPECT_EQ(content.GetChild(0)->localPosition.x, -641);
    EXPECT_EQ(content.GetChild(2)->localPosition.x, 641);
    EXPECT_EQ(snap.PagePositions()[0], Vec2(641, 0));
    EXPECT_EQ(snap.PagePositions()[2], Vec2(-641, 0));
}

TEST_F(SelectorTest, QuickSwipeTurnsAPageAndASlowOneSnapsToTheNearest) {
    struct Case {
        float units, seconds;
        int page;
    };
    const std::vector<Case> cases = {
        {150, 0.2f, 3},   // fast: one page on
        {-150, 0.2f, 1},  // fast, backwards
        {150, 0.4f, 2},   // too slow: nearest is still page 2
        {80, 0.1f, 2},    // too short to count as fast
        {400, 0.4f, 3},   // slow but past half a page: nearest
        {700, 0.1f, 3},   // longer than a page: snaps to the nearest, no page turn on top
    };
    for (const Case& c : cases) {
        eng().Store().SetInt("LastUnlock", 60);  // page 2
        ScrollSnapRect& snap = Make();
        Open();
        Swipe(snap, c.units, c.seconds);
        Settle();
        EXPECT_EQ(snap.CurrentPage(), c.page) << c.units << " in " << c.seconds;
        EXPECT_EQ(snap.ContentPosition(), snap.PagePositions()[static_cast<size_t>(c.page)]);
        EXPECT_FALSE(snap.Snapping());
        GameObject::Destroy(root->transform.parent() ? &root->transform.parent()->gameObject() : root);
        eng().RunFrame();
    }
}

TEST_F(SelectorTest, ArrowsShowByPageAndTurnPagesMovingTheIconRow) {
    ScrollSnapRect& snap = Make();
    Open();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(prev->activeSelf());
    next->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_TRUE(next->activeSelf() && prev->activeSelf());
    EXPECT_TRUE(Log::Contains("apge - 1"));

    snap.SetPage(4);
    next->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_FLOAT_EQ(RowX(), -605);
    EXPECT_TRUE(Log::Contains("MoveTo 605"));

    snap.SetPage(30);
    prev->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 29);
    EXPECT_FLOAT_EQ(RowX(), -3005);
    EXPECT_TRUE(Log::Contains("MoveTo MoveTo3025"));

    snap.SetPage(49);
    snap.NextScreen();  // clamped at the last page
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 49);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(prev->activeSelf());
}

TEST_F(SelectorTest, WithoutPageSpritesArrowsKeepTheSceneVisibilityAndPagesStillTurn) {
    ScrollSnapRect& snap = Make(5, 640, false);
    prev->SetActive(true);
    next->SetActive(true);
    Open();
    Settle();
    EXPECT_TRUE(prev->activeSelf() && next->activeSelf());
    EXPECT_FALSE(Log::Contains("apge - "));
    next->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 1);
    Swipe(snap, 150, 0.1f);
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 2);
}

}  // namespace
