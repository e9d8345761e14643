#pragma once
// Small shared types of the level map: star display, avatar movement and the map's events.
#include <functional>
#include <utility>
#include <vector>

namespace game {

enum class StarsType { Separated = 0, Solid = 1 };
enum class TranslationType { Teleportation = 0, Walk = 1 };

class LevelReachedEventArgs {
public:
    explicit LevelReachedEventArgs(int number) : Number(number) {}
    const int Number;
};

class LevelsMap;

// A list of handlers taking (sender, args). Handlers are removed by the id Add returned;
// removing during a raise is safe because a raise works on a copy.
class MapEvent {
public:
    using Handler = std::function<void(LevelsMap* sender, const LevelReachedEventArgs& args)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool HasHandlers() const { return !handlers_.empty(); }
    void Raise(LevelsMap* sender, const LevelReachedEventArgs& args) const {
        auto copy = handlers_;
        for (const auto& entry : copy) entry.second(sender, args);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace game
