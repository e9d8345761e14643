/*
 * Moves a page index that stops at both ends, then redraws that page. With three pages, Next on
 * index 2 stays at 2.
 */
#include "game/ui/tutorial.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace game {

void Tutorial::Next() {
    if (sprites.empty()) return;
    i = std::clamp(i + 1, 0, static_cast<int>(sprites.size()) - 1);
    SetImage();
}

void Tutorial::Back() {
    if (sprites.empty()) return;
    i = std::clamp(i - 1, 0, static_cast<int>(sprites.size()) - 1);
    SetImage();
}

void Tutorial::SetImage() {
    if (!image || i < 0 || static_cast<size_t>(i) >= sprites.size()) return;
    image->sprite = sprites[static_cast<size_t>(i)];
    // Sizes are optional: a page without one keeps the previous size.
    if (static_cast<size_t>(i) < nativeSizes.size()) image->size = nativeSizes[static_cast<size_t>(i)];
    // Empty page entries are skipped.
    for (size_t p = 0; p < pages.size(); ++p) {
        if (pages[p]) pages[p]->SetActive(static_cast<int>(p) == i);
    }
}

}  // namespace game
