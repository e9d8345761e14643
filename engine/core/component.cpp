/*
 * Passes a component's switching, routines and per-frame needs on to the one Engine, which holds
 * the phase lists and the scheduler. The component keeps only flags and its cached quiet check,
 * which QuietFrames consults for fast-forward.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Get().OnSetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroyed_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || destroyed_) return {};  // as the routine would end at once
    return Engine::Get().Routines().Start(std::move(routine), this, life_);
}

int Component::QuietFrames(int frames, float, float) const {
    constexpr unsigned char all = kEmptyUpdate | kEmptyFixedUpdate | kEmptyLateUpdate;
    if ((emptyCalls_ & all) == all) return frames;
    const Engine& engine = Engine::Get();
    // The version is never 0, so the first call looks the check up; a null result is cached too,
    // until SetQuietCheck changes the version.
    if (quietChecksSeen_ != engine.QuietChecksVersion()) {
        quietCheck_ = engine.QuietCheckFor(type_);
        quietChecksSeen_ = engine.QuietChecksVersion();
    }
    const auto* check = static_cast<const Engine::QuietCheck*>(quietCheck_);
    return check && (*check)(*this) ? frames : 0;
}

void Component::SetNeedsUpdate(bool needs) {
    if (!needs) {
        emptyCalls_ |= kEmptyUpdate;
        return;
    }
    if (!(emptyCalls_ & kEmptyUpdate)) return;
    // Cleared before Relist, which passes over a phase whose empty bit is set on a started
    // component.
    emptyCalls_ &= static_cast<unsigned char>(~kEmptyUpdate);
    Engine::Get().Relist(*this);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Engine::Get().Routines().StopOwnedBy(this); }

}  // namespace engine
