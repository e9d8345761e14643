/*
 * Serves the game's own creatives through the ad-unit interface. The network creates a Unit, binds
 * it to itself and tracks it; the base class times the load and carries the events. A loaded
 * banner puts itself on screen, while an interstitial waits for Show. Either way a builder makes
 * the object tree and AttachView wires its buttons by child name. An interstitial's view owns its
 * unit until it is removed.
 */
#include "game/ads/house_ad_network.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/ads/house_ad_view.h"
#include "game/widgets/ui_widgets.h"

namespace game {
namespace {

constexpr engine::Color kLeaf = engine::Color::Rgb(74, 138, 58);
constexpr engine::Color kCream = engine::Color::Rgb(255, 246, 222);
constexpr engine::Color kBark = engine::Color::Rgb(92, 58, 30);

// Each ad gets a root canvas of its own that survives scene loads, so a scene change does not take
// it down. The sorting order puts an interstitial (100) above a banner (90).
engine::GameObject& MakeAdCanvas(const char* name, int sortingOrder) {
    auto& root = engine::GameObject::Create(name);
    engine::GameObject::DontDestroyOnLoad(root);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return root;
}

engine::GameObject& MakeRect(engine::GameObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color, float corner) {
    return ui::Plate(parent, name, color, position, size, corner);
}

// Centres six pictures around x = 0 with a gap of 14 between them. At size 78 the step is 92, so
// the centres run from -230 to 230.
void FruitRow(engine::GameObject& parent, float y, float size) {
    for (int i = 0; i < 6; ++i) {
        ui::Picture(parent, "Fruit", "Sprites/pieces/fruit_" + std::to_string(i), {(i - 2.5f) * (size + 14), y},
                    {size, size});
    }
}

// AttachView finds "Close" and "Card/Action" by these names and this nesting; renaming or moving
// either leaves its button without a handler.
engine::GameObject& BuildInterstitial(const HouseCreative& creative) {
    auto& root = MakeAdCanvas("HouseInterstitial", HouseAdNetwork::interstitialSortingOrder);
    // The backdrop takes every tap that misses the card, as a full-screen ad does.
    ui::CatchTaps(MakeRect(root, "Backdrop", {0, 0}, {720, 1280}, engine::Color::Rgb(24, 46, 22, 240), 0))
        .GetComponent<engine::Image>()
        ->screenFill = engine::ScreenFill::Stretch;
    auto& card = ui::CatchTaps(MakeRect(root, "Card", {0, -10}, {640, 1060}, kCream, 36));
    MakeRect(card, "Sky", {0, 330}, {600, 360}, engine::Color::Rgb(160, 214, 120), 28);
    ui::Picture(card, "Logo", "Sprites/ui/logo", {0, 360}, {520, 230});
    FruitRow(card, 100, 78);
    auto& headline = ui::Label(card, "Headline", creative.headline, {0, -40}, 46, {600, 70});
    headline.GetComponent<engine::Text>()->color = kLeaf;
    headline.GetComponent<engine::Text>()->outlineWidth = 0;
    int line = 0;
    for (const std::string* text : {&creative.body, &creative.body2}) {
        // Each line sits 46 below the one before: the first at y = -130, the second at -176.
        auto& body = ui::Label(card, "Body", *text, {0, -130.f - 46.f * line++}, 32, {580, 44});
        body.GetComponent<engine::Text>()->color = kBark;
        body.GetComponent<engine::Text>()->outlineWidth = 0;
        body.GetComponent<engine::Text>()->bold = false;
    }
    // The empty handler is a placeholder; AttachView adds the real tap listener once the unit is
    // known.
    ui::PillButton(card, "Action", creative.action, {0, -330}, [] {});
    auto& adMark = MakeRect(card, "AdMark", {-270, 495}, {70, 40}, engine::Color::Rgb(250, 200, 70), 10);
    ui::Label(adMark, "Text", "Ad", {0, 0}, 26, {60, 36}).GetComponent<engine::Text>()->outlineWidth = 0;
    // Close belongs to the root, not the card, because it is anchored to the corner of the screen.
    // It starts switched off, and HouseAdView reveals it after the delay.
    auto& close = ui::CatchTaps(ui::Picture(root, "Close", "Sprites/ui/icon_close", {290, 560}, {96, 96}));
    close.AddComponent<engine::Button>();
    engine::AnchorToScreen(close, {1, 1});
    close.SetActive(false);
    return root;
}

engine::GameObject& BuildBanner(const HouseCreative& creative) {
    auto& root = MakeAdCanvas("HouseBanner", HouseAdNetwork::bannerSortingOrder);
    // The strip is 110 high and centred at 585, so it covers 530 to 640, the top edge of the
    // 1280-high layout. AttachView looks it up by the name "Strip".
    auto& strip = ui::CatchTaps(MakeRect(root, "Strip", {0, 640 - 55}, {720, 110}, kLeaf, 0));
    engine::AnchorToScreen(strip, {0, 1});
    ui::Picture(strip, "Icon", "Sprites/pieces/fruit_0", {-300, 0}, {84, 84});
    auto& text = ui::Label(strip, "Text", creative.bannerText, {0, -4}, 30, {520, 60});
    text.GetComponent<engine::Text>()->outlineColor = kBark;
    auto& adMark = MakeRect(strip, "AdMark", {318, 30}, {56, 32}, engine::Color::Rgb(250, 200, 70), 8);
    ui::Label(adMark, "Text", "Ad", {0, 0}, 22, {50, 30}).GetComponent<engine::Text>()->outlineWidth = 0;
    strip.AddComponent<engine::Button>().pressedScale = 1;
    return root;
}

}  // namespace

// One ad slot from load to close. It refers to itself only weakly, so its button handlers do not
// keep it alive; an interstitial's view does that on purpose.
class HouseAdNetwork::Unit final : public TickedAdUnit {
public:
    Unit(std::string id, Format format, double loadSeconds, std::shared_ptr<HouseCreative> creative)
        : TickedAdUnit(std::move(id), format), loadSeconds_(loadSeconds), creative_(std::move(creative)) {}
    // No engine calls here: the last handle may go while the engine tears objects down.
    ~Unit() override = default;

    void Load(const AdRequest&) override { BeginLoad(loadSeconds_, std::nullopt); }
    void Show() override {
        // Does nothing for a banner, which OnLoaded displays, or for an interstitial that is not
        // loaded.
        if (format() != Format::Interstitial || !IsLoaded()) return;
        shown_ = true;
        AttachView(BuildInterstitial(*creative_));
        PostOpened();
    }
    void Destroy() override {
        destroyed_ = true;
        RemoveView();
    }
    // Must run right after make_shared and before any view is attached. The constructor cannot do
    // it, as no shared_ptr exists yet. Unbound, the handlers would lock a null pointer and ignore
    // taps, and keepAlive would stay empty.
    void Bind(std::weak_ptr<Unit> self) { self_ = std::move(self); }

protected:
    void OnLoaded() override {
        // A banner goes up as soon as it has something to show.
        if (format() == Format::Banner && !view_) AttachView(BuildBanner(*creative_));
    }

private:
    void AttachView(engine::GameObject& root) {
        view_ = root.ref();
        auto& view = root.AddComponent<HouseAdView>();
        view.closeDelay = HouseAdNetwork::closeDelay;
        std::weak_ptr<Unit> self = self_;
        // Locks the unit for the length of the tap and does nothing if it is gone. The click is
        // posted even when there is no store link to open.
        auto tapped = [self] {
            auto unit = self.lock();
            if (!unit) return;
            unit->PostClicked();
            if (!unit->creative_->storeLink.empty())
                engine::Engine::Get().platform().OpenUrl(unit->creative_->storeLink);
        };
        if (format() == Format::Interstitial) {
            // The caller may drop its handle while the ad is up; without this reference the unit
            // would die and the close button would do nothing.
            view.keepAlive = self.lock();
            engine::Transform* close = root.transform.Find("Close");
            view.closeButton = close ? &close->gameObject() : nullptr;
            if (view.closeButton) {
                view.closeButton->GetComponent<engine::Button>()->AddListener([self] {
                    auto unit = self.lock();
                    if (!unit) return;
                    // RemoveView gives up the view, whose keepAlive may be the last lasting owner.
                    // The unit therefore takes a reference to itself first, since the local one
                    // ends with this handler and the closed event must still be delivered.
                    unit->holdUntilDelivered_ = unit;
                    unit->RemoveView();
                    unit->PostClosed();
                });
            }
            if (engine::Transform* action = root.transform.Find("Card/Action")) {
                action->gameObject().GetComponent<engine::Button>()->AddListener(tapped);
            }
        } else if (engine::Transform* strip = root.transform.Find("Strip")) {
            strip->gameObject().GetComponent<engine::Button>()->AddListener(tapped);
        }
    }
    void RemoveView() {
        // The view may already be marked for destruction, so that is checked before destroying it.
        // Clearing view_ makes a second call, such as Destroy after a close, do nothing.
        if (view_ && !view_->IsPendingDestroy()) engine::Destroy(view_.get());
        view_.reset();
    }

    double loadSeconds_;
    std::shared_ptr<HouseCreative> creative_;
    std::weak_ptr<Unit> self_;
    engine::Ref<engine::GameObject> view_;
};

std::shared_ptr<AdUnit> HouseAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Interstitial, loadSeconds_, creative_);
    unit->Bind(unit);
    Track(unit);
    return unit;
}

// The size and position are ignored: a house banner is always the full-width strip at the top.
std::shared_ptr<AdUnit> HouseAdNetwork::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    auto unit = std::make_shared<Unit>(adUnitId, TickedAdUnit::Format::Banner, loadSeconds_, creative_);
    unit->Bind(unit);
    Track(unit);
    return unit;
}

}  // namespace game
