#pragma once
// A share as the phone's send intent carries it: an action, a type, extras in the order they
// were put, and, when the share goes through a chooser, the chooser's title.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

inline constexpr const char* kActionSend = "ACTION_SEND";
inline constexpr const char* kExtraText = "EXTRA_TEXT";
inline constexpr const char* kExtraSubject = "EXTRA_SUBJECT";
inline constexpr const char* kExtraTitle = "EXTRA_TITLE";
inline constexpr const char* kExtraStream = "EXTRA_STREAM";

struct ShareRequest {
    std::string action;
    std::string type;
    std::vector<std::pair<std::string, std::string>> extras;  // put order
    std::optional<std::string> chooserTitle;                  // none: the intent is started itself

    void PutExtra(std::string name, std::string value) { extras.emplace_back(std::move(name), std::move(value)); }
    // The value last put under name, if any.
    std::optional<std::string> Extra(const std::string& name) const {
        for (auto it = extras.rbegin(); it != extras.rend(); ++it) {
            if (it->first == name) return it->second;
        }
        return std::nullopt;
    }
};

// Where share requests go: the phone's activity on Android, the clipboard on a desktop.
class ShareSink {
public:
    virtual ~ShareSink() = default;
    virtual void Send(const ShareRequest& request) = 0;
};

}  // namespace game
