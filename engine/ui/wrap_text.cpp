/*
 * Fills each line word by word, splitting at spaces only, so a word longer than the limit keeps a
 * line to itself.
 */
#include "engine/ui/wrap_text.h"

namespace engine {

std::string WrapText(const std::string& text, size_t lineLength) {
    std::string out;
    size_t lineStart = 0;  // in out
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        // The 1 is the joining space: with a limit of 10, "hello world" needs 5 + 1 + 5 = 11 and
        // breaks.
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > lineLength) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        pos = end + 1;
    }
    return out;
}

}  // namespace engine
