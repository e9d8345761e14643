// The score bar's fill and markers, and the stars the score earns.
#include "engine/ui/widgets.h"
#include "game/core/level_reader.h"
#include "game/core/targets_progress_bar_script.h"
#include "tests/game/targets_fixture.h"

using game::ProgressBarScript;

TEST(ScoreBarMarkers, SitAtWholePercentsOfTheBar) {
    // The expected x is measured from the bar's centre, with the percentage cut to a whole number:
    // 1000 of 3000 is 33 percent, 99 units of a 300-wide bar, and 99 - 150 = -51. The full score
    // lands on the right end, at 150.
    struct Case {
        float width;
        int starScore, star3;
        float x;
    } cases[] = {
        {300, 1000, 3000, -51},  // 33 %, not 33.3 %
        {300, 2000, 3000, 48},   // 66 %
        {300, 500, 1500, -51},
        {200, 999, 1000, 98},  // 99 %, never rounded up
        {300, 3000, 3000, 150},
        {300, game::kMaxStarScore - 1, game::kMaxStarScore, 147},  // the largest scores a level may ask for
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(c.width, c.starScore, c.star3), c.x)
            << c.starScore << " of " << c.star3 << " on " << c.width;
    }
}

class ScoreTest : public LevelInPlay {};

TEST_F(ScoreTest, BarFillsToTheThreeStarScoreAndStaysFull) {
    Play(Level(0, 0, 10, "1000/2000/3000"));
    ProgressBarScript* bar = ProgressBarScript::Instance;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0);
    // These scores lie far enough apart for the markers to stand exactly where MarkerX puts them;
    // the next test covers crowded ones.
    EXPECT_FLOAT_EQ(bar->stars[0]->transform.localPosition.x,
                    ProgressBarScript::MarkerX(bar->slider->size.x, 1000, 3000));
    EXPECT_FLOAT_EQ(bar->stars[1]->transform.localPosition.x,
                    ProgressBarScript::MarkerX(bar->slider->size.x, 2000, 3000));
    lm().PopupScore(1500, {0, 0, 0}, 0);
    // The bar is measured against the three-star score: 1500 of 3000 is half.
    EXPECT_NEAR(bar->slider->fillAmount, 0.5f, 1e-5f);
    lm().PopupScore(2000, {0, 0, 0}, 0);
    // The total is now 3500, above 3000, and the fill must stop at 1.
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 1);
}

TEST_F(ScoreTest, MarkersNeverCrowdEachOther) {
    struct Case {
        const char* stars;
        bool moved;  // the two-star marker had to move left of its score
    } cases[] = {
        {"1600/4100/4850", true}, {"2350/5300/5900", true}, {"1000/2000/3000", false}, {"2900/2950/3000", true}};
    // The last case would put its markers at 96, 98 and 100 percent, so making room has to shift
    // them left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        Play(Level(0, 0, 10, c.stars));
        // Fetched again for each case, after Play has set up the level.
        ProgressBarScript* bar = ProgressBarScript::Instance;
        ASSERT_NE(bar, nullptr);
        const float x1 = bar->stars[0]->transform.localPosition.x, x2 = bar->stars[1]->transform.localPosition.x;
        const float x3 = bar->stars[2]->transform.localPosition.x;
        EXPECT_GE(x2 - x1, ProgressBarScript::kMarkerGap);
        EXPECT_GE(x3 - x2, ProgressBarScript::kMarkerGap);
        // Shifting must not push the first marker past the bar's left end, half its width left of
        // centre; one unit of tolerance is allowed.
        EXPECT_GT(x1, -bar->slider->size.x / 2 - 1) << "still on the bar";
        // stoi stops at the next slash, so "4100/4850" gives 4100. The line below starts after the
        // last slash and gets 4850.
        const int star2 = std::stoi(std::string(c.stars).substr(std::string(c.stars).find('/') + 1));
        const int star3 = std::stoi(std::string(c.stars).substr(std::string(c.stars).rfind('/') + 1));
        // Compares the marker with the place its score alone would give it, which also catches a
        // marker moved without need.
        EXPECT_EQ(x2 < ProgressBarScript::MarkerX(bar->slider->size.x, star2, star3), c.moved);
    }
}

TEST_F(ScoreTest, OneJumpPastEveryThresholdLightsAllThreeStars) {
    Play(Level(0, 0, 10, "500/1000/1500"));
    // Sets the score directly, below the first threshold of 500, so that the single jump from 400
    // to 1600 crosses all three.
    game::LevelManager::Score = 400;
    lm().CheckStars();
    ASSERT_EQ(lm().stars, 0);
    lm().PopupScore(1200, {0, 0, 0}, 1);
    EXPECT_EQ(game::LevelManager::Score, 1600);
    EXPECT_EQ(lm().stars, 3);
    for (auto* star : {lm().star1Anim, lm().star2Anim, lm().star3Anim}) EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(Played("getStarIngr"), 3);
    // A star already lit does not sound again, and stars never go down in a level.
    game::LevelManager::Score = 0;
    // The score is now just 10, below every threshold, yet the three stars stay lit.
    lm().PopupScore(10, {0, 0, 0}, 1);
    EXPECT_EQ(lm().stars, 3);
    EXPECT_EQ(Played("getStarIngr"), 3);
}

TEST_F(ScoreTest, FloatingLabelsAreDesignerSwitchedOnlyTheScoreStillCounts) {
    Play(Level(0, 0, 10, "500/1000/1500"));
    auto labels = [] {
        engine::GameObject* canvas = engine::GameObject::Find("CanvasScore");
        // -1 tells a missing canvas apart from one without labels, so the checks for 0 also prove
        // that the canvas is there.
        return canvas ? canvas->transform.childCount() : -1;
    };
    lm().PopupScore(600, {0, 0, 0}, 2);
    EXPECT_EQ(labels(), 1);
    engine::Transform* text = engine::GameObject::Find("CanvasScore")->transform.GetChild(0)->Find("Text");
    EXPECT_EQ(text->gameObject().GetComponent<engine::Text>()->text, "600");
    // The last argument of PopupScore, 2 here, selects the label's colour.
    EXPECT_EQ(text->gameObject().GetComponent<engine::Text>()->color, lm().scoresColors[2]);
    RunSeconds(0.4);
    EXPECT_EQ(labels(), 0) << "a label lives 0.3 s";
    lm().showPopupScores = false;
    lm().PopupScore(600, {0, 0, 0}, 2);
    EXPECT_EQ(labels(), 0);
    // Both calls added their 600 although the second showed no label, and 1200 is past the
    // two-star score of 1000.
    EXPECT_EQ(game::LevelManager::Score, 1200);
    EXPECT_EQ(lm().stars, 2);
}
