#include "game/ui/map_target_icon.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/map_level_number.h"

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Leading integer of the text, as a lenient integer read would take it.
bool ReadInt(std::string_view s, int& out) {
    s = Trim(s);
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end != s.data();
}

}  // namespace

void MapTargetIcon::OnEnable() { StartRoutine(ShowIcon()); }

engine::Routine MapTargetIcon::ShowIcon() {
    std::optional<int> number = LevelNumberOfAncestor(gameObject(), 1);
    if (!number) co_return;
    num = *number;
    LoadLevel(num);
    co_await engine::Seconds(0.1f);
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) co_return;
    const size_t index = limitType == LIMIT::TIME ? 4 : static_cast<size_t>(tar);
    if (index < targetSprite.size()) renderer->sprite = targetSprite[index];
}

void MapTargetIcon::LoadLevel(int n) {
    std::optional<std::string> text = engine::Resources::LoadText("Levels/" + std::to_string(n));
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.empty()) continue;
        int value = 0;
        if (line.starts_with("MODE")) {
            if (ReadInt(line.substr(4), value)) tar = static_cast<Target>(value);
        } else if (line.starts_with("LIMIT")) {
            std::string_view parts = Trim(line.substr(5));
            while (parts.starts_with("/")) parts.remove_prefix(1);
            if (ReadInt(parts.substr(0, parts.find('/')), value)) limitType = static_cast<LIMIT>(value);
        }
    }
}

}  // namespace game
