#pragma once
// Animators as data: named clips with a length, position/scale/alpha curves and events at
// given times; triggers, int and bool parameters choose which clip plays.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A key with its slopes (value per second) on each side; the default slopes are flat, so a
// curve eases out of and into every key unless it says otherwise.
struct CurveKey {
    float time;
    Vec3 value;
    Vec3 inTangent{};
    Vec3 outTangent{};
};

struct AnimEvent {
    float time;
    std::string name;
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<CurveKey> position;  // local position
    std::vector<CurveKey> scale;     // local scale
    std::vector<CurveKey> alpha;     // x is the alpha of the object's sprite, image or text
    std::vector<AnimEvent> events;
    std::string next;  // clip that follows a non-looping clip ("" stays on the last frame)
};

// Cubic Hermite interpolation through keys sorted by time, each span shaped by the out slope
// of its first key and the in slope of its second (held flat outside the keys).
Vec3 SampleCurve(const std::vector<CurveKey>& keys, float time);

class Animator : public Component {
public:
    float speed = 1;
    bool unscaledTime = false;
    // The clip's time and events run as ever but its scale curve leaves the object alone: a
    // calmer look that changes no timing.
    bool holdScale = false;
    // Called for every event a clip passes, with the event's name.
    std::function<void(const std::string&)> onEvent;

    void AddClip(AnimClip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Plays a clip from its start; the entry clip is the first one added.
    void Play(const std::string& clipName);
    // A trigger plays the clip mapped to it (by default the clip of the same name).
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    void MapTrigger(const std::string& trigger, const std::string& clipName) { triggerClips_[trigger] = clipName; }
    // An int or bool parameter can switch clips: when it takes the value, the clip plays.
    void MapInteger(const std::string& parameter, int value, const std::string& clipName);
    void SetInteger(const std::string& parameter, int value);
    int GetInteger(const std::string& parameter) const;
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;

    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }
    bool IsPlaying(const std::string& clipName) const { return current_ == clipName && !finished_; }
    // Advances by dt now (the engine calls this from Update with the frame time).
    void Advance(float dt);

    // Fast-forward: a clip plays on through frames in which it fires no event and does not end.
    int QuietFrames(int frames, float dt, float unscaledDt) const override;
    void SkipFrames(int frames, float dt, float unscaledDt) override;

protected:
    void Update() override;
    void OnEnable() override;

private:
    void Apply();
    // Advance's arithmetic without its effects: false when the step would fire an event or
    // end the clip (then the step is left undone).
    static bool QuietStep(const AnimClip& clip, float dt, float& time, bool& entered);
    std::map<std::string, AnimClip> clips_;
    std::string entry_;
    std::string current_;
    const AnimClip* clip_ = nullptr;  // current_'s clip: map nodes stay put, and a per-frame lookup by name is not free
    float time_ = 0;
    bool finished_ = false;
    bool entered_ = false;
    std::map<std::string, std::string> triggerClips_;
    std::map<std::string, std::map<int, std::string>> intClips_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
};

}  // namespace engine
