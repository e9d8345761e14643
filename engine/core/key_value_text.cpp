/*
 * Walks a config text line by line, strips line ends and comments, and offers each key and value
 * to the caller's function. A bad line is recorded and the walk goes on, so one pass gathers all
 * problems.
 */
#include "engine/core/key_value_text.h"

#include <fmt/format.h>

#include "engine/core/text_space.h"

namespace engine {

void ReadKeyValueText(std::string_view text, std::string_view fileName, ConfigComments comments,
                      const ConfigLineTaker& take, std::vector<std::string>& errors) {
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline empties `text` and so ends the loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (comments == ConfigComments::FromHash) line = line.substr(0, line.find('#'));
        const std::string_view trimmed = TrimSpace(line);
        // Tested on the trimmed line, so an indented `#` also starts a comment.
        if (trimmed.empty() || (comments == ConfigComments::WholeLine && trimmed.front() == '#')) continue;
        std::string reason;
        // The first `=` splits the line: `a = b=c` gives key `a` and value `b=c`.
        if (const size_t equals = line.find('='); equals == std::string_view::npos) {
            reason = "expected `key = value`";
        } else {
            std::string_view value = line.substr(equals + 1);
            while (!value.empty() && IsTextSpace(value.front())) value.remove_prefix(1);
            reason = take(TrimSpace(line.substr(0, equals)), value);
        }
        if (!reason.empty()) errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, reason));
    }
}

}  // namespace engine
