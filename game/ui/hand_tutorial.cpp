/*
 * Runs an endless routine that slides the hand along the swap AI suggests. Each pass reads the tip
 * piece and direction afresh, so a changed tip takes effect at the next pass.
 */
#include "game/ui/hand_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/board/ai.h"
#include "game/board/item.h"

namespace game {

void HandTutorial::PrepareAnimateHand() { StartRoutine(AnimateHand()); }

engine::Routine HandTutorial::AnimateHand() {
    for (;;) {
        speed_ = 1;
        if (AI::THIS && AI::THIS->tipItem) transform().SetPosition(AI::THIS->tipItem->transform().position());
        const engine::Vec3 at = transform().position();
        const engine::Vec3 direction = AI::THIS ? AI::THIS->vDirection : engine::Vec3{};
        start_ = {at.x + kFingerOffset.x, at.y + kFingerOffset.y};
        end_ = {at.x + direction.x + kFingerOffset.x, at.y + direction.y + kFingerOffset.y};
        const float dx = end_.x - start_.x;
        const float dy = end_.y - start_.y;
        distance_ = std::sqrt(dx * dx + dy * dy);
        fraction_ = 0;
        startTime_ = engine::Time::time();
        while (fraction_ < 1) {
            co_await engine::FixedStep();
            // Without a direction the length is 0; leaving here avoids dividing by it.
            if (distance_ <= 0) break;
            // At speed 1 a slide of 2 units is half done after 1 second.
            fraction_ = static_cast<float>((engine::Time::time() - startTime_) * speed_ / distance_);
            // Capped at 1 so that a late step ends on the target and not beyond it.
            const float f = fraction_ < 1 ? fraction_ : 1;
            transform().SetPosition({start_.x + dx * f, start_.y + dy * f, 0});
        }
        co_await engine::FixedStep();
    }
}

}  // namespace game
