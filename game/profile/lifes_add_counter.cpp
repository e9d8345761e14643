#include "game/profile/lifes_add_counter.h"

#include <fmt/format.h>

#include <cmath>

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

bool LIFESAddCounter::CheckPassedTime() {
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
        engine::Log::Warning("DateOfExit \"{}\" is not a local date and time (YYYY-MM-DDTHH:MM:SS); counting lives from now",
                             InitScript::DateOfExit);
        InitScript::DateOfExit = engine::WallClock::FormatLocal(now);
    }
    if (passed > static_cast<double>(TotalTimeForRestLife) * (profile->CapOfLife - InitScript::Lifes)) {
        profile->RestoreLifes();
        InitScript::RestLifeTimer = 0;
        return false;
    }
    TimeCount(static_cast<float>(passed));
    return true;
}

void LIFESAddCounter::TimeCount(float tick) {
    if (InitScript::RestLifeTimer <= 0) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    InitScript* profile = InitScript::Instance;
    // One second, not zero: the label never shows 00:00 before the life arrives.
    if (InitScript::RestLifeTimer <= 1 && profile != nullptr && InitScript::Lifes < profile->CapOfLife) {
        profile->AddLife(1);
        ResetTimer();
    }
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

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
    if (!startTimer && InitScript::Lifes < profile->CapOfLife) {
        if (CheckPassedTime()) startTimer = true;
    }
    // Scaled frame time: the clock stands still while the game is paused.
    if (startTimer) TimeCount(engine::Time::deltaTime());
    if (!gameObject().activeInHierarchy() || text == nullptr) return;
    if (InitScript::Lifes < profile->CapOfLife) text->SetEnabled(true);
    text->text = LabelText();
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        InitScript::DateOfExit = engine::WallClock::NowText();
    } else {
        startTimer = false;
    }
}

void LIFESAddCounter::OnApplicationQuit() { InitScript::DateOfExit = engine::WallClock::NowText(); }

}  // namespace game
