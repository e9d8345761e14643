/*
 * Renders the complete set of effects and music tracks from one seed, either in a single call or
 * as coroutines that pause between pieces of work. Effects follow the order of kRosterOrder, not
 * that of the recipe books, and the name list repeats the same walk so that indexes match. A
 * clip's own seed is derived from its name, so rendering order does not affect its samples. The
 * blocking functions for effects and for music in turn simply run their step versions to the end.
 */
#include "game/audio/synth/sound_roster.h"

#include <cassert>
#include <future>
#include <string_view>

#include "game/audio/synth/effect_recipe.h"
#include "game/audio/synth/music_themes.h"
#include "game/audio/synth/synth_random.h"

namespace game::synth {

namespace {
// Roster fields in declaration order; a list field renders every clip "field/0", "field/1"...
constexpr std::string_view kRosterOrder[] = {"click",
                                             "swish",
                                             "drop",
                                             "alert",
                                             "timeOut",
                                             "star",
                                             "gameOver",
                                             "cash",
                                             "destroy",
                                             "boostBomb",
                                             "boostColorReplace",
                                             "explosion",
                                             "getStarIngr",
                                             "strippedExplosion",
                                             "complete",
                                             "block_destroy",
                                             "wrongMatch",
                                             "noMatch",
                                             "appearStipedColorBomb",
                                             "appearPackage",
                                             "destroyPackage",
                                             "colorBombExpl"};

// "swish/1" gives "swish". Without a slash, find returns npos and substr keeps the whole name.
std::string_view FieldOf(std::string_view clipName) { return clipName.substr(0, clipName.find('/')); }
}  // namespace

std::vector<SynthClip> RenderSoundRoster(uint32_t seed) {
    std::vector<SynthClip> clips;
    RenderSoundRosterSteps(seed, clips).Run();
    return clips;
}

// Nothing here runs until the first Next(), not even the clear. The caller's vector is held by
// reference, so it must outlive the returned steps.
SynthSteps RenderSoundRosterSteps(uint32_t seed, std::vector<SynthClip>& clips) {
    std::vector<const EffectRecipe*> recipes;
    for (auto book : {InterfaceSoundRecipes(), BoardSoundRecipes(), JingleRecipes()}) {
        // These pointers are used across suspensions, so the recipes must stay in place until the
        // render is done.
        for (const EffectRecipe& recipe : book) recipes.push_back(&recipe);
    }
    clips.clear();
    clips.reserve(recipes.size());
    for (std::string_view field : kRosterOrder) {
        [[maybe_unused]] const size_t before = clips.size();
        for (const EffectRecipe* recipe : recipes) {
            // Recipes of one field keep their book order, so "drop/0" must stand before "drop/1"
            // in the books for the clips to come out in index order.
            if (FieldOf(recipe->name) != field) continue;
            clips.push_back(
                MasterEffect(recipe->name, recipe->render(ClipSeed(seed, recipe->name)), recipe->loudnessDb));
            co_yield Step{};
        }
        assert(clips.size() > before && "every roster field has a recipe");
    }
    // A recipe whose name matches no field is skipped by the loops above; the count reveals it.
    assert(clips.size() == recipes.size() && "every recipe belongs to a roster field");
}

std::vector<std::string> SoundRosterNames() {
    std::vector<std::string> names;
    for (std::string_view field : kRosterOrder) {
        // The books must be listed in the same order as in RenderSoundRosterSteps, or the names
        // would no longer line up with the clips.
        for (auto book : {InterfaceSoundRecipes(), BoardSoundRecipes(), JingleRecipes()}) {
            for (const EffectRecipe& recipe : book) {
                if (FieldOf(recipe.name) == field) names.emplace_back(recipe.name);
            }
        }
    }
    return names;
}

std::vector<std::string> MusicTrackNames() { return {"music/0", "music/1"}; }

std::vector<SynthClip> RenderMusicInTurn(uint32_t seed) {
    std::vector<SynthClip> tracks;
    RenderMusicInTurnSteps(seed, tracks).Run();
    return tracks;
}

SynthSteps RenderMusicInTurnSteps(uint32_t seed, std::vector<SynthClip>& tracks) {
    // Both elements exist before either render takes a reference to its own. Growing the vector
    // later could move them and leave a suspended render writing to freed memory.
    tracks.assign(2, SynthClip{});
    SynthSteps map = RenderMapThemeSteps(ClipSeed(seed, "music/0"), tracks[0]);
    while (map.Next()) co_yield Step{};
    // Created once the map render has finished, so the working buffers of the two are not alive
    // together.
    SynthSteps level = RenderLevelThemeSteps(ClipSeed(seed, "music/1"), tracks[1]);
    while (level.Next()) co_yield Step{};
}

std::vector<SynthClip> RenderMusic(uint32_t seed) {
    // The tracks are independent and take most of the time: render them side by side.
    auto level = std::async(std::launch::async, [seed] { return RenderLevelTheme(ClipSeed(seed, "music/1")); });
    std::vector<SynthClip> tracks;
    tracks.push_back(RenderMapTheme(ClipSeed(seed, "music/0")));
    // get() waits for the other thread. Pushing the map first fixes the order whichever render
    // ends sooner, and the seeds match those of RenderMusicInTurnSteps.
    tracks.push_back(level.get());
    return tracks;
}

}  // namespace game::synth
