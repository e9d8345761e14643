#pragma once
// What the engine needs from the machine it runs on. Two implementations: a headless one
// (no window, no sound card, fixed 1/60 s frames) and one on SDL2.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_fit.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

// One input happening reported by the platform, positions in logical canvas pixels.
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Wheel,
        Pause,
        Resume,
        Quit,
        Resize
    };
    Kind kind = Kind::PointerDown;
    int id = 0;       // finger id for touches
    Vec2 position;    // canvas pixels
    std::string key;  // key name: "Escape", "F2", "Space", "A", ...
    float wheel = 0;  // wheel steps, positive away from the user
};

// Decoded sound ready for a device: 16-bit PCM.
struct PcmData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Registers a clip under an id; the device may convert it once here, or keep the samples
    // as they are (handed over, so a long track is never held twice).
    virtual void LoadClip(int clipId, PcmData pcm) = 0;
    // Lets go of a clip's samples (a music track not playing); playing it is then silent until
    // LoadClip gives it samples again.
    virtual void UnloadClip(int clipId) = 0;
    // Starts a one-shot on the shared effects channel group; overlapping plays mix.
    virtual void PlayOneShot(int clipId, float volume) = 0;
    // The single looping music voice (clipId < 0 stops it).
    virtual void PlayMusic(int clipId, bool loop, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Headless() const = 0;
    // Seconds since the previous frame (a fixed 1/60 s when headless).
    virtual double FrameSeconds() = 0;
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Whether PollEvents would deliver something now (unknown counts as yes).
    virtual bool EventsPending() const { return true; }
    virtual void Present(const DrawList& list) = 0;
    // Renders the list offscreen and writes a PNG; false with a logged reason on failure.
    virtual bool SaveScreenshot(const DrawList& list, const std::string& pngPath) = 0;
    virtual AudioDevice& Audio() = 0;
    // Real window size in pixels (the canvas sits in its middle, the rest of it shows more).
    virtual Vec2 WindowSize() const = 0;
    // Parts of the window the system keeps for itself (notch, rounded corners, gesture bar).
    virtual SafeInsets SafeArea() const { return {}; }
    // Services the game asks of the OS.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShareText(const std::string& subject, const std::string& body) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string PrefPath() = 0;  // player's data folder, ending with '/'
};

}  // namespace engine
