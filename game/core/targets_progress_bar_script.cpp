#include "game/core/targets_progress_bar_script.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"

namespace game {

void ProgressBarScript::OnEnable() {
    Instance = this;
    slider = GetComponent<engine::Image>();
    maxWidth = 1;
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ProgressBarScript::UpdateDisplay(float x) {
    if (slider != nullptr) slider->fillAmount = std::min(maxWidth * x, maxWidth);
}

float ProgressBarScript::MarkerX(float width, int starScore, int star3) {
    // Whole percents, as the designers placed them.
    static_assert(kMaxStarScore <= std::numeric_limits<int>::max() / 100, "starScore * 100 must fit an int");
    const int percent = star3 > 0 ? starScore * 100 / star3 : 0;
    return width * static_cast<float>(percent) / 100 - width * 0.5f;
}

void ProgressBarScript::PrepareStars() {
    const LevelManager* lm = LevelManager::THIS;
    if (lm != nullptr && slider != nullptr && lm->star3 > 0) {
        const float w = slider->size.x;
        const int scores[2] = {lm->star1, lm->star2};
        // Close star scores (a two-star score near the three-star one) would stack the markers:
        // each keeps a marker's width from the next, so all three read at a glance.
        float next = stars[2] != nullptr ? stars[2]->transform.localPosition.x : kLastMarkerX;
        for (size_t k = 2; k-- > 0;) {
            if (stars[k] == nullptr) continue;
            engine::Vec3& p = stars[k]->transform.localPosition;
            next = std::min(MarkerX(w, scores[k], lm->star3), next - kMarkerGap);
            p = {next, p.y, 0};
        }
    }
    for (engine::GameObject* marker : stars) {
        if (marker != nullptr && marker->transform.childCount() > 0)
            marker->transform.GetChild(0)->gameObject().SetActive(false);
    }
}

}  // namespace game
