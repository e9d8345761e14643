#include "game/map/level_selector_builder.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/map/level_button.h"
#include "game/map/scroll_snap_rect.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPageWidth = 640;
constexpr float kIconSpacing = 121;  // five icons a group: the row moves 605 a group
const Color kBark = Color::Rgb(107, 62, 31);
const Color kCream = Color::Rgb(255, 246, 224);

GameObject& Child(const std::string& name, GameObject& parent, Vec3 at = {}) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform.localPosition = at;
    return o;
}

engine::Image& AddImage(GameObject& o, const std::string& sprite, Vec2 size, Color color = Color::White()) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.size = size;
    image.color = color;
    return image;
}

engine::Text& AddText(GameObject& o, const std::string& text, float fontSize, Color color, Vec2 size) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.size = size;
    return t;
}

void BuildLevelButton(GameObject& page, int number, Vec3 at) {
    GameObject& o = Child(fmt::format("Level_{}", number), page, at);
    AddImage(o, "Sprites/map/node_open", {112, 112});
    auto& button = o.AddComponent<engine::Button>();
    auto& level = o.AddComponent<LevelButton>();
    level.Number = number;
    GameObject& label = Child("Number", o, Vec3(0, 2, 0));
    AddText(label, std::to_string(number), number >= 100 ? 30 : 36, kBark, {100, 50});
    level.Label = &label;
    GameObject& lock = Child("Lock", o);
    AddImage(lock, "Sprites/map/node_locked", {112, 112}).raycastTarget = false;
    level.Lock = &lock;
    const Vec3 starAt[3] = {{-34, -58, 0}, {0, -66, 0}, {34, -58, 0}};
    for (int i = 0; i < 3; ++i) {
        GameObject& star = Child(fmt::format("Star{}", i + 1), o, starAt[i]);
        AddImage(star, "Sprites/ui/icon_star_empty", {38, 38}).raycastTarget = false;
        level.Stars[i] = &star;
    }
    engine::Ref<LevelButton> ref = level.Self<LevelButton>();
    button.AddListener([ref] {
        if (ref) ref->Select();
    });
}

GameObject& BuildArrow(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at) {
    GameObject& o = Child(name, parent, at);
    AddImage(o, "Sprites/ui/button_round", {110, 110});
    o.AddComponent<engine::Button>();
    GameObject& icon = Child("Icon", o);
    AddImage(icon, sprite, {64, 64}).raycastTarget = false;
    return o;
}

}  // namespace

void BuildLevelSelector(GameObject& map, int levelCount) {
    const int pages = std::max(1, (levelCount + kLevelsPerPage - 1) / kLevelsPerPage);

    GameObject& canvasObject = Child("LevelSelectorCanvas", map);
    // Over the map's counters and buttons while it is open; the house banner (above every
    // canvas) keeps the top 110 pixels, so the panel starts below it.
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 6;

    // Opening button, bottom left of the map screen.
    GameObject& open = Child("LevelsButton", canvasObject, Vec3(-250, -560, 0));
    engine::AnchorToScreen(open, {-1, -1});
    AddImage(open, "Sprites/ui/button_yellow", {180, 96});
    auto& openButton = open.AddComponent<engine::Button>();
    AddText(Child("Label", open, Vec3(0, 4, 0)), "Levels", 34, kBark, {170, 60});

    GameObject& selector = Child("LevelSelector", canvasObject);
    selector.SetActive(false);  // closed; its parts wake when it first opens
    // Blocks the map behind, to every edge of the screen.
    AddImage(selector, "", {720, 1280}, Color(0.1f, 0.14f, 0.08f, 0.55f)).screenFill = engine::ScreenFill::Stretch;
    AddImage(Child("Panel", selector, Vec3(0, -30, 0)), "Sprites/ui/panel", {690, 1090});
    AddText(Child("Title", selector, Vec3(0, 440, 0)), "Levels", 56, kCream, {400, 80}).outlineColor = kBark;
    selector.transform.Find("Title")->gameObject().GetComponent<engine::Text>()->outlineWidth = 3;

    GameObject& close = Child("Close", selector, Vec3(285, 480, 0));
    AddImage(close, "Sprites/ui/button_red", {96, 96});
    auto& closeButton = close.AddComponent<engine::Button>();
    AddImage(Child("Icon", close), "Sprites/ui/icon_close", {56, 56}).raycastTarget = false;

    GameObject& view = Child("Pages", selector, Vec3(0, 20, 0));
    AddImage(view, "", {kPageWidth, 800}, Color::Clear());
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = Child("Content", view);
    scroll.content = &content;
    for (int p = 0; p < pages; ++p) {
        GameObject& page = Child(fmt::format("Page_{}", p), content);
        for (int i = 0; i < kLevelsPerPage; ++i) {
            const int number = p * kLevelsPerPage + i + 1;
            if (number > levelCount) break;
            const float x = (static_cast<float>(i % 4) - 1.5f) * 150.0f;
            const float y = 300.0f - static_cast<float>(i / 4) * 155.0f;
            BuildLevelButton(page, number, Vec3(x, y, 0));
        }
    }

    GameObject& prev = BuildArrow(selector, "Prev", "Sprites/ui/icon_arrow_left", Vec3(-255, -400, 0));
    GameObject& next = BuildArrow(selector, "Next", "Sprites/ui/icon_arrow_right", Vec3(255, -400, 0));

    GameObject& icons = Child("PageIcons", selector, Vec3(0, -490, 0));
    GameObject& iconRow = Child("Row", icons);
    for (int p = 0; p < pages; ++p) {
        GameObject& icon = Child(fmt::format("Icon_{}", p), iconRow, Vec3(static_cast<float>(p % 5 - 2) * kIconSpacing + static_cast<float>(p / 5) * 605.0f, 0, 0));
        AddImage(icon, "Sprites/map/path_dot", {28, 28}).raycastTarget = false;
    }

    auto& snap = view.AddComponent<ScrollSnapRect>();
    snap.prevButton = &prev;
    snap.nextButton = &next;
    snap.unselectedPage = "Sprites/map/path_dot";
    snap.selectedPage = "Sprites/map/node_current";
    snap.pageSelectionIcons = &iconRow;

    engine::Ref<GameObject> selectorRef = selector.ref();
    openButton.AddListener([selectorRef] {
        if (selectorRef) selectorRef->SetActive(true);
    });
    closeButton.AddListener([selectorRef] {
        if (selectorRef) selectorRef->SetActive(false);
    });
}

}  // namespace game
