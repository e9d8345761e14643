// Whatever bytes sit in the player's store file, opening it must not crash: a file that is
// not a sound store is moved aside and a fresh store works.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("orchardia-store-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "orchardia.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::KeyValueStore store;
        if (!store.Open(file.string())) std::abort();
        (void)store.GetInt("Lifes", 5);
        (void)store.GetString("DateOfExit");
        store.SetInt("Coins", 12);
        if (!store.Save()) std::abort();
    }
    engine::KeyValueStore reopened;
    if (!reopened.Open(file.string()) || reopened.GetInt("Coins") != 12) std::abort();
    engine::Log::Clear();
    return 0;
}
