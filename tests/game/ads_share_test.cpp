// Share requests carry exactly the texts the menus and buttons give; on a desktop they land
// on the clipboard with a notice, and store pages open with the URL opener.
#include "game/ads/desktop_share_sink.h"
#include "game/ads/native_share.h"
#include "tests/game/ads_fixture.h"

namespace {

// Message and link are joined with nothing in between; the space that separates them is the one at
// the end of the message. A caller that leaves it out gets the link glued to the last word.
TEST_F(AdsTest, MainMenuShareSendsTheMessageFollowedDirectlyByTheStoreLinkThroughAChooser) {
    const game::AdsConfig& config = game::AdServices::Get().config;
    const std::string link = config.GameLink();
    EXPECT_EQ(link, "https://play.google.com/store/apps/details?id=com.orchardia.game");
    const auto request = game::onShareTouched("Come and play! ", link, "Orchardia");
    EXPECT_GE(LineIndex("onShareTouched"), 0);
    EXPECT_EQ(request.action, game::kActionSend);
    EXPECT_EQ(request.type, "text/plain");
    EXPECT_EQ(request.Extra(game::kExtraText), "Come and play! " + link);
    EXPECT_EQ(request.Extra(game::kExtraSubject), "Orchardia");
    EXPECT_EQ(request.chooserTitle, "Share Via");
    // Desktop: the text is on the clipboard and the player is told so, briefly.
    EXPECT_EQ(platform.clipboard, "Come and play! " + link);
    ASSERT_EQ(platform.sharedTexts.size(), 1u);
    // The platform's share record puts the subject on a line of its own before the text, while the
    // clipboard gets the text alone.
    EXPECT_EQ(platform.sharedTexts[0], "Orchardia\nCome and play! " + link);
    ASSERT_NE(game::ShareNotice::instance, nullptr);
    EXPECT_TRUE(game::ShareNotice::instance->label->activeSelf());
    // The notice is visible straight after the share and must have hidden itself within 2.1 s.
    RunSeconds(2.1);
    EXPECT_FALSE(game::ShareNotice::instance->label->activeSelf());
}

// One component makes three different requests, and last holds the latest of them. Each step
// therefore also proves that nothing from the request before it is carried over.
TEST_F(AdsTest, ShareVariantsCarryTheirFieldsAndNothingElse) {
    auto& share = engine::GameObject::Create("Share").AddComponent<game::NativeShare>();
    share.promoText = "Grow an orchard!";

    share.ShareScreenshotWithText();
    EXPECT_GE(LineIndex("ShareScreenshotWithText"), 0);
    // The promo text is set above, yet this variant must not add it.
    EXPECT_EQ(share.last.Extra(game::kExtraText), "");
    EXPECT_EQ(share.last.Extra(game::kExtraSubject), "");
    EXPECT_FALSE(share.last.chooserTitle);

    // The stream comes from the third argument; the file path in the second must not appear in the
    // request.
    share.Share("Look", "/ignored.png", "content://shot.png", "Pick an app");
    EXPECT_EQ(share.last.type, "image/png");
    EXPECT_EQ(share.last.Extra(game::kExtraStream), "content://shot.png");
    EXPECT_EQ(share.last.chooserTitle, "Pick an app");

    share.StartRoutine(share.ShareAndroidText("unused", "/no/such/file.png", "https://example.org/game"));
    // The type left by the previous Share call serves as a marker: while it still reads image/png,
    // the routine has not built its own request.
    EXPECT_EQ(share.last.type, "image/png") << "waits for the end of the frame";
    engine::Engine::Get().RunFrame();
    EXPECT_GE(LineIndex("ShareAndroidText"), 0);
    EXPECT_GE(LineIndex("File exist : False"), 0);
    EXPECT_EQ(share.last.type, "image/*");
    using Extras = std::vector<std::pair<std::string, std::string>>;
    // Comparing the whole list fixes the order as well and shows that a missing file adds no
    // stream entry. The text is the promo text, a line break and the link; the first argument
    // appears nowhere.
    EXPECT_EQ(share.last.extras, (Extras{{game::kExtraSubject, "Share game"},
                                         {game::kExtraTitle, "Hey install game :)"},
                                         {game::kExtraText, "Grow an orchard!\nhttps://example.org/game"}}));
    EXPECT_FALSE(share.last.chooserTitle);
}

TEST_F(AdsTest, StorePageOpensWithThePlatformsUrlOpener) {
    game::OpenStorePage("https://play.google.com/store/apps/details?id=com.orchardia.game");
    // The whole list is compared, so a second opening of the page would fail too.
    EXPECT_EQ(platform.openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orchardia.game"});
}

}  // namespace
