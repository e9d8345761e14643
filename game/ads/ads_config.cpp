#include "game/ads/ads_config.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseBool(std::string_view s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

bool ParseAdType(std::string_view s, AdType& out) {
    for (AdType t : {AdType::AdmobInterstitial, AdType::ChartboostInterstitial, AdType::KestrelAdsVideo}) {
        if (s == AdTypeName(t)) return out = t, true;
    }
    return false;
}

// "Win AdmobInterstitial 3"; an empty string, or the reason it is refused.
std::string ParseRule(std::string_view value, AdEvents& rule) {
    std::vector<std::string_view> words;
    while (!value.empty()) {
        const size_t space = value.find_first_of(" \t");
        words.push_back(value.substr(0, space));
        value = space == std::string_view::npos ? std::string_view{} : Trim(value.substr(space));
    }
    if (words.size() != 3) return "an ad rule is STATE ADTYPE EVERY, e.g. \"Win AdmobInterstitial 3\"";
    if (!GameStateFromName(words[0], rule.gameEvent)) return "\"" + std::string(words[0]) + "\" is no game state";
    if (!ParseAdType(words[1], rule.adType)) {
        return "\"" + std::string(words[1]) + "\" is no ad type (AdmobInterstitial, ChartboostInterstitial, KestrelAdsVideo)";
    }
    if (!ParseInt(words[2], rule.everyLevel) || rule.everyLevel < 0) return "the rule's EVERY must be a whole number of 0 or more";
    return {};
}

}  // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::AdmobInterstitial: return "AdmobInterstitial";
        case AdType::ChartboostInterstitial: return "ChartboostInterstitial";
        case AdType::KestrelAdsVideo: return "KestrelAdsVideo";
    }
    return "?";
}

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
    auto text_ = [](std::string& field) { return Setter([&field](std::string_view v) { field = std::string(v); return std::string(); }); };
    auto flag = [](bool& field) {
        return Setter([&field](std::string_view v) { return ParseBool(v, field) ? std::string() : "expected true or false"; });
    };
    auto whole = [](int& field) {
        return Setter([&field](std::string_view v) { return ParseInt(v, field) ? std::string() : "expected a whole number"; });
    };
    auto number = [](float& field) {
        return Setter([&field](std::string_view v) { return ParseFloat(v, field) ? std::string() : "expected a number"; });
    };
    auto network = [](std::string& field) {
        return Setter([&field](std::string_view v) {
            if (v != "house" && v != "none") return std::string("expected house or none");
            field = std::string(v);
            return std::string();
        });
    };
    const std::map<std::string_view, Setter> setters = {
        {"audienceNetwork", network(c.audienceNetwork)},
        {"admobNetwork", network(c.admobNetwork)},
        {"isFacebookOn", flag(c.isFacebookOn)},
        {"isAdsMobOn", flag(c.isAdsMobOn)},
        {"StartAdShowLevel", whole(c.StartAdShowLevel)},
        {"adMobAndroidBannerId", text_(c.adMobAndroidBannerId)},
        {"adsMobAndroidInterstitialId", text_(c.adsMobAndroidInterstitialId)},
        {"admobUIDAndroid", text_(c.admobUIDAndroid)},
        {"startup", text_(c.startup)},
        {"HomeScreen", text_(c.HomeScreen)},
        {"BetweenLevels", text_(c.BetweenLevels)},
        {"testDevice", text_(c.testDevice)},
        {"ShowRateEvery", whole(c.ShowRateEvery)},
        {"homeAdDelay", number(c.homeAdDelay)},
        {"houseLoadSeconds", number(c.houseLoadSeconds)},
        {"storeAppDetails", text_(c.storeAppDetails)},
        {"appId", text_(c.appId)},
        {"MyAppStore", text_(c.MyAppStore)},
        {"shareText", text_(c.shareText)},
        {"subject", text_(c.subject)},
        {"Sharelink", text_(c.Sharelink)},
        {"promoText", text_(c.promoText)},
    };

    int lineNumber = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++lineNumber;
        auto refuse = [&](const std::string& reason) {
            result.errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, reason));
        };
        // Designer texts may hold '#'; only a line that starts with it is a comment.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (Trim(line).empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            refuse("expected `key = value`");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        // Keep a trailing space the designer wrote on purpose: share texts end with one.
        std::string_view value = line.substr(equals + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        if (const std::string_view quoted = Trim(value); quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') {
            value = quoted.substr(1, quoted.size() - 2);
        }
        if (key == "adsEvents") {
            AdEvents rule;
            if (std::string reason = ParseRule(Trim(value), rule); !reason.empty()) {
                refuse(reason);
            } else {
                c.adsEvents.push_back(rule);
            }
            continue;
        }
        auto it = setters.find(key);
        if (it == setters.end()) {
            refuse("unknown key \"" + std::string(key) + "\"");
            continue;
        }
        const bool isText = key == "shareText" || key == "subject" || key == "Sharelink" || key == "promoText";
        if (std::string reason = it->second(isText ? value : Trim(value)); !reason.empty()) {
            refuse(std::string(key) + ": " + reason + ", got \"" + std::string(Trim(value)) + "\"");
        }
    }
    return result;
}

AdsConfigResult LoadAdsConfig() {
    constexpr const char* kPath = "Config/ads.cfg";
    AdsConfigResult result;
    if (auto text = engine::Resources::LoadText(kPath)) {
        result = ParseAdsConfig(*text, engine::Resources::PathOf(kPath));
    } else {
        result.errors.push_back(engine::Resources::PathOf(kPath) + ":0: file missing; the built-in ad settings apply");
    }
    for (const std::string& e : result.errors) engine::Log::Error("{}", e);
    return result;
}

}  // namespace game
