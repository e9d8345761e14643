#pragma once
// The music player on the object "Music": the tracks and the one looping source
// they play on. Track 0 is the map theme the profile starts, track 1 the level
// theme every level restarts. Once the rendered tracks are in, only the one
// playing is held: the other is read back from the cache when it is asked for
// (six megabytes a track), and plays a moment later.
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "game/audio/synth/synth_clip.h"

namespace game {

class MusicBase : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> music;

    // The live music player: the latest one created (an earlier one is left
    // alone).
    static inline MusicBase* Instance = nullptr;

    // The music source (an AudioSource on this object, added when missing).
    engine::AudioSource& Source();
    // Stops the source, sets it looping on music[track] and plays it from its
    // beginning.
    void PlayTrack(int track);
    // Whether the player stands at the listener (it had no parent when it woke).
    bool followsListener() const { return followsListener_; }
    // The rendered tracks are in (RenderedAudioArrival): from now on a track not
    // playing is let go.
    void TracksArrived();

protected:
    // Without a parent the player goes to the main camera, so the music plays at
    // the listener. The engine carries only root objects across scene loads, so
    // instead of becoming the camera's child it stays a root and takes the
    // camera's position every frame.
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StandAtListener();
    // Lets go of every track but the current one, and asks for the current one
    // when it is not held.
    void HoldOnlyTheCurrentTrack();
    // Gives the track read back to its clip, and starts it if it is still the one
    // meant to play.
    void TakeTrackReadBack();

    engine::AudioSource* source_ = nullptr;
    bool followsListener_ = false;
    bool arrived_ = false;
    int current_ = -1;  // the track last asked for
    int reading_ = -1;  // the track being read back, with its future
    std::future<synth::SynthClip> readBack_;
};

}  // namespace game
