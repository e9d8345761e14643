/*
 * Feeds a script's timed events into the event list of a wrapped platform. FrameSeconds advances
 * the script clock, and PollEvents and TakeDueScreenshots walk the same events up to that clock
 * with separate cursors, so neither uses up the other's entries. Both stop at the first event not
 * yet due, so the list has to be in time order.
 */
#include "app/orchardia/scripted_platform.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

using engine::PlatformEvent;
using Kind = game::ScriptEvent::Kind;

ScriptedPlatform::ScriptedPlatform(engine::Platform& inner, std::vector<game::ScriptEvent> events)
    : inner_(inner), events_(std::move(events)) {}

double ScriptedPlatform::FrameSeconds() {
    const double seconds = inner_.FrameSeconds();
    elapsed_ += seconds;
    return seconds;
}

void ScriptedPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    inner_.PollEvents(out);
    // Releases queued by the previous poll go out before new presses; clearing the list here lets
    // the loop below refill it for the next poll.
    for (PlatformEvent& release : releases_) out.push_back(std::move(release));
    releases_.clear();
    for (; next_ < events_.size() && Due(events_[next_]); ++next_) {
        const game::ScriptEvent& e = events_[next_];
        PlatformEvent event;
        event.position = e.position;
        if (e.kind == Kind::Tap && !e.argument.empty()) {
            const engine::GameObject* target = engine::GameObject::Find(e.argument);
            if (target == nullptr || !target->activeInHierarchy()) {
                problems_.push_back(fmt::format("{}: no active object \"{}\" to tap", e.line, e.argument));
                // The loop's increment still runs, so a missed tap is reported once and dropped,
                // not retried.
                continue;
            }
            event.position = engine::EventSystem::ScreenPointOf(*target);
        }
        switch (e.kind) {
            case Kind::Down: event.kind = PlatformEvent::Kind::PointerDown; break;
            case Kind::Move: event.kind = PlatformEvent::Kind::PointerMove; break;
            case Kind::Up: event.kind = PlatformEvent::Kind::PointerUp; break;
            case Kind::Tap:
                event.kind = PlatformEvent::Kind::PointerDown;
                // The copy keeps the position already worked out, so press and release land on the
                // same point even if the target moves in between.
                releases_.push_back(event);
                releases_.back().kind = PlatformEvent::Kind::PointerUp;
                break;
            case Kind::Key:
                event.kind = PlatformEvent::Kind::KeyDown;
                event.key = e.argument;
                releases_.push_back(event);
                releases_.back().kind = PlatformEvent::Kind::KeyUp;
                break;
            case Kind::Screenshot: continue;
        }
        out.push_back(std::move(event));
    }
}

std::vector<std::string> ScriptedPlatform::TakeDueScreenshots() {
    std::vector<std::string> due;
    for (; nextScreenshot_ < events_.size() && Due(events_[nextScreenshot_]); ++nextScreenshot_) {
        if (events_[nextScreenshot_].kind == Kind::Screenshot) due.push_back(events_[nextScreenshot_].argument);
    }
    return due;
}
