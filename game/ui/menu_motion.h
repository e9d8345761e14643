#pragma once
// How popups move: a pop of about 0.3 s when a menu opens (its clip ends in the OnFinished
// event), a 0.2 s shrink when it closes, and one shared shade under the topmost open popup
// that dims and blocks whatever lies below. Menus animate on unscaled time, since the pause
// menu sets the time scale to 0 while it is shown.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace game::ui {

inline constexpr float kShowSeconds = 0.3f;
inline constexpr float kCloseSeconds = 0.2f;
// The failed offer waits for the player at this point of "bannerFailed", then plays on to
// its end once the player has chosen.
inline constexpr float kBannerFailedDecision = 0.45f;
inline constexpr float kBannerFailedLength = 0.6f;

// The opening pop: scale 0.6 -> 1.06 -> 1 and OnFinished at its end (held for holdSeconds
// first, for banners that stay on screen for a while).
engine::AnimClip ShowClip(const std::string& name = "Show", float holdSeconds = 0);
// "bannerFailed": pops in, calls WaitForGiveUp at the decision point, OnFinished at its end.
engine::AnimClip BannerFailedClip();
// Adds an unscaled-time animator with the clip to the menu object.
engine::Animator& AddMenuAnimator(engine::GameObject& menu, engine::AnimClip clip);

// The shade "Shade" of the menu's canvas goes just under the topmost shown popup of that
// canvas, or away when none is shown. Menus call it when they are shown and hidden.
void RefreshShade(engine::GameObject& canvas);

}  // namespace game::ui
