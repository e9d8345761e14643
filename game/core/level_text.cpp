#include "game/core/level_text.h"

#include <array>
#include <charconv>
#include <limits>

#include "engine/core/text_space.h"

namespace game {

namespace {

struct KeywordTest {
    std::string_view prefix;   // what the line must start with
    std::string_view keyword;  // what is removed from it
    LevelLineKind kind;
};

// The order matters: a line is of the first kind whose prefix it starts with. Some prefixes
// carry a space so that "SIZE9/9" is not a SIZE line; this is how the game has always read them.
constexpr std::array<KeywordTest, 7> kKeywordTests{{
    {"MODE", "MODE", LevelLineKind::Mode},
    {"SIZE ", "SIZE", LevelLineKind::Size},
    {"LIMIT", "LIMIT", LevelLineKind::Limit},
    {"COLOR LIMIT ", "COLOR LIMIT", LevelLineKind::ColorLimit},
    {"STARS", "STARS", LevelLineKind::Stars},
    {"COLLECT COUNT ", "COLLECT COUNT", LevelLineKind::CollectCount},
    {"COLLECT ITEMS ", "COLLECT ITEMS", LevelLineKind::CollectItems},
}};

std::string RemoveEvery(std::string_view text, std::string_view keyword) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t found = text.find(keyword, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        pos = found + keyword.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<LevelLine> SplitLevelLines(std::string_view text) {
    std::vector<LevelLine> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // A file saved with CRLF endings reads the same as one with LF endings, blank lines included.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.empty()) continue;

        LevelLine line;
        line.number = number;
        line.text = raw;
        for (const KeywordTest& test : kKeywordTests) {
            if (raw.starts_with(test.prefix)) {
                line.kind = test.kind;
                line.rest = std::string(engine::TrimSpace(RemoveEvery(raw, test.keyword)));
                break;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string_view LevelKeyword(LevelLineKind kind) {
    for (const KeywordTest& test : kKeywordTests) {
        if (test.kind == kind) return test.keyword;
    }
    return "grid row";
}

std::optional<int> ParseLevelInt(std::string_view text) {
    text = engine::TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a second sign after ours; only digits may follow.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string_view> SplitLevelValues(std::string_view rest) { return SplitDroppingEmpty(rest, '/'); }

std::vector<std::string_view> SplitGridTokens(std::string_view line) { return SplitDroppingEmpty(line, ' '); }

}  // namespace game
