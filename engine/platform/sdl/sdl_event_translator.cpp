/*
 * Turns SDL events into PlatformEvents appended to the caller's list, with pointer positions
 * converted to canvas units. SetView supplies the window and output sizes behind that conversion,
 * so it has to run before positions mean anything and again whenever a size changes. Between
 * events the translator remembers whether the mouse is held, which fingers are down and whether it
 * is paused, and uses this to drop stray or duplicate events.
 */
#include "engine/platform/sdl/sdl_event_translator.h"

#include <set>

namespace engine {
namespace {

PlatformEvent Make(PlatformEvent::Kind kind, Vec2 position = {}, int id = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.position = position;
    e.id = id;
    return e;
}

}  // namespace

// The fit is worked out here once, so view_ and box_ must change together.
void SdlEventTranslator::SetView(const View& view) {
    view_ = view;
    box_ = ScreenFit::Of(view.outputWidth, view.outputHeight);
}

// Mouse positions come in window units, which can be coarser than output pixels. With a window 400
// wide and an output 800 wide, x = 100 becomes output pixel 200 before the canvas mapping. An
// empty window falls back to a factor of 1, avoiding a division by zero.
Vec2 SdlEventTranslator::WindowToCanvas(float x, float y) const {
    float sx = view_.windowWidth > 0 ? static_cast<float>(view_.outputWidth) / view_.windowWidth : 1;
    float sy = view_.windowHeight > 0 ? static_cast<float>(view_.outputHeight) / view_.windowHeight : 1;
    return box_.ToCanvas({x * sx, y * sy});
}

// The phone's back key shares the name of the Escape key, so one binding serves both. Keys SDL has
// no name for give an empty string, which Translate drops.
std::string SdlEventTranslator::KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "Escape";
    return SDL_GetKeyName(key);
}

// Several SDL events can report one change, such as focus lost followed by minimised; only the
// first produces a Pause or Resume.
void SdlEventTranslator::SetPaused(bool paused, std::vector<PlatformEvent>& out) {
    if (paused == paused_) return;
    paused_ = paused;
    out.push_back(Make(paused ? PlatformEvent::Kind::Pause : PlatformEvent::Kind::Resume));
}

// Gives each finger the lowest free slot and keeps it until lift-off. With slots 0 and 1 held,
// lifting 0 lets the next finger take 0 while the other stays 1. An unknown finger gets -1 unless
// allocate is set.
int SdlEventTranslator::FingerSlot(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    std::set<int> used;
    for (auto& [f, slot] : fingers_) used.insert(slot);
    int slot = 0;
    while (used.count(slot)) ++slot;
    fingers_[finger] = slot;
    return slot;
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A release whose press was never seen here is dropped, so PointerUp always follows a
            // PointerDown.
            if (!down && !mouseHeld_) return;
            mouseHeld_ = down;
            out.push_back(Make(down ? Kind::PointerDown : Kind::PointerUp,
                               WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            return;
        }
        case SDL_MOUSEMOTION:
            // Only drags: a phone has no hover, and the game reads moves as a held pointer.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
            out.push_back(Make(Kind::PointerMove,
                               WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            PlatformEvent e = Make(Kind::Wheel, WindowToCanvas(static_cast<float>(event.wheel.mouseX),
                                                               static_cast<float>(event.wheel.mouseY)));
            e.wheel = event.wheel.preciseY;
            // Flipped scrolling reports the opposite sign; negating it gives the same direction on
            // either setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.wheel = -e.wheel;
            out.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot; motion or lift-off of an unknown finger
            // is ignored.
            int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            // Finger coordinates are fractions of the window, so they scale straight to output
            // pixels without the window factor used for the mouse.
            Vec2 position = box_.ToCanvas({event.tfinger.x * view_.outputWidth, event.tfinger.y * view_.outputHeight});
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                        : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                     : Kind::TouchMove;
            // The slot was read above, so the TouchUp still carries it while the next finger can
            // reuse it.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            out.push_back(Make(kind, position, slot));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key down yields a single KeyDown, not a stream of repeats.
            if (event.key.repeat) return;
            std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) return;
            PlatformEvent e = Make(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
            e.key = std::move(name);
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, out); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false, out); return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Reports the output size from the last SetView, not the event's own numbers,
                    // so the caller must update the view before translating this event.
                    out.push_back(Make(
                        Kind::Resize, {static_cast<float>(view_.outputWidth), static_cast<float>(view_.outputHeight)}));
                    return;
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: SetPaused(true, out); return;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, out); return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.push_back(Make(Kind::Quit)); return;
        default: return;
    }
}

}  // namespace engine
