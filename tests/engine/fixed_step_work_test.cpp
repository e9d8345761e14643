// Fixed-step work under the fast-forward: a run that jumps quiet frames must see every routine
// resume in the same frame and fixed step, with the same values, as one that steps each frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Eases a value towards 1 each fixed step and finishes once past 0.99.
class Approach final : public FixedStepWork {
public:
    explicit Approach(float& value) : value_(value) {}
    bool Step(double) override {
        value_ += (1 - value_) * 0.1f;
        return value_ > 0.99f;
    }
    int QuietSteps(const double*, int count) const override {
        float v = value_;
        for (int k = 0; k < count; ++k) {
            v += (1 - v) * 0.1f;
            if (v > 0.99f) return k;
        }
        return count;
    }

private:
    float& value_;
};

// Raises a flag in its Update of one given frame, and says so to the fast-forward.
struct FlagRaiser : Component {
    int64_t atFrame = 0;
    bool* flag = nullptr;
    void Update() override {
        if (Time::frameCount() == atFrame) *flag = true;
    }
    int QuietFrames(int frames, float, float) const override {
        const int64_t until = atFrame - Time::frameCount() - 1;  // the flag's frame must run
        return until < 0 ? frames : static_cast<int>(std::min<int64_t>(frames, until));
    }
};

struct Record {
    std::vector<int64_t> frames, steps;
    float approached = 0;
    bool operator==(const Record&) const = default;
};

struct Runner : Component {
    Record* out = nullptr;
    bool* flag = nullptr;
    float value = 0;
    void Start() override {
        StartRoutine(Poll());
        StartRoutine(Slide());
    }
    Routine Poll() {
        co_await Seconds(0.25f);
        co_await FixedStepUntil([this] { return *flag; });
        Note();
    }
    Routine Slide() {
        Approach approach(value);
        co_await EachFixedStep(approach);
        out->approached = value;
        Note();
        co_await Seconds(0.5f);
        co_await FixedStepUntil([this] { return *flag; });
        Note();
    }
    void Note() {
        out->frames.push_back(Time::frameCount());
        out->steps.push_back(Time::fixedStepCount());
    }
};

class FixedStepWorkTest : public EngineTest {
protected:
    Record Play(bool fastForward, int64_t flagFrame) {
        Init(platform, 1);
        Record record;
        bool flag = false;
        eng().SetFastForward(fastForward);
        GameObject& o = GameObject::Create("o");
        auto& raiser = o.AddComponent<FlagRaiser>();
        raiser.atFrame = flagFrame;
        raiser.flag = &flag;
        auto& runner = o.AddComponent<Runner>();
        runner.out = &record;
        runner.flag = &flag;
        eng().RunUntil([&] { return record.frames.size() == 3; }, 5);
        eng().SetFastForward(false);
        return record;
    }
    void Init(Platform& p, uint64_t seed) {
        eng().Init(p, seed);
        eng().RegisterScene("test", [] {});
        eng().LoadScene("test");
    }
};

TEST_F(FixedStepWorkTest, JumpedFramesResumeEveryRoutineWhereSteppingDoes) {
    // The flag rises before the poll starts, during it, and after the slide ends.
    for (int64_t flagFrame : {3, 20, 40, 90}) {
        const Record stepped = Play(false, flagFrame);
        const int64_t jumpedBefore = eng().SkippedFrames();
        const Record jumped = Play(true, flagFrame);
        ASSERT_EQ(stepped.frames.size(), 3u) << flagFrame;
        EXPECT_EQ(jumped, stepped) << "flag at frame " << flagFrame;
        EXPECT_GT(eng().SkippedFrames(), jumpedBefore) << "the run jumped no frame at all";
    }
}

}  // namespace
