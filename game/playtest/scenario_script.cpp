/*
 * Turns scenario text into a ScenarioScript in one pass, collecting errors instead of stopping at
 * the first. ParseScenario splits the text into lines, strips comments, cuts each line to words
 * and picks by the first word: setup lines fill fields of the script, while actions and checks
 * join one ordered list of commands. LEVEL and PIECES take the lines up to END themselves and move
 * the loop's index. Arguments stay text and only their form is checked, not whether a cell is on
 * the board. A malformed command is still stored, so ask Ok() before using the list.
 */
#include "game/playtest/scenario_script.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <sstream>

#include "engine/core/number_text.h"
#include "game/board/board_dump_format.h"
#include "game/core/level_reader.h"

namespace game {

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The runner reads these back as int, so a number past int's range is refused here.
bool ParseInt(const std::string& s, long long& v) {
    // from_chars takes no leading space or plus sign, and the end check refuses leftovers: "3x"
    // reads 3, stops at x and fails. v may then hold 3, so it counts only when the answer is true.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= INT_MIN && v <= INT_MAX;
}

// A wait turns into a frame count; a day is far past any scenario and keeps it in range.
constexpr double kLongestWaitSeconds = 86400;

// ReadDecimalNumber answers with text when it refuses a number, so an empty answer means v was
// read.
bool ParseSeconds(const std::string& s, double& v) {
    return engine::ReadDecimalNumber(s, 0, kLongestWaitSeconds, v).empty();
}

// '#' starts a comment, except where a token is expected and '#' is the whole token (the
// piece or cell token of a hole: "EXPECT cell 0 0 #", "EXPECT count # 4").
std::string StripComment(const std::string& line) {
    // Each '#' is judged by the words before it. In "EXPECT cell 0 0 # # note" the first has four
    // words before it and is kept as the token; the second has five, so the line is cut there. In
    // "EXPECT count # 4" two words come before.
    for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
        bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1]));
        bool wordEnd = at + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[at + 1]));
        std::vector<std::string> before = Words(line.substr(0, at));
        bool tokenPlace = before.size() >= 2 && before[0] == "EXPECT" &&
                          (((before[1] == "piece" || before[1] == "cell") && before.size() == 4) ||
                           (before[1] == "count" && before.size() == 2));
        if (wordStart && wordEnd && tokenPlace) continue;
        return line.substr(0, at);
    }
    return line;
}

bool IsComparison(const std::string& s) { return s == "=" || s == ">=" || s == "<="; }

// Spelling and case must match exactly, since ScenarioBoost later compares the same text with
// BoostName. The STOCK error message repeats this list.
const char* const kBoosts[] = {"ExtraMoves", "Packages",      "Stripes", "ExtraTime",
                               "Bomb",       "Colorful_bomb", "Hand",    "Random_color"};

bool IsBoostName(const std::string& s) {
    for (const char* b : kBoosts) {
        if (s == b) return true;
    }
    return false;
}

}  // namespace

ScenarioScript ParseScenario(std::string_view text, std::string_view fileName) {
    ScenarioScript s;
    s.fileName = std::string(fileName);
    auto error = [&](int line, const std::string& why) {
        s.errors.push_back(fmt::format("{}:{}: {}", fileName, line, why));
    };
    // Empty lines are kept so that an index plus one is the line number in the file. Dropping '\r'
    // makes both line ending styles read alike, and a last line without '\n' still counts.
    std::vector<std::string> lines;
    {
        std::string cur;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(cur);
                cur.clear();
            } else if (c != '\r') {
                cur += c;
            }
        }
        if (!cur.empty()) lines.push_back(cur);
    }
    bool haveLevel = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        line = StripComment(line);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        const std::string& key = w[0];
        // Collects raw lines after the keyword up to a line whose only word is END, then leaves i
        // on that END so the loop's own step passes it. With LEVEL at index 2 and END at index 6,
        // it returns indexes 3 to 5 and parsing goes on at 7. Without END the rest of the file
        // belongs to the block and the loop ends.
        auto readBlock = [&](int startLine) {
            std::vector<std::string> block;
            size_t j = i + 1;
            for (; j < lines.size(); ++j) {
                std::string l = lines[j];
                std::vector<std::string> lw = Words(l);
                if (lw.size() == 1 && lw[0] == "END") break;
                block.push_back(l);
            }
            if (j >= lines.size()) {
                error(startLine, fmt::format("{} block has no END line", key));
                i = lines.size();
                return block;
            }
            i = j;
            return block;
        };
        if (key == "LEVEL") {
            s.levelLine = lineNo;
            std::vector<std::string> block = readBlock(lineNo);
            for (auto& l : block) s.levelText += l + "\n";
            haveLevel = true;
            LevelFields fields;
            LevelReadResult r = ReadLevelText(s.levelText, s.fileName, fields);
            for (const LevelProblem& p : r.problems) {
                if (p.severity == LevelProblemSeverity::Error) error(s.levelLine + p.line, "level: " + p.reason);
            }
        } else if (key == "PIECES") {
            s.hasPieces = true;
            s.piecesLine = lineNo;
            int rowLine = lineNo;
            for (auto& l : readBlock(lineNo)) {
                // Counted before blank rows are skipped, so that errors in later rows still name
                // the right line.
                ++rowLine;
                // No comments inside the block: '#' is the token of a cell without a piece.
                std::vector<std::string> tokens = Words(l);
                if (tokens.empty()) continue;
                for (auto& t : tokens) {
                    if (!IsPieceToken(t)) error(rowLine, fmt::format("PIECES: '{}' is not a piece token", t));
                }
                s.pieces.push_back(tokens);
            }
        } else if (key == "SEED") {
            unsigned long long v = 0;
            // With a wrong word count the made-up failure result stops the check below at ec,
            // before it touches w[1], which may not exist. Reading into an unsigned type also
            // refuses "-1".
            auto [end, ec] = w.size() == 2 ? std::from_chars(w[1].data(), w[1].data() + w[1].size(), v)
                                           : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (ec != std::errc() || end != w[1].data() + w[1].size())
                error(lineNo, "SEED needs one non-negative integer");
            else s.seed = v;
        } else if (key == "REFILL") {
            if (w.size() != 2 || w[1] != "OFF") error(lineNo, "REFILL takes only OFF");
            else s.refillOff = true;
        } else if (key == "STOCK") {
            long long v = 0;
            if (w.size() != 3 || !IsBoostName(w[1]) || !ParseInt(w[2], v) || v < 0) {
                error(lineNo,
                      "STOCK needs a boost name (ExtraMoves, Packages, Stripes, ExtraTime, Bomb, Colorful_bomb, "
                      "Hand, Random_color) and a count");
            } else {
                // ParseInt has already capped the count at INT_MAX, so the cast loses nothing.
                // Repeating a boost adds another entry in script order.
                s.stock.emplace_back(w[1], static_cast<int>(v));
            }
        } else {
            ScenarioCommand c;
            c.line = lineNo;
            c.args.assign(w.begin() + 1, w.end());
            long long a = 0, b = 0;
            double secs = 0;
            if (key == "SWAP") {
                c.kind = ScenarioCommand::Kind::Swap;
                // The size is tested first because the checks below index the arguments, and dirOk
                // guards them.
                bool dirOk = c.args.size() == 3 &&
                             (c.args[2] == "LEFT" || c.args[2] == "RIGHT" || c.args[2] == "UP" || c.args[2] == "DOWN");
                if (!dirOk || !ParseInt(c.args[0], a) || !ParseInt(c.args[1], b)) {
                    error(lineNo, "SWAP needs a column, a row and LEFT, RIGHT, UP or DOWN");
                }
            } else if (key == "TAP") {
                c.kind = ScenarioCommand::Kind::Tap;
                if (c.args.size() != 2 || !ParseInt(c.args[0], a) || !ParseInt(c.args[1], b))
                    error(lineNo, "TAP needs a column and a row");
            } else if (key == "BOOST") {
                c.kind = ScenarioCommand::Kind::Boost;
                if (c.args.size() != 1 || !IsBoostName(c.args[0])) error(lineNo, "BOOST needs a boost name");
            } else if (key == "WAIT") {
                c.kind = ScenarioCommand::Kind::Wait;
                if (c.args.size() != 1 || !ParseSeconds(c.args[0], secs))
                    error(lineNo, "WAIT needs a number of seconds from 0 to 86400");
            } else if (key == "SETTLE" || key == "PRINT") {
                c.kind = key == "SETTLE" ? ScenarioCommand::Kind::Settle : ScenarioCommand::Kind::Print;
                if (!c.args.empty()) error(lineNo, key + " takes no arguments");
            } else if (key == "EXPECT") {
                c.kind = ScenarioCommand::Kind::Expect;
                const auto& x = c.args;
                bool ok = false;
                if (x.size() >= 2 && x[0] == "log") {
                    // The text is cut from the line, not rebuilt from words, to keep its inner
                    // spacing. The 4 skips "log" and one separator: "EXPECT log a  b" gives "a  b"
                    // with both spaces.
                    size_t at = line.find("log");
                    c.rest = line.substr(at + 4);
                    while (!c.rest.empty() && std::isspace(static_cast<unsigned char>(c.rest.back())))
                        c.rest.pop_back();
                    ok = !c.rest.empty();
                } else if (x.size() == 2 && (x[0] == "state" || x[0] == "played")) {
                    // The value itself is not checked here, so a misspelt state name passes the
                    // parser.
                    ok = true;
                } else if (x.size() == 3 && (x[0] == "score" || x[0] == "limit" || x[0] == "stars" || x[0] == "moves" ||
                                             x[0] == "blocks")) {
                    // These checks need an operator, as in "EXPECT score >= 100"; collect, count
                    // and stock below take a bare number.
                    ok = IsComparison(x[1]) && ParseInt(x[2], a);
                } else if (x.size() == 3 && x[0] == "collect") {
                    ok = ParseInt(x[1], a) && ParseInt(x[2], b);
                } else if (x.size() == 4 && (x[0] == "piece" || x[0] == "cell")) {
                    ok = ParseInt(x[1], a) && ParseInt(x[2], b) &&
                         (x[0] == "piece" ? IsPieceToken(x[3]) : IsCellToken(x[3]));
                } else if (x.size() == 3 && x[0] == "count") {
                    ok = IsPieceToken(x[1]) && ParseInt(x[2], a);
                } else if (x.size() == 3 && x[0] == "stock") {
                    ok = IsBoostName(x[1]) && ParseInt(x[2], a);
                }
                if (!ok)
                    error(lineNo, "EXPECT: unknown or malformed check '" + line.substr(line.find("EXPECT") + 6) + "'");
            } else {
                error(lineNo, fmt::format("unknown command '{}'", key));
                // Skips the push below, as there is no kind to store for an unknown keyword.
                continue;
            }
            s.commands.push_back(std::move(c));
        }
    }
    if (!haveLevel) error(1, "no LEVEL block (the level text, up to a line END)");
    return s;
}

}  // namespace game
