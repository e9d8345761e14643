/*
 * Turns the text of the ad settings into an AdsConfig that starts from its built-in defaults.
 * LoadAdsConfig reads the file and passes its bytes to ParseAdsConfig, which gives the engine's
 * key/value reader a callback to run. For a plain key the callback finds a setter bound to one
 * field; an adsEvents entry goes through ParseRule and is appended to a list. Setters and
 * ParseRule answer with a reason string, empty meaning accepted, and a refused value leaves its
 * field as it was.
 */
#include "game/ads/ads_config.h"

#include <functional>
#include <map>

#include "engine/core/key_value_text.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/resources.h"
#include "engine/core/text_space.h"

namespace game {
namespace {

// Counts of levels or entries between ads and prompts; past this an ad would never come.
constexpr long long kMaxAdEvery = 100000;
// Waits in seconds; an hour is already longer than anyone stays on the start screen.
constexpr double kMaxAdSeconds = 3600;

// The comma operator assigns first and then returns true. Matching is exact and case-sensitive, so
// "True" is refused, and out is untouched on refusal.
bool ParseBool(std::string_view s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

// Compares against AdTypeName, so the spelling lives in one place. A new ad type must join this
// list as well as the switch there, or a rule naming it is refused.
bool ParseAdType(std::string_view s, AdType& out) {
    for (AdType t : {AdType::AdmobInterstitial, AdType::ChartboostInterstitial, AdType::KestrelAdsVideo}) {
        if (s == AdTypeName(t)) return out = t, true;
    }
    return false;
}

// "Win AdmobInterstitial 3"; an empty string, or the reason it is refused.
std::string ParseRule(std::string_view value, AdEvents& rule) {
    // The caller must pass trimmed text: a leading blank would yield an empty first word. Trimming
    // the rest after each word makes a run of blanks count as one separator, so "Win
    // AdmobInterstitial 3" still gives three words. The last word has no blank after it; substr
    // then takes everything and the empty view ends the loop.
    std::vector<std::string_view> words;
    while (!value.empty()) {
        const size_t space = value.find_first_of(" \t");
        words.push_back(value.substr(0, space));
        value = space == std::string_view::npos ? std::string_view{} : engine::TrimSpace(value.substr(space));
    }
    if (words.size() != 3) return "an ad rule is STATE ADTYPE EVERY, e.g. \"Win AdmobInterstitial 3\"";
    // The rule is filled in as the words are checked, so a refusal further down leaves it half
    // written. The caller must use it only when the returned reason is empty.
    if (!GameStateFromName(words[0], rule.gameEvent)) return "\"" + std::string(words[0]) + "\" is no game state";
    if (!ParseAdType(words[1], rule.adType)) {
        return "\"" + std::string(words[1]) +
               "\" is no ad type (AdmobInterstitial, ChartboostInterstitial, KestrelAdsVideo)";
    }
    long long every = 0;
    if (std::string reason = engine::ReadWholeNumber(words[2], 0, kMaxAdEvery, every); !reason.empty()) {
        return "the rule's EVERY: " + reason;
    }
    // The range check above caps the value at 100000, so narrowing it to int loses nothing.
    rule.everyLevel = static_cast<int>(every);
    return {};
}

}  // namespace

// These strings are also the spellings accepted in the config, because ParseAdType matches against
// them; changing one changes the file format. The "?" is reached only by a value outside the
// listed enumerators.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::AdmobInterstitial: return "AdmobInterstitial";
        case AdType::ChartboostInterstitial: return "ChartboostInterstitial";
        case AdType::KestrelAdsVideo: return "KestrelAdsVideo";
    }
    return "?";
}

// Walks the enum by number and compares names, which relies on the states running without gaps
// from 0 to RegenLevel. A state added after RegenLevel would not be found until the loop bound
// moves with it.
bool GameStateFromName(std::string_view name, GameState& out) {
    for (int v = 0; v <= static_cast<int>(GameState::RegenLevel); ++v) {
        if (name == GameStateName(static_cast<GameState>(v))) return out = static_cast<GameState>(v), true;
    }
    return false;
}

AdsConfigResult ParseAdsConfig(std::string_view text, std::string_view fileName) {
    AdsConfigResult result;
    AdsConfig& c = result.config;
    // Each setter answers the reason a value is refused, or an empty string.
    using Setter = std::function<std::string(std::string_view)>;
    // The helpers from here on each build a Setter that holds a reference to one field of
    // result.config. Those references are good only while result is alive in this function, so the
    // setters must not be kept beyond it.
    auto text_ = [](std::string& field) {
        return Setter([&field](std::string_view v) {
            field = std::string(v);
            return std::string();
        });
    };
    auto flag = [](bool& field) {
        return Setter([&field](std::string_view v) {
            return ParseBool(v, field) ? std::string() : "expected true or false, got \"" + std::string(v) + "\"";
        });
    };
    // The number is read into a local first and copied only when accepted, so an out-of-range
    // entry cannot disturb the field. The limits passed in must fit an int, since the cast does
    // not check them.
    auto whole = [](int& field, long long min, long long max) {
        return Setter([&field, min, max](std::string_view v) {
            long long value = 0;
            std::string reason = engine::ReadWholeNumber(v, min, max, value);
            if (reason.empty()) field = static_cast<int>(value);
            return reason;
        });
    };
    auto number = [](float& field, double min, double max) {
        return Setter([&field, min, max](std::string_view v) {
            double value = 0;
            std::string reason = engine::ReadDecimalNumber(v, min, max, value);
            if (reason.empty()) field = static_cast<float>(value);
            return reason;
        });
    };
    // Checks the role's value here, so a misspelt network is reported with the config errors and
    // the previous choice stays.
    auto network = [](std::string& field) {
        return Setter([&field](std::string_view v) {
            if (v != "house" && v != "none") return "expected house or none, got \"" + std::string(v) + "\"";
            field = std::string(v);
            return std::string();
        });
    };
    // The keys are string literals, which outlive the map, so string_view keys are enough.
    // homeAdDelay alone accepts a negative number, because below zero means the start-screen ad is
    // never asked for. A new setting needs an entry here, or its key is refused as unknown.
    const std::map<std::string_view, Setter> setters = {
        {"audienceNetwork", network(c.audienceNetwork)},
        {"admobNetwork", network(c.admobNetwork)},
        {"isFacebookOn", flag(c.isFacebookOn)},
        {"isAdsMobOn", flag(c.isAdsMobOn)},
        {"StartAdShowLevel", whole(c.StartAdShowLevel, 0, kMaxAdEvery)},
        {"adMobAndroidBannerId", text_(c.adMobAndroidBannerId)},
        {"adsMobAndroidInterstitialId", text_(c.adsMobAndroidInterstitialId)},
        {"admobUIDAndroid", text_(c.admobUIDAndroid)},
        {"startup", text_(c.startup)},
        {"HomeScreen", text_(c.HomeScreen)},
        {"BetweenLevels", text_(c.BetweenLevels)},
        {"testDevice", text_(c.testDevice)},
        {"ShowRateEvery", whole(c.ShowRateEvery, 0, kMaxAdEvery)},
        {"homeAdDelay", number(c.homeAdDelay, -kMaxAdSeconds, kMaxAdSeconds)},
        {"houseLoadSeconds", number(c.houseLoadSeconds, 0, kMaxAdSeconds)},
        {"storeAppDetails", text_(c.storeAppDetails)},
        {"appId", text_(c.appId)},
        {"MyAppStore", text_(c.MyAppStore)},
        {"shareText", text_(c.shareText)},
        {"subject", text_(c.subject)},
        {"Sharelink", text_(c.Sharelink)},
        {"promoText", text_(c.promoText)},
    };

    // Designer texts may hold '#', so only a line that starts with it is a comment; and a
    // trailing space the designer wrote is kept on purpose: share texts end with one.
    auto take = [&](std::string_view key, std::string_view value) -> std::string {
        // One surrounding pair of quotes is dropped, which lets a text show where its trailing
        // space ends. The size test keeps a lone quote mark from counting as both the opening and
        // the closing one. Quotes inside the text stay as they are.
        if (const std::string_view quoted = engine::TrimSpace(value);
            quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') {
            value = quoted.substr(1, quoted.size() - 2);
        }
        // Handled before the map because this key adds to a list, where the others overwrite a
        // field. Rules keep the order in which they are taken, and a refused one is not added.
        if (key == "adsEvents") {
            AdEvents rule;
            std::string reason = ParseRule(engine::TrimSpace(value), rule);
            if (reason.empty()) c.adsEvents.push_back(rule);
            return reason;
        }
        auto it = setters.find(key);
        if (it == setters.end()) return "unknown key \"" + std::string(key) + "\"";
        // Only these four player-facing texts keep their outer blanks. Ids, numbers and flags are
        // trimmed, so a stray blank inside quotes cannot make "true " fail.
        const bool isText = key == "shareText" || key == "subject" || key == "Sharelink" || key == "promoText";
        if (std::string reason = it->second(isText ? value : engine::TrimSpace(value)); !reason.empty()) {
            return std::string(key) + ": " + reason;
        }
        return {};
    };
    engine::ReadKeyValueText(text, fileName, engine::ConfigComments::WholeLine, take, result.errors);
    return result;
}

AdsConfigResult LoadAdsConfig() {
    constexpr const char* kPath = "Config/ads.cfg";
    AdsConfigResult result;
    const std::string fileName = engine::Resources::PathOf(kPath);
    if (engine::LoadedFile file = engine::Resources::Read(kPath); file.bytes) {
        result = ParseAdsConfig(*file.bytes, fileName);
    } else if (file.missing) {
        result.errors.push_back(fileName + ":0: file missing; the built-in ad settings apply");
    } else {
        result.errors.push_back(fileName + ":0: the file " + file.problem + "; the built-in ad settings apply");
    }
    for (const std::string& e : result.errors) engine::Log::Error("{}", e);
    return result;
}

}  // namespace game
