#include "game/playtest/playtest_quiet.h"

#include "engine/core/engine.h"
#include "game/ads/ad_services.h"
#include "game/ads/ads_controller.h"
#include "game/audio/music_base.h"
#include "game/board/board_effects.h"
#include "game/board/item.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/core/save_notice.h"
#include "game/playtest/silent_ad_network.h"
#include "game/profile/init_script.h"
#include "game/ui/animation_manager.h"
#include "game/ui/bound_label.h"
#include "game/ui/counter.h"
#include "game/ui/gui_events.h"
#include "game/ui/menu_cotroller.h"

namespace game {

namespace {
const std::shared_ptr<AdNetwork>& SilentAds() {
    static const std::shared_ptr<AdNetwork> silent = std::make_shared<SilentAdNetwork>();
    return silent;
}
}  // namespace

void UseSilentAds() {
    AdServices& ads = AdServices::Get();
    ads.audienceNetwork = SilentAds();
    ads.admob = SilentAds();
}

void RegisterQuietChecks() {
    engine::Engine& eng = engine::Engine::Get();
    // A piece does something per frame only while dragged or when its kind is to change
    // (its Update also copies COLOR into COLORView). Once a dragged piece's swap is under way
    // (its direction chosen), its Update only works out the pointer's offset again, which
    // comes out the same while the pointer rests.
    eng.SetQuietCheck(engine::TypeKeyOf<Item>(), [](const engine::Component& c) {
        const Item& i = static_cast<const Item&>(c);
        return (!i.dragThis || i.switchDirection != engine::Vec3()) && i.COLORView == i.COLOR &&
               (i.currentType == ItemsTypes::INGREDIENT || i.currentType == i.debugType);
    });
    // The level manager's Update reads only keys and the pointer, which the engine checks
    // are quiet before it jumps.
    eng.SetQuietCheck(engine::TypeKeyOf<LevelManager>(), [](const engine::Component&) { return true; });
    // The ads controller ticks the ad networks; the silent one has nothing to deliver.
    eng.SetQuietCheck(engine::TypeKeyOf<AdsController>(), [](const engine::Component&) {
        const AdServices& ads = AdServices::Get();
        auto silent = [](const std::shared_ptr<AdNetwork>& n) { return !n || n == SilentAds(); };
        return silent(ads.audienceNetwork) && silent(ads.admob);
    });
    // Labels and pictures that show a value: each frame writes what the state says, and the
    // state does not move while frames are jumped (the next frame run writes it again).
    auto shows = [](const engine::Component&) { return true; };
    eng.SetQuietCheck(engine::TypeKeyOf<ui::BoundLabel>(), shows);
    eng.SetQuietCheck(engine::TypeKeyOf<ui::BoundImage>(), shows);
    eng.SetQuietCheck(engine::TypeKeyOf<Counter_>(), shows);
    eng.SetQuietCheck(engine::TypeKeyOf<BoostIcon>(), shows);
    // The music player stands where the camera is.
    eng.SetQuietCheck(engine::TypeKeyOf<MusicBase>(), shows);
    // Menus answer the back key only.
    eng.SetQuietCheck(engine::TypeKeyOf<AnimationManager>(), shows);
    // The social buttons hide themselves when the social features are off.
    eng.SetQuietCheck(engine::TypeKeyOf<GUIEvents>(), [](const engine::Component& c) {
        const std::string& name = c.gameObject().name;
        return (name != "FaceBook" && name != "Share") || (LevelManager::THIS && LevelManager::THIS->FacebookEnable);
    });
    // The menu controller fills its loading bar while the loading screen shows.
    eng.SetQuietCheck(engine::TypeKeyOf<MenuCotroller>(), [](const engine::Component& c) {
        const auto& m = static_cast<const MenuCotroller&>(c);
        return m.LoadingContainer == nullptr || !m.LoadingContainer->activeSelf();
    });
    // The profile's start-up script answers one debug key and nothing else.
    eng.SetQuietCheck(engine::TypeKeyOf<InitScript>(), [](const engine::Component&) { return true; });
    // The save notice repeats its message on a clock only while saving fails.
    eng.SetQuietCheck(engine::TypeKeyOf<SaveNotice>(),
                      [](const engine::Component&) { return engine::Engine::Get().Store().SaveProblem().empty(); });
}

}  // namespace game
