// The paged level selector: starting page from "LastUnlock", page layout, fast swipes against
// slow drags, arrows and the icon row's groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/shipped_levels.h"
#include "game/map/map_progress_manager.h"
#include "game/map/scroll_snap_rect.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

using engine::GameObject;
using engine::Log;
using engine::Vec2;
using game::ScrollSnapRect;

namespace {

// Builds a small selector by hand and drives ScrollSnapRect by direct calls, without input events.
// A test stores LastUnlock if it needs one, calls Make, then Open, and calls Settle after a page
// turn, which takes some frames to finish. Make fills the four pointers at the end of the class;
// Open, RowX and Swipe go through them, so Make has to come first.
class SelectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store lives in memory, so progress saved on disk cannot decide the starting page;
        // tests that store no LastUnlock count on opening at page 0.
        eng().Store().OpenInMemory();
    }
    // A horizontal strip of `pages` pages of width `width`, with arrows and one icon a page.
    ScrollSnapRect& Make(int pages = 50, float width = 640, bool icons = true) {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        root = &GameObject::Create("Selector", &canvas);
        // The tree is built under an inactive root, so the selector's buttons, sprites and icon
        // row are all set before Open activates it and runs its first frame.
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
        // Without icons the two sprite names keep their defaults, while the icon objects in the
        // row are built all the same.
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
    // Sixty frames make one second at the rate Swipe counts by, which leaves a page turn and the
    // icon row's move time to come to rest.
    void Settle() { eng().RunFrames(60); }
    float RowX() const { return row->transform.localPosition.x; }
    // A drag of `units` (positive: towards the next page) over `seconds`.
    void Swipe(ScrollSnapRect& snap, float units, float seconds) {
        // Both drag calls come before the frames are run, so the time that passes until OnEndDrag
        // is the length of the swipe.
        snap.OnBeginDrag();
        snap.OnDrag();
        Vec2 start = snap.ContentPosition();
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.2 s gives 12 frames and
        // 0.4 s gives 24.
        eng().RunFrames(static_cast<int>(seconds * 60 + 0.5f));
        auto& content = *root->transform.Find("Pages/Content");
        // The content moves left, to a smaller x, to bring on the next page, hence the minus. It
        // is moved in one step after the wait, measured from the position read at the start of the
        // drag.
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
    // A page holds 20 levels, so the page is (LastUnlock - 1) / 20: 20 gives 0, 21 gives 1, 101
    // gives 5 and 1000 gives 49. 1001 would be page 50, past the last of the 50 pages, and falls
    // back to page 0, as a missing value does.
    const std::vector<Case> cases = {{-1, 0, 0}, {1, 0, 0},      {20, 0, 0},        {21, 1, 0},
                                     {45, 2, 0}, {101, 5, -605}, {1000, 49, -5415}, {1001, 0, 0}};
    for (const Case& c : cases) {
        // The store outlives the tree of each case, so it is emptied here; otherwise a case
        // without a stored value would read that of the case before it.
        eng().Store().DeleteAll();
        if (c.lastUnlock >= 0) eng().Store().SetInt("LastUnlock", c.lastUnlock);
        ScrollSnapRect& snap = Make();
        Open();
        Settle();
        EXPECT_EQ(snap.CurrentPage(), c.page) << c.lastUnlock;
        EXPECT_EQ(snap.ContentPosition(), snap.PagePositions()[static_cast<size_t>(c.page)]) << c.lastUnlock;
        // The row moves by groups of five icons. Pages 0 to 2 lie in the first group and leave it
        // at 0, page 5 opens the second group at -605, and page 49 lies in the tenth.
        EXPECT_FLOAT_EQ(RowX(), c.rowX) << c.lastUnlock;
        EXPECT_TRUE(Log::Contains("CL=> " + std::to_string(c.lastUnlock < 0 ? 0 : c.lastUnlock)));
        // Destroys the canvas above root, so the whole tree of this case goes and not just the
        // selector. The fixture's pointers are stale from here until the next Make sets them
        // again.
        GameObject::Destroy(root->transform.parent() ? &root->transform.parent()->gameObject() : root);
        eng().RunFrame();
    }
    // This comes from the case of page 49: nine groups of 605 make 5445. The row itself rests at
    // -5415, so the logged distance and the final position are checked as two different numbers.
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
    // Page positions are those of the content, the negatives of the pages' own: page 0 stands at
    // -641, so the content has to move to 641 to centre it.
    EXPECT_EQ(snap.PagePositions()[0], Vec2(641, 0));
    EXPECT_EQ(snap.PagePositions()[2], Vec2(-641, 0));
}

TEST_F(SelectorTest, QuickSwipeTurnsAPageAndASlowOneSnapsToTheNearest) {
    struct Case {
        float units, seconds;
        int page;
    };
    // Pages are 640 wide, so a slow drag changes page past 320 units: 150 stays and 400 goes on. A
    // drag of 700 has already brought page 3 nearest, and a fast turn added to it would end on
    // page 4.
    const std::vector<Case> cases = {
        {150, 0.2f, 3},   // fast: one page on
        {-150, 0.2f, 1},  // fast, backwards
        {150, 0.4f, 2},   // too slow: nearest is still page 2
        {80, 0.1f, 2},    // too short to count as fast
        {400, 0.4f, 3},   // slow but past half a page: nearest
        {700, 0.1f, 3},   // longer than a page: snaps to the nearest, no page turn on top
    };
    for (const Case& c : cases) {
        // A page in the middle of the strip, so that swipes in both directions have a page to turn
        // to.
        eng().Store().SetInt("LastUnlock", 60);  // page 2
        ScrollSnapRect& snap = Make();
        Open();
        Swipe(snap, c.units, c.seconds);
        Settle();
        EXPECT_EQ(snap.CurrentPage(), c.page) << c.units << " in " << c.seconds;
        // The comparison is exact: a finished snap must land on the page's position itself and not
        // merely near it.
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
    // Nothing is stored, so the selector opens at page 0, which has no page before it.
    EXPECT_FALSE(prev->activeSelf());
    next->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_TRUE(next->activeSelf() && prev->activeSelf());
    // The text is matched as it is logged, spelling included. The test without page sprites looks
    // for the same prefix to show that this branch did not run, so the two must change together.
    EXPECT_TRUE(Log::Contains("apge - 1"));

    // Page 4 is the last of the first five icons, so one step on crosses into the second group and
    // moves the row by 605.
    snap.SetPage(4);
    next->GetComponent<engine::Button>()->Click();
    Settle();
    EXPECT_FLOAT_EQ(RowX(), -605);
    EXPECT_TRUE(Log::Contains("MoveTo 605"));

    // Going back from 30 to 29 crosses a group border the other way. Page 29 is in the sixth
    // group, so 5 * 605 = 3025 is logged, while the row comes to rest at -3005.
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
    // On page 0 a selector with page sprites hides the previous arrow. Both arrows are therefore
    // switched on before opening, and prev still being active afterwards shows that the selector
    // left them alone.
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

// The selector as a player meets it: in the real game scene, opened from the map's button,
// driven by touches.
class LevelSelectorTest : public GameTest {
protected:
    using Kind = engine::PlatformEvent::Kind;
    // Each event gets a frame of its own, so a press and its release are never handled in the same
    // frame and a drag moves on one step a frame.
    void Send(Kind kind, Vec2 at) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = at;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
    }
    void Tap(Vec2 at) {
        Send(Kind::PointerDown, at);
        Send(Kind::PointerUp, at);
    }
    static Vec2 At(const GameObject& o) { return engine::Canvas::CanvasPointOf(o); }
    GameObject& Selector() { return Object("LevelsMap/LevelSelectorCanvas/LevelSelector"); }
    GameObject& Part(const std::string& path) { return Object("LevelsMap/LevelSelectorCanvas/LevelSelector/" + path); }
    // Looked up on each call instead of being kept, so it follows the scene that is loaded at the
    // time.
    ScrollSnapRect& Snap() { return *Part("Pages").GetComponent<ScrollSnapRect>(); }
    void OpenSelector() {
        Tap(At(Object("LevelsMap/LevelSelectorCanvas/LevelsButton")));
        RunSeconds(0.5);
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to
        // return void.
        ASSERT_TRUE(Selector().activeInHierarchy());
    }
};

TEST_F(LevelSelectorTest, AFlickTurnsThePageMeasuredFromWhereTheFingerWentDown) {
    OpenSelector();
    ASSERT_EQ(Snap().CurrentPage(), 0);
    // The x of each touch, a frame apart: down, moves, up. 120 units turn a page whether the
    // first step is far past the drag threshold or still under it; 80 units do not.
    struct Case {
        std::vector<float> xs;
        int page;
    } cases[] = {
        {{500, 440, 380, 380}, 1},
        {{500, 492, 440, 380, 380}, 2},
        {{380, 440, 500, 500}, 1},
        {{500, 460, 420, 420}, 1},
    };
    const float y = At(Part("Pages")).y;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.xs.front() << " to " << c.xs.back());
        for (size_t k = 0; k < c.xs.size(); ++k) {
            // The first x is the press, the last the release and those between are moves. The
            // final x is given twice, so the release adds no distance of its own.
            Send(k == 0 ? Kind::PointerDown : k + 1 == c.xs.size() ? Kind::PointerUp : Kind::PointerMove, {c.xs[k], y});
        }
        RunSeconds(1);
        EXPECT_EQ(Snap().CurrentPage(), c.page);
        EXPECT_EQ(Snap().ContentPosition(), Snap().PagePositions()[static_cast<size_t>(c.page)]);
    }
}

TEST_F(LevelSelectorTest, TheArrowsEndWithThePagesAndEveryPageIconShows) {
    OpenSelector();
    const int pages = Snap().PageCount();
    ASSERT_GE(pages, 2);
    // Rounds up, so a last page that is only partly filled still counts: 200 levels need 10 pages
    // and 201 need 11.
    EXPECT_EQ(pages, (game::CountShippedLevels() + 19) / 20);
    GameObject& next = Part("Next");
    GameObject& prev = Part("Prev");
    EXPECT_FALSE(prev.activeInHierarchy());
    // Taken while the arrow is on view and kept, because the last tap below goes to the same spot
    // after the arrow is gone.
    const Vec2 nextAt = At(next);
    for (int page = 1; page < pages; ++page) {
        ASSERT_TRUE(next.activeInHierarchy()) << "page " << page - 1 << " has a next page";
        Tap(nextAt);
        RunSeconds(0.8);
        EXPECT_EQ(Snap().CurrentPage(), page);
    }
    EXPECT_FALSE(next.activeInHierarchy()) << "no next arrow on the last page";
    EXPECT_TRUE(prev.activeInHierarchy());
    // With the arrow hidden, a tap where it stood must not turn a page or wrap round to the first.
    Tap(nextAt);
    RunSeconds(0.8);
    EXPECT_EQ(Snap().CurrentPage(), pages - 1);

    // The icon row: one icon a page, all inside the panel, the last page's lit.
    const GameObject& panel = Part("Panel");
    const float halfWidth = panel.GetComponent<engine::Image>()->size.x / 2;
    const engine::Transform& row = Part("PageIcons/Row").transform;
    ASSERT_EQ(static_cast<int>(row.childCount()), pages);
    for (int p = 0; p < pages; ++p) {
        const GameObject& icon = row.GetChild(p)->gameObject();
        const float half = icon.GetComponent<engine::Image>()->size.x / 2;
        // The distance between the centres plus half the icon's width is the icon's outer edge,
        // measured from the middle of the panel. It has to stay more than 40 units inside the
        // panel's side, on either side.
        EXPECT_LT(std::abs(At(icon).x - At(panel).x) + half, halfWidth - 40) << "icon " << p;
        EXPECT_EQ(icon.GetComponent<engine::Image>()->sprite,
                  p == pages - 1 ? "Sprites/map/node_current" : "Sprites/map/path_dot");
    }
}

TEST_F(LevelSelectorTest, PagesShowOnlyInsideThePanelAndItClosesLikeEveryPopup) {
    OpenSelector();
    const engine::DrawList& list = engine::Engine::Get().CollectDrawList();
    // Level 21's button stands on the next page, off to the right: drawn only through the
    // viewport's clip, which lies inside the panel.
    const Vec2 button = At(Part("Pages/Content/Page_1/Level_21"));
    const engine::DrawCommand* drawn = nullptr;
    for (const engine::DrawCommand& cmd : list.commands) {
        // The button is found by its exact centre. The loop does not stop at a match, so of
        // several sprites centred there the one drawn last is taken.
        if (cmd.kind == engine::DrawCommand::Kind::Sprite && cmd.center == button) drawn = &cmd;
    }
    ASSERT_NE(drawn, nullptr);
    // The clip is used as an index into the list's clips below, so a negative one has to end the
    // test here.
    ASSERT_GE(drawn->clip, 0);
    const Vec2 panel = At(Part("Panel"));
    const Vec2 panelHalf = Part("Panel").GetComponent<engine::Image>()->size * 0.5f;
    for (const engine::ClipRect& r : list.clips[static_cast<size_t>(drawn->clip)].rects) {
        EXPECT_GE(r.min.x, panel.x - panelHalf.x);
        EXPECT_LE(r.max.x, panel.x + panelHalf.x);
        EXPECT_GE(r.min.y, panel.y - panelHalf.y);
        EXPECT_LE(r.max.y, panel.y + panelHalf.y);
        EXPECT_LT(r.max.x, button.x) << "the next page's button lies outside it";
    }

    // The close button is the popups' own: the same picture and size as the settings' one.
    const GameObject& close = Part("Panel/Close");
    const GameObject& settingsClose = Object("CanvasGlobal/Settings/Image/Close");
    EXPECT_EQ(close.GetComponent<engine::Image>()->sprite, settingsClose.GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(close.GetComponent<engine::Image>()->size, settingsClose.GetComponent<engine::Image>()->size);
    Tap(At(close));
    RunSeconds(0.2);
    EXPECT_FALSE(Selector().activeInHierarchy());
}

TEST_F(LevelSelectorTest, ALevelOnAPageOutOfViewTakesNoTapInAWideWindow) {
    // A landscape window shows canvas far beside the panel, where page 0 lies hidden while
    // page 1 is on view; the hidden button of level 1 must not open its level.
    platform.SetWindowSize({1280, 720});
    LoadGameScene();
    // Levels 1 and 21 get the same stored progress, so a tap on level 1 that opens nothing is due
    // to its page being out of view and not to the level's state. LastUnlock 25 opens page (25 -
    // 1) / 20 = 1.
    for (int n = 1; n <= 24; ++n) store().SetInt(game::KeyStoreMapProgressManager::LevelKey(n), 2);
    store().SetInt("LastUnlock", 25);
    OpenSelector();
    ASSERT_EQ(Snap().CurrentPage(), 1);
    const Vec2 hidden = At(Part("Pages/Content/Page_0/Level_1"));
    // If the hidden button lay within the panel, the tap would not test the area beside it, so its
    // place is checked first.
    ASSERT_LT(hidden.x, At(Part("Panel")).x - 345) << "beside the panel";
    Tap(hidden);
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
    // The same kind of tap on a visible level does open the menu, which shows that the first one
    // failed for its position and not because taps were dead.
    Tap(At(Part("Pages/Content/Page_1/Level_21")));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay")) << "a level on view still opens";
    EXPECT_EQ(store().GetInt("OpenLevel"), 21);
}

}  // namespace
