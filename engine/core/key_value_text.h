#pragma once
// The designers' configs (game.cfg, ads.cfg): one `key = value` a line, blank lines and
// comments skipped, every refusal reported as "FILE:LINE: reason" in line order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ConfigComments {
    FromHash,   // `#` starts a comment anywhere on a line
    WholeLine,  // only a line that starts with `#` is a comment, so values may hold one
};

// Answers the reason a line is refused, or an empty string when it is taken. `key` is trimmed;
// `value` is the text after the `=` without its leading blanks and line end, so a trailing
// space the designer wrote is still there.
using ConfigLineTaker = std::function<std::string(std::string_view key, std::string_view value)>;

// Hands every `key = value` line of `text` to `take`; appends to `errors` each refusal and
// each line that is not `key = value` ("expected `key = value`").
void ReadKeyValueText(std::string_view text, std::string_view fileName, ConfigComments comments,
                      const ConfigLineTaker& take, std::vector<std::string>& errors);

}  // namespace engine
