#pragma once
// Sound clips and sources. A source plays one clip (looping for music) or overlapping
// one-shots; its volume is how the player's switches silence it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/platform.h"

namespace engine {

class AudioClip {
public:
    // Registers the sound with the platform's device once; the clip is then shared by handle.
    // The device keeps the samples in its own format, so the clip keeps none. A clip with no
    // samples is silent and registers nothing until Replace gives it some.
    static std::shared_ptr<AudioClip> Create(std::string name, PcmData pcm);
    // Registers new samples under the same id (a sound that was still being made when its clip
    // was needed). Sources playing the clip stop; a loop must be played again.
    void Replace(PcmData pcm);
    // Lets go of the samples (length 0 after); Replace gives the clip samples again.
    void Unload();
    const std::string& name() const { return name_; }
    int id() const { return id_; }
    float length() const { return length_; }

private:
    std::string name_;
    int id_ = -1;
    float length_ = 0;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Overlapping one-shot at this source's volume; every one is remembered for tests.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);

    // Names of one-shots played since the last ClearHistory (a played sound at volume 0
    // is still recorded, with the volume, so tests can tell a muted play).
    struct Played {
        std::string name;
        float volume;
    };
    static const std::vector<Played>& History();
    static void ClearHistory();

protected:
    void OnDisable() override;

private:
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace engine
