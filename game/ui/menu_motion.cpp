/*
 * Builds the opening clips for popups and places the shared shade. The clips differ in length and
 * events but share the same pop, and AddMenuAnimator attaches either kind to a menu.
 */
#include "game/ui/menu_motion.h"

#include "engine/core/transform.h"
#include "game/ui/animation_manager.h"

namespace game::ui {

engine::AnimClip ShowClip(const std::string& name, float holdSeconds) {
    engine::AnimClip clip;
    clip.name = name;
    clip.length = kShowSeconds + holdSeconds;
    clip.scale = {{0, {0.6f, 0.6f, 1}}, {0.18f, {1.06f, 1.06f, 1}}, {kShowSeconds, {1, 1, 1}}};
    // The last scale key is at 0.3 s, so with a hold of 1 the clip lasts 1.3 s and the event fires
    // there.
    clip.events = {{clip.length, "OnFinished"}};
    return clip;
}

engine::AnimClip BannerFailedClip() {
    engine::AnimClip clip;
    clip.name = "bannerFailed";
    clip.length = kBannerFailedLength;
    clip.scale = {{0, {0.6f, 0.6f, 1}}, {0.18f, {1.06f, 1.06f, 1}}, {kShowSeconds, {1, 1, 1}}};
    clip.events = {{kBannerFailedDecision, "WaitForGiveUp"}, {kBannerFailedLength, "OnFinished"}};
    return clip;
}

engine::Animator& AddMenuAnimator(engine::GameObject& menu, engine::AnimClip clip) {
    auto& animator = menu.AddComponent<engine::Animator>();
    animator.unscaledTime = true;
    animator.AddClip(std::move(clip));
    return animator;
}

void RefreshShade(engine::GameObject& canvas) {
    engine::Transform* shade = canvas.transform.Find("Shade");
    if (!shade) return;
    // Later siblings draw on top, so the last match wins.
    engine::Transform* top = nullptr;
    for (engine::Transform* child : canvas.transform.children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsPendingDestroy()) continue;
        auto* menu = object.GetComponent<AnimationManager>();
        if (menu && menu->shaded && !menu->closing()) top = child;
    }
    if (!top) {
        shade->gameObject().SetActive(false);
        return;
    }
    shade->gameObject().SetActive(true);
    const int topIndex = top->GetSiblingIndex();
    const int shadeIndex = shade->GetSiblingIndex();
    // Taking the shade out first shifts later siblings down by one. With the shade at 2 and the
    // popup at 5, index 4 is right; with the shade at 6 and the popup at 3, index 3 pushes the
    // popup to 4.
    shade->SetSiblingIndex(shadeIndex < topIndex ? topIndex - 1 : topIndex);
}

}  // namespace game::ui
