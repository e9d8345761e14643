// orchardia-lab pieces OUT_PREFIX [--size PX] [--data DIR]: draws every piece sprite (the six
// fruits plain, striped both ways and in their baskets, then the colour bomb) through the game's
// own renderer in a row of cells, once on black and once on white, as OUT_PREFIX_black.png and
// OUT_PREFIX_white.png. Two backgrounds give back each pixel's colour and coverage exactly, for
// tools/pieces/colour_vision.py.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/lab/lab_command.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/render/draw_list.h"

namespace {

struct PiecesArgs {
    std::string prefix;
    int size = 96;
    std::string data;
};

int RunPieces(PiecesArgs args) {
    if (args.data.empty()) args.data = lab::DefaultAssets();
    std::vector<std::string> sprites;
    for (const char* kind : {"fruit_", "striped_h_", "striped_v_", "package_"}) {
        for (int c = 0; c < 6; ++c) sprites.push_back(std::string("Sprites/pieces/") + kind + std::to_string(c));
    }
    sprites.emplace_back("Sprites/pieces/bomb");
    // One piece per cell of a 6-wide grid, each cell `size` canvas pixels, drawn 1:1.
    const int columns = 6;
    const int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
    const float cell = static_cast<float>(args.size);
    bool ok = true;
    for (const auto& [name, clear] :
         {std::pair{"black", engine::Color(0, 0, 0, 1)}, std::pair{"white", engine::Color(1, 1, 1, 1)}}) {
        engine::DrawList list;
        list.clearColor = clear;
        for (size_t k = 0; k < sprites.size(); ++k) {
            engine::DrawCommand c;
            c.kind = engine::DrawCommand::Kind::Sprite;
            c.sprite = sprites[k];
            c.center = {cell * (static_cast<float>(k % columns) + 0.5f),
                        cell * (static_cast<float>(k / columns) + 0.5f)};
            c.size = {cell, cell};
            list.commands.push_back(c);
        }
        // The canvas is 720 x 1280; an output of that size draws canvas pixels 1:1.
        const std::string path = args.prefix + "_" + name + ".png";
        if (!engine::MakeOffscreenScreenshotter(args.data, engine::kCanvasWidth, engine::kCanvasHeight)(list, path)) {
            std::fprintf(stderr, "orchardia-lab pieces: could not write %s\n", path.c_str());
            ok = false;
        }
    }
    std::printf("%zu pieces, %d x %d cells of %d px\n", sprites.size(), columns, rows, args.size);
    return ok ? 0 : 1;
}

std::function<int()> DefinePieces(CLI::App& command) {
    auto args = std::make_shared<PiecesArgs>();
    command.add_option("OUT_PREFIX", args->prefix, "pictures to write: OUT_PREFIX_black.png and OUT_PREFIX_white.png")
        ->required();
    command.add_option("--size", args->size, "cell size in pixels (default 96)")->check(lab::WholeNumber(16, 120));
    command.add_option("--data", args->data, "assets folder (default: assets next to the executable)")
        ->check(CLI::ExistingDirectory);
    return [args] { return RunPieces(*args); };
}

lab::CommandRegistrar registrar("pieces", "draw every piece sprite on black and on white, for colour checks",
                                &DefinePieces);

}  // namespace
