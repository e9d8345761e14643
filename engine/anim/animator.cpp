/*
 * Plays clips on an object: Play picks a clip and rewinds the clock, Advance moves the clock,
 * fires the events it passes and then wraps, holds or hands over to the next clip, and Apply
 * writes the sampled curves to the object. Triggers and integer parameters lead to Play, while
 * bools are only stored. QuietFrames and SkipFrames repeat Advance's clock arithmetic through
 * QuietStep, so a jump lands on the same time as single frames would. SkipFrames relies on a count
 * that QuietFrames has allowed.
 */
#include "engine/anim/animator.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"

namespace engine {

Vec3 SampleCurve(const std::vector<CurveKey>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a step: at that very time the first one's value is
        // returned, just after it the curve goes on from the second.
        if (time <= keys[i].time) {
            const CurveKey& a = keys[i - 1];
            const CurveKey& b = keys[i];
            const float span = b.time - a.time;
            if (span <= 0) return b.value;
            const float t = (time - a.time) / span;
            const float t2 = t * t, t3 = t2 * t;
            const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
            const float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
            // Slopes are per second while t runs from 0 to 1, hence the factor span. With flat
            // slopes, going from 0 to 10 gives 1.5625 at t = 0.25 and 5 at t = 0.5.
            return a.value * h00 + a.outTangent * (h10 * span) + b.value * h01 + b.inTangent * (h11 * span);
        }
    }
    return keys.back().value;
}

void Animator::AddClip(AnimClip clip) {
    if (entry_.empty()) entry_ = clip.name;
    std::string name = clip.name;
    // A clip added again under a known name is overwritten in its map node, so clip_ stays valid
    // if that clip is playing.
    clips_[name] = std::move(clip);
}

void Animator::OnEnable() {
    // Like a restarted state machine: the entry clip plays again each time the object comes on.
    if (!entry_.empty()) Play(entry_);
}

void Animator::Play(const std::string& clipName) {
    auto it = clips_.find(clipName);
    // An unknown name leaves the running clip as it is.
    if (it == clips_.end()) return;
    current_ = clipName;
    clip_ = &it->second;
    time_ = 0;
    finished_ = false;
    // Advance switches updates off when a clip ends, so each start has to switch them on again.
    SetNeedsUpdate(true);
    entered_ = false;
    // Shows the first pose at once instead of one frame later.
    Apply();
}

void Animator::SetTrigger(const std::string& trigger) {
    auto mapped = triggerClips_.find(trigger);
    Play(mapped != triggerClips_.end() ? mapped->second : trigger);
}

// SetTrigger acts immediately, so no pending trigger is left to clear.
void Animator::ResetTrigger(const std::string&) {}

void Animator::MapInteger(const std::string& parameter, int value, const std::string& clipName) {
    intClips_[parameter][value] = clipName;
}

void Animator::SetInteger(const std::string& parameter, int value) {
    // The old value is not compared: setting the same value again restarts its clip.
    ints_[parameter] = value;
    auto p = intClips_.find(parameter);
    if (p == intClips_.end()) return;
    auto c = p->second.find(value);
    if (c != p->second.end()) Play(c->second);
}

int Animator::GetInteger(const std::string& parameter) const {
    auto it = ints_.find(parameter);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& parameter, bool value) { bools_[parameter] = value; }

bool Animator::GetBool(const std::string& parameter) const {
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second;
}

void Animator::Update() { Advance((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed); }

void Animator::Advance(float dt) {
    if (clip_ == nullptr || finished_) return;
    const AnimClip& clip = *clip_;
    float before = time_;
    float after = time_ + dt;
    // Events at time 0 fire on the first advance after the clip starts.
    for (const AnimEvent& e : clip.events) {
        // The old time is excluded, since an event there belonged to the step before. Until
        // entered_ is set it is included, which is how an event at 0 fires. The 1e-4 allows for
        // float sums that fall just short.
        bool crossed = (e.time > before && e.time <= after + 1e-4f) ||
                       (!entered_ && e.time <= after + 1e-4f && e.time >= before);
        if (crossed && onEvent) {
            std::string name = e.name;
            onEvent(name);
            // time_ is not moved until the events are done, so a changed value shows that the
            // handler restarted this clip. Going on would overwrite the new start with the old
            // clip's time.
            if (clip_ != &clip || time_ != before) return;  // the event switched clips
        }
    }
    entered_ = true;
    time_ = after;
    if (time_ >= clip.length - 1e-4f) {
        // Overshoot is kept: with length 1, a time of 1.02 wraps to about 0.02. A clip of zero
        // length would never leave the subtraction loop, so it ends even when set to loop.
        if (clip.loop && clip.length > 0) {
            while (time_ >= clip.length) time_ -= clip.length;
            entered_ = false;
        } else {
            time_ = clip.length;
            finished_ = true;
            Apply();
            // Play clears finished_ only if the next clip exists; otherwise the last pose stays
            // and updates go off below. The next clip starts at 0, without the overshoot.
            if (!clip.next.empty()) Play(clip.next);
            // An ended clip holds its last frame: nothing to do each frame until the next Play.
            if (finished_) SetNeedsUpdate(false);
            return;
        }
    }
    Apply();
}

// Tolerances, wrapping and the entered flag must match Advance, or a skip could pass over an event
// or drift from the real clock.
bool Animator::QuietStep(const AnimClip& clip, float dt, float& time, bool& entered) {
    const float before = time;
    const float after = time + dt;
    for (const AnimEvent& e : clip.events) {
        if ((e.time > before && e.time <= after + 1e-4f) || (!entered && e.time <= after + 1e-4f && e.time >= before))
            return false;
    }
    float next = after;
    bool nextEntered = true;
    if (next >= clip.length - 1e-4f) {
        if (!clip.loop || clip.length <= 0) return false;
        while (next >= clip.length) next -= clip.length;
        nextEntered = false;
    }
    time = next;
    entered = nextEntered;
    return true;
}

int Animator::QuietFrames(int frames, float dt, float unscaledDt) const {
    if (clip_ == nullptr || finished_) return frames;
    const float step = (unscaledTime ? unscaledDt : dt) * speed;
    float time = time_;
    // Works on copies, so asking changes nothing. From time 0 with a step of 0.1 and an event at
    // 0.35, the fourth step crosses it and the answer is 3.
    bool entered = entered_;
    for (int k = 0; k < frames; ++k) {
        if (!QuietStep(*clip_, step, time, entered)) return k;
    }
    return frames;
}

void Animator::SkipFrames(int frames, float dt, float unscaledDt) {
    if (clip_ == nullptr || finished_) return;
    const float step = (unscaledTime ? unscaledDt : dt) * speed;
    // Added step by step, not as frames * step, to get the same float rounding as single frames.
    for (int k = 0; k < frames; ++k) QuietStep(*clip_, step, time_, entered_);
    Apply();
}

void Animator::Apply() {
    if (clip_ == nullptr) return;
    const AnimClip& clip = *clip_;
    // An empty curve leaves its property to whoever else sets it.
    if (!clip.position.empty()) transform().localPosition = SampleCurve(clip.position, time_);
    if (!clip.scale.empty() && !holdScale) transform().localScale = SampleCurve(clip.scale, time_);
    if (!clip.alpha.empty()) {
        float a = SampleCurve(clip.alpha, time_).x;
        if (auto* r = GetComponent<SpriteRenderer>()) r->color.a = a;
        if (auto* i = GetComponent<Image>()) i->color.a = a;
        if (auto* t = GetComponent<Text>()) t->color.a = a;
    }
}

}  // namespace engine
