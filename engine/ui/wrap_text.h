#pragma once
// Breaks a long message into lines ('\n') of at most about `lineLength` characters at spaces,
// so a label fits it at a readable size instead of shrinking one long line.
#include <string>

namespace engine {

std::string WrapText(const std::string& text, size_t lineLength);

}  // namespace engine
