#include "game/profile/lifes_add_counter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"

namespace game {

namespace {

// The text of the zero date-time value in the stored form; treated like an empty text.
constexpr const char* kZeroDateTime = "0001-01-01T00:00:00";

}  // namespace

void LIFESAddCounter::Start() {
    text = GetComponent<engine::Text>();
    if (InitScript::Instance != nullptr) TotalTimeForRestLife = InitScript::Instance->RegenerationPeriod();
}

bool LIFESAddCounter::CheckPassedTime() { return CatchUp(TotalTimeForRestLife); }

void LIFESAddCounter::TimeCount(float tick) { Count(tick, TotalTimeForRestLife); }

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

bool LIFESAddCounter::CatchUp(float period) {
    InitScript* profile = InitScript::Instance;
    if (profile == nullptr) return false;
    const double now = engine::WallClock::Now();
    if (InitScript::DateOfExit.empty() || InitScript::DateOfExit == kZeroDateTime) {
        InitScript::DateOfExit = engine::WallClock::FormatLocal(now);
    }
    double passed = 0;
    if (auto exitMoment = engine::WallClock::ParseLocal(InitScript::DateOfExit)) {
        passed = now - *exitMoment;
    } else {
        // A date written by another build or a hand-edited save: count from now rather than
        // crediting or taking an unknown span.
        engine::Log::Warning(
            "DateOfExit \"{}\" is not a local date and time (YYYY-MM-DDTHH:MM:SS); counting lives from now",
            InitScript::DateOfExit);
    }
    // Everything up to now is counted from here on; a later catch-up must not count it again.
    InitScript::DateOfExit = engine::WallClock::FormatLocal(now);
    if (passed > static_cast<double>(period) * (profile->CapOfLife - InitScript::Lifes)) {
        profile->RestoreLifes();
        InitScript::RestLifeTimer = 0;
        return false;
    }
    Count(static_cast<float>(passed), period);
    return true;
}

void LIFESAddCounter::Count(float tick, float period) {
    if (InitScript::RestLifeTimer <= 0) InitScript::RestLifeTimer = period;
    InitScript::RestLifeTimer -= tick;
    InitScript* profile = InitScript::Instance;
    // One second, not zero: the label never shows 00:00 before the life arrives.
    if (InitScript::RestLifeTimer <= 1 && profile != nullptr && InitScript::Lifes < profile->CapOfLife) {
        profile->AddLife(1);
        InitScript::RestLifeTimer = period;
    }
}

void LIFESAddCounter::CreditTimeAway() {
    InitScript* profile = InitScript::Instance;
    if (running_ != nullptr || profile == nullptr || InitScript::Lifes >= profile->CapOfLife) return;
    CatchUp(profile->RegenerationPeriod());
}

void LIFESAddCounter::Wait() {
    startTimer = false;
    if (running_ != this) return;
    // The frames counted the time up to now; what comes next is credited from here.
    running_ = nullptr;
    InitScript::DateOfExit = engine::WallClock::NowText();
}

std::string LIFESAddCounter::LabelText() const {
    InitScript* profile = InitScript::Instance;
    if (profile == nullptr || InitScript::Lifes >= profile->CapOfLife) return "   Full";
    const float t = InitScript::RestLifeTimer;
    if (profile->TotalTimeForRestLifeHours > 0) {
        const float h = std::floor(t / 3600);
        const float m = std::floor((t - h * 3600) / 60);
        const float s = std::floor(t - h * 3600 - m * 60);
        return fmt::format("{:02}:{:02}:{:02}", static_cast<int>(h), static_cast<int>(m), static_cast<int>(s));
    }
    const float m = std::floor(t / 60);
    const float s = std::floor(t - m * 60);
    return fmt::format("{:02}:{:02}", static_cast<int>(m), static_cast<int>(s));
}

void LIFESAddCounter::Update() {
    InitScript* profile = InitScript::Instance;
    if (profile == nullptr) return;
    // A desktop window that lost focus still draws frames; the time it is away is credited on
    // resume from DateOfExit, so these frames must not count it a second time.
    const bool appPaused = engine::Engine::Get().paused();
    if (!appPaused && !startTimer && InitScript::Lifes < profile->CapOfLife) {
        if (CheckPassedTime()) startTimer = true;
    }
    // Scaled frame time: the clock stands still while the game is paused.
    if (startTimer && !appPaused) {
        running_ = this;
        TimeCount(engine::Time::deltaTime());
    }
    if (!gameObject().activeInHierarchy() || text == nullptr) return;
    if (InitScript::Lifes < profile->CapOfLife) text->SetEnabled(true);
    text->text = LabelText();
}

void LIFESAddCounter::OnEnable() { Wait(); }

void LIFESAddCounter::OnDisable() { Wait(); }

void LIFESAddCounter::OnDestroy() { Wait(); }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        CreditTimeAway();
        InitScript::DateOfExit = engine::WallClock::NowText();
    }
    Wait();
}

void LIFESAddCounter::OnApplicationQuit() {
    CreditTimeAway();
    InitScript::DateOfExit = engine::WallClock::NowText();
}

}  // namespace game
