#pragma once
// LIFESAddCounter: the life regeneration clock and its label. It counts the profile's
// RestLifeTimer down every frame while lives are missing, adds a life when a period runs out,
// and shows the time left or "   Full". Time spent away (app closed or paused, label hidden)
// is credited from the profile's DateOfExit when the label runs again, or by CreditTimeAway
// just before anything moves DateOfExit on.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

class LIFESAddCounter : public engine::Component {
public:
    engine::Text* text = nullptr;      // the label on the same object, found at start
    float TotalTimeForRestLife = 900;  // seconds per life; the profile's period once started
    bool startTimer = false;           // the catch-up is done and the clock runs

    // Credits the time since DateOfExit. False when the lives were refilled completely (the
    // clock then waits), true when the clock should run.
    bool CheckPassedTime();
    // Advances the clock by tick seconds; one call adds at most one life.
    void TimeCount(float tick);
    void ResetTimer();

    // The label text for the current lives and timer ("   Full" at the cap).
    std::string LabelText() const;

    // The time since DateOfExit that no running clock has counted, credited now: called by
    // whatever is about to overwrite DateOfExit (a pause, quitting, a level hiding the map), so
    // time away is never lost because the label was not running to see it.
    static void CreditTimeAway();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The clock that is counting the frames right now, if any: its time needs no credit.
    static inline LIFESAddCounter* running_ = nullptr;

    static bool CatchUp(float period);
    static void Count(float tick, float period);
    void Wait();
};

}  // namespace game
