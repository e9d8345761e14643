// orchardia-lab sounds OUTDIR: renders every effect and music track to WAV files, to listen
// to them or inspect them with audio tools.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "game/audio/synth/sound_roster.h"
#include "game/audio/synth/wav_writer.h"

namespace {

// Stops at the first file that cannot be written and returns 1; the files written before it stay
// in the folder.
int RunSounds(const std::filesystem::path& outDir) {
    // A folder that already exists is not an error for create_directories, so a second run reuses
    // it. The error_code overload reports failure without throwing.
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot create directory: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    std::vector<game::synth::SynthClip> clips = game::synth::RenderSoundRoster(1);
    // Music is appended to the effects, so one loop names, writes and lists both.
    for (auto& track : game::synth::RenderMusic(1)) clips.push_back(std::move(track));
    for (const auto& clip : clips) {
        std::string fileName = clip.name;
        // A slash in a clip's name would be taken as a subfolder, and only outDir is created. A
        // clip named "a/b" becomes a_b.wav.
        for (char& c : fileName) {
            if (c == '/') c = '_';
        }
        const std::string path = (outDir / (fileName + ".wav")).string();
        std::string problem;
        if (!game::synth::WriteWav(clip, path, &problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", path.c_str(), game::synth::ClipSeconds(clip));
    }
    return 0;
}

std::function<int()> DefineSounds(CLI::App& command) {
    auto outDir = std::make_shared<std::string>();
    command.add_option("OUTDIR", *outDir, "folder for the WAV files (created when missing)")->required();
    // The string is filled by the parse, so it is turned into a path only when the command runs.
    return [outDir] { return RunSounds(*outDir); };
}

lab::CommandRegistrar reg{"sounds", "render every sound effect and music track to WAV files", &DefineSounds};

}  // namespace
