#pragma once
// Textures kept by key with a cap: the least recently used one is destroyed when a new one
// would pass the cap, so animated sizes or texts cannot grow video memory without bound; and
// those not drawn for a while can be let go (the map's while a level is played, the in-between
// sizes of an animation).
#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace engine {

template <typename Key>
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t usedInFrame = 0;
    };

    explicit TextureCache(size_t capacity) : capacity_(capacity) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for key (marked as just used), or nullptr.
    const Entry* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        it->second->second.usedInFrame = frame_;
        return &it->second->second;
    }
    // Takes ownership of the texture.
    const Entry* Insert(const Key& key, Entry entry) {
        if (auto it = index_.find(key); it != index_.end()) {
            SDL_DestroyTexture(it->second->second.texture);
            order_.erase(it->second);
            index_.erase(it);
        }
        while (!order_.empty() && order_.size() >= capacity_) {
            SDL_DestroyTexture(order_.back().second.texture);
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        entry.usedInFrame = frame_;
        order_.emplace_front(key, entry);
        index_[key] = order_.begin();
        return &order_.front().second;
    }
    // Counts a frame; then destroys the textures of more than `minPixels` pixels not used in
    // the last `idleFrames` frames. The list is in order of use, so only its stale end is
    // looked at; the small ones there stay, as they cost little and tend to come back.
    void EndFrame(uint64_t idleFrames, int64_t minPixels = 0) {
        ++frame_;
        for (auto it = order_.end(); it != order_.begin();) {
            --it;
            if (it->second.usedInFrame + idleFrames >= frame_) break;
            if (static_cast<int64_t>(it->second.width) * it->second.height <= minPixels) continue;
            SDL_DestroyTexture(it->second.texture);
            index_.erase(it->first);
            it = order_.erase(it);
        }
    }
    void Clear() {
        for (auto& item : order_) SDL_DestroyTexture(item.second.texture);
        order_.clear();
        index_.clear();
    }
    size_t Size() const { return order_.size(); }

private:
    using Item = std::pair<Key, Entry>;
    size_t capacity_;
    uint64_t frame_ = 0;
    std::list<Item> order_;
    std::map<Key, typename std::list<Item>::iterator> index_;
};

}  // namespace engine
