#pragma once
// ProgressBarScript: the level's score bar. Its fill runs from 0 to the three-star score, and
// its three star markers sit at the star scores' whole percents of the bar.
#include <array>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class ProgressBarScript : public engine::Component {
public:
    // The bar that was enabled last.
    static inline ProgressBarScript* Instance = nullptr;
    engine::Image* slider = nullptr;             // the bar's own image
    float maxWidth = 1;                          // fill amount of a full bar
    std::array<engine::GameObject*, 3> stars{};  // markers; the first child of each lights it

    // Fill = maxWidth * x, never past maxWidth.
    void UpdateDisplay(float x);
    // Places markers 0 and 1 at the star scores (integer percents), moved left where they would
    // crowd the next one, and unlights all three.
    void PrepareStars();
    // The third marker's place, at the bar's right end; markers keep this far apart.
    static constexpr float kLastMarkerX = 140;
    static constexpr float kMarkerGap = 56;

    // Local x of a marker on a bar `width` wide for `starScore` out of `star3`.
    static float MarkerX(float width, int starScore, int star3);

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
