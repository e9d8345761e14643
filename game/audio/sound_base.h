#pragma once
// The effects player: the roster of clips under the names the rest of the game
// plays them by, and the one audio source every effect goes through as an
// overlapping one-shot. The first one created is Instance and survives scene
// loads; a later one removes its own object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

class SoundBase : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using ClipList = std::vector<Clip>;

    // The roster, in the designers' order. A list plays a random entry or a
    // numbered one.
    Clip click;
    ClipList swish;
    ClipList drop;
    Clip alert;
    Clip timeOut;
    ClipList star;
    ClipList gameOver;
    Clip cash;
    ClipList destroy;
    Clip boostBomb;
    Clip boostColorReplace;
    Clip explosion;
    Clip getStarIngr;
    Clip strippedExplosion;
    ClipList complete;
    Clip block_destroy;
    Clip wrongMatch;
    Clip noMatch;
    Clip appearStipedColorBomb;
    Clip appearPackage;
    Clip destroyPackage;
    Clip colorBombExpl;
    // Mirror of the "Sound" switch kept by the main menu; only the menu-opening
    // swish and the GUIEvents clicks consult it.
    bool soundIsOn = false;

    static inline SoundBase* Instance = nullptr;

    // The effects source (an AudioSource on this object, added when missing).
    engine::AudioSource& Source();
    void PlayOneShot(const Clip& clip);
    // A uniformly random entry of the list.
    void PlayOneShot(const ClipList& list);
    // Entry `index` of the list, which must exist.
    void PlayOneShot(const ClipList& list, int index);
    // A roster field by name: a clip, or a list entry (index < 0: a random one).
    // False, with a log line, when no field has that name.
    bool Play(std::string_view field, int index = -1);
    // Play() on Instance; false when there is no effects player.
    static bool PlaySound(std::string_view field, int index = -1);

    // Fills the roster from clips named after the fields ("click", "swish/0",
    // "swish/1", ...). False, with a log line naming the clip, for a name that is
    // no field or an entry out of order.
    bool LoadRoster(const std::vector<Clip>& clips);
    // Every field name, in declaration order.
    static std::vector<std::string_view> FieldNames();
    // The clip field or list field of that name (the other is nullptr; both for
    // no field).
    Clip* ClipField(std::string_view field);
    ClipList* ListField(std::string_view field);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioSource* source_ = nullptr;
};

}  // namespace game
