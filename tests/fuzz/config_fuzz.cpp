// The designers' configs may be edited by anyone: the game.cfg and ads.cfg readers must never
// crash, every refusal names the file and a line of it, and every number they accept is
// finite and inside its range.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/ads/ads_config.h"
#include "game/core/game_config.h"
#include "game/core/level_reader.h"

namespace {

void CheckErrors(const std::vector<std::string>& errors, std::string_view text) {
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const std::string& error : errors) {
        // This check comes first because the next line skips those five characters to reach the
        // number. Without digits there strtoul gives 0, which the range test then rejects.
        if (!error.starts_with("fuzz:")) std::abort();
        const size_t line = std::strtoul(error.c_str() + 5, nullptr, 10);
        if (line < 1 || line > lines) std::abort();
    }
}

// Both ends belong to the range; NaN and the infinities fail.
bool Within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

// The same bytes go to both readers, one after the other. A broken rule ends in abort, which the
// fuzzer reports as a crash along with the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    const game::GameConfigResult flow = game::ParseGameConfig(text, "fuzz");
    CheckErrors(flow.errors, text);
    const game::GameConfig& c = flow.config;
    // The config is checked even when there were errors, so a refused line must still leave a
    // value within its range behind.
    if (c.maxCols < 1 || c.maxCols > game::kMaxBoardSide || c.maxRows < 1 || c.maxRows > game::kMaxBoardSide)
        std::abort();
    if (c.Limit < 1 || c.Limit > game::kMaxLimit || c.scoreForItem < 0 || c.scoreForItem > game::kMaxPointsPerHit)
        std::abort();
    if (!Within(c.squareWidth, 0.1f, 10) || !Within(c.squareHeight, 0.1f, 10)) std::abort();

    const game::AdsConfigResult ads = game::ParseAdsConfig(text, "fuzz");
    CheckErrors(ads.errors, text);
    // homeAdDelay only has to be finite, while houseLoadSeconds must also lie between 0 and 3600.
    if (!std::isfinite(ads.config.homeAdDelay) || !Within(ads.config.houseLoadSeconds, 0, 3600)) std::abort();
    if (ads.config.StartAdShowLevel < 0 || ads.config.ShowRateEvery < 0) std::abort();
    for (const game::AdEvents& rule : ads.config.adsEvents) {
        if (rule.everyLevel < 0) std::abort();
    }
    // All inputs run in one process, so the log is emptied each time to keep lines from piling up.
    engine::Log::Clear();
    return 0;
}
