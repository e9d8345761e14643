#pragma once
// PieceSet: a small set of pieces kept as a flat list. The run scan refills it on every call
// with at most one entry per cell, where a node-based hash set spent most of the scan's time
// allocating and freeing its nodes.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

class Item;

class PieceSet {
public:
    using const_iterator = std::vector<const Item*>::const_iterator;

    size_t count(const Item* piece) const { return contains(piece) ? 1 : 0; }
    bool contains(const Item* piece) const { return std::find(pieces_.begin(), pieces_.end(), piece) != pieces_.end(); }
    // True when the piece was not in the set yet.
    bool insert(const Item* piece) {
        if (contains(piece)) return false;
        pieces_.push_back(piece);
        return true;
    }
    // For callers that know the pieces are distinct: the set becomes [first, last).
    template <typename Iterator>
    void assign(Iterator first, Iterator last) {
        pieces_.assign(first, last);
    }
    void clear() { pieces_.clear(); }
    size_t size() const { return pieces_.size(); }
    bool empty() const { return pieces_.empty(); }
    const_iterator begin() const { return pieces_.begin(); }
    const_iterator end() const { return pieces_.end(); }

private:
    std::vector<const Item*> pieces_;  // in the order entered
};

}  // namespace game
