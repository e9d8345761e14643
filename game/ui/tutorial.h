#pragma once
// Tutorial: the tutorial pages, one picture at a time, paged with next and back.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Tutorial : public engine::Component {
public:
    // The pages' main pictures, in order.
    std::vector<std::string> sprites;
    engine::Image* image = nullptr;
    int i = 0;
    // The native size of each page's picture (the image takes it when the page is shown).
    std::vector<engine::Vec2> nativeSizes;
    // Captions and small pictures that belong to each page; only the current page's is shown.
    std::vector<engine::GameObject*> pages;

    void Next();
    void Back();
    void SetImage();
};

}  // namespace game
