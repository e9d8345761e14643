/*
 * Finds effects by name through one table that ties each field name to the SoundBase member
 * holding its clip or list, and plays them all on a single source. LoadRoster fills those members
 * from clip names such as "swish/0", and the lookups by name go through the same table. The first
 * player to wake becomes Instance, which PlaySound needs; while it lives, a later one switches
 * itself off and is removed.
 */
#include "game/audio/sound_base.h"

#include <cassert>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {
namespace {

// One of the two member pointers is set and the other is null; callers test which to tell a single
// clip from a list. One and Many build the entries so that this holds.
struct RosterField {
    std::string_view name;
    SoundBase::Clip SoundBase::*clip;
    SoundBase::ClipList SoundBase::*list;
};

constexpr RosterField One(std::string_view name, SoundBase::Clip SoundBase::*clip) { return {name, clip, nullptr}; }
constexpr RosterField Many(std::string_view name, SoundBase::ClipList SoundBase::*list) {
    return {name, nullptr, list};
}

// A member of SoundBase that is not listed here cannot be loaded, played by name or reached by the
// code that hands over rendered samples. The strings must equal the clip names up to their slash,
// and FieldNames returns them in this order.
const RosterField kRoster[] = {
    One("click", &SoundBase::click),
    Many("swish", &SoundBase::swish),
    Many("drop", &SoundBase::drop),
    One("alert", &SoundBase::alert),
    One("timeOut", &SoundBase::timeOut),
    Many("star", &SoundBase::star),
    Many("gameOver", &SoundBase::gameOver),
    One("cash", &SoundBase::cash),
    Many("destroy", &SoundBase::destroy),
    One("boostBomb", &SoundBase::boostBomb),
    One("boostColorReplace", &SoundBase::boostColorReplace),
    One("explosion", &SoundBase::explosion),
    One("getStarIngr", &SoundBase::getStarIngr),
    One("strippedExplosion", &SoundBase::strippedExplosion),
    Many("complete", &SoundBase::complete),
    One("block_destroy", &SoundBase::block_destroy),
    One("wrongMatch", &SoundBase::wrongMatch),
    One("noMatch", &SoundBase::noMatch),
    One("appearStipedColorBomb", &SoundBase::appearStipedColorBomb),
    One("appearPackage", &SoundBase::appearPackage),
    One("destroyPackage", &SoundBase::destroyPackage),
    One("colorBombExpl", &SoundBase::colorBombExpl),
};

const RosterField* FindField(std::string_view name) {
    for (const RosterField& f : kRoster) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

}  // namespace

void SoundBase::Awake() {
    if (Instance != nullptr && Instance != this) {
        // Switched off at once so nothing plays through it; removed at the next
        // frame's end, since freeing an object from inside its own Awake would pull
        // it from under the engine.
        gameObject().SetActive(false);
        engine::Destroy(&gameObject(), 1e-6f);
        return;
    }
    Instance = this;
    Source();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void SoundBase::OnDestroy() {
    // A duplicate that removed itself in Awake also ends here, and must not clear the pointer to
    // the player still in use.
    if (Instance == this) Instance = nullptr;
}

engine::AudioSource& SoundBase::Source() {
    if (source_ == nullptr) source_ = GetComponent<engine::AudioSource>();
    if (source_ == nullptr) source_ = &gameObject().AddComponent<engine::AudioSource>();
    return *source_;
}

void SoundBase::PlayOneShot(const Clip& clip) { Source().PlayOneShot(clip); }

void SoundBase::PlayOneShot(const ClipList& list) {
    assert(!list.empty() && "a roster list needs clips");
    if (list.empty()) return;
    PlayOneShot(list[static_cast<size_t>(engine::LooksRandom::Range(0, static_cast<int>(list.size())))]);
}

void SoundBase::PlayOneShot(const ClipList& list, int index) {
    assert(index >= 0 && index < static_cast<int>(list.size()) && "a numbered entry must exist");
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    PlayOneShot(list[static_cast<size_t>(index)]);
}

// True means that the field exists. The index is ignored for a single clip, and with asserts off
// an index past a list's end plays nothing yet still gives true.
bool SoundBase::Play(std::string_view field, int index) {
    const RosterField* f = FindField(field);
    if (f == nullptr) {
        engine::Log::Error("No sound named \"{}\" in the effects roster", field);
        return false;
    }
    if (f->clip != nullptr) {
        PlayOneShot(this->*(f->clip));
    } else if (index < 0) {
        PlayOneShot(this->*(f->list));
    } else {
        PlayOneShot(this->*(f->list), index);
    }
    return true;
}

bool SoundBase::PlaySound(std::string_view field, int index) {
    return Instance != nullptr && Instance->Play(field, index);
}

// Empties every field first, so a second load replaces the roster instead of adding to it. A clip
// that does not fit is logged and skipped while the rest still load, so false can come with a
// partly filled roster. The clips must not be null, as their names are read at once.
bool SoundBase::LoadRoster(const std::vector<Clip>& clips) {
    for (const RosterField& f : kRoster) {
        if (f.clip != nullptr) (this->*(f.clip)).reset();
        if (f.list != nullptr) (this->*(f.list)).clear();
    }
    bool ok = true;
    for (const Clip& clip : clips) {
        const std::string& name = clip->name();
        const size_t slash = name.find('/');
        // For "swish/1" the slash is at 5 and the field is "swish". For "click" the slash is npos,
        // and substr then takes the whole name.
        const RosterField* f = FindField(std::string_view(name).substr(0, slash));
        // A single clip must have no slash and a list entry must have one, so both "click/0" and
        // "swish" are refused.
        if (f == nullptr || (f->clip != nullptr) != (slash == std::string::npos)) {
            engine::Log::Error("Sound clip \"{}\" does not fit a field of the effects roster", name);
            ok = false;
            continue;
        }
        if (f->clip != nullptr) {
            this->*(f->clip) = clip;
            continue;
        }
        ClipList& list = this->*(f->list);
        // The number must equal the count of entries already held, which keeps list positions
        // equal to the numbers in the names. After "swish/0" only "swish/1" fits; a "swish/2" in
        // its place is dropped and the list stays at one entry.
        if (name.substr(slash + 1) != std::to_string(list.size())) {
            engine::Log::Error(R"(Sound clip "{}" is out of order: entry {} of "{}" expected)", name, list.size(),
                               f->name);
            ok = false;
            continue;
        }
        list.push_back(clip);
    }
    return ok;
}

// The views point at the string literals of the table, so they stay valid after the vector is
// gone.
std::vector<std::string_view> SoundBase::FieldNames() {
    std::vector<std::string_view> names;
    for (const RosterField& f : kRoster) names.push_back(f.name);
    return names;
}

// The pointer leads into this player, so a caller can change the field in place, but must not keep
// it beyond the player's life.
SoundBase::Clip* SoundBase::ClipField(std::string_view field) {
    const RosterField* f = FindField(field);
    return f != nullptr && f->clip != nullptr ? &(this->*(f->clip)) : nullptr;
}

SoundBase::ClipList* SoundBase::ListField(std::string_view field) {
    const RosterField* f = FindField(field);
    return f != nullptr && f->list != nullptr ? &(this->*(f->list)) : nullptr;
}

}  // namespace game
