#include "game/map/level_selector_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/clip_shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_anchor.h"
#include "engine/ui/widgets.h"
#include "game/map/level_button.h"
#include "game/map/scroll_snap_rect.h"
#include "game/widgets/ui_widgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPageWidth = 640;
constexpr float kIconSpacing = 121;  // five icons a group: the row moves 605 a group
const Color kBark = Color::Rgb(107, 62, 31);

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
    GameObject& lock = Child("Lock", o);
    AddImage(lock, "Sprites/map/node_locked", {112, 112}).raycastTarget = false;
    level.Lock = &lock;
    GameObject& label = Child("Number", o, Vec3(0, 2, 0));
    AddText(label, std::to_string(number), number >= 100 ? 30 : 36, kBark, {100, 50});
    level.Label = &label;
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

// The icons sit between the arrows; icons closer than kMinIconSpacing would crowd each other,
// so a row that would need it goes below the arrows and moves in groups of five.
constexpr float kMinIconSpacing = 40;
constexpr float kIconRowWidth = 360;

// Where page p's icon sits in its row: every page in one row when they fit, else the designed
// groups of five, one group on view at a time.
float IconX(int p, int pages) {
    const float fitted = kIconRowWidth / static_cast<float>(std::max(pages - 1, 1));
    if (fitted >= kMinIconSpacing || pages <= 1) {
        const float spacing = std::min(kIconSpacing, fitted);
        return (static_cast<float>(p) - static_cast<float>(pages - 1) / 2) * spacing;
    }
    return static_cast<float>(p % 5 - 2) * kIconSpacing + static_cast<float>(p / 5) * 605.0f;
}

bool IconRowFits(int pages) { return pages <= 1 || kIconRowWidth / static_cast<float>(pages - 1) >= kMinIconSpacing; }

// Only what lies inside the box shows: the pages and icons beside the one on view stay hidden.
void ClipTo(GameObject& o, Vec2 size) { o.AddComponent<engine::ClipShape>().boxes.push_back({{0, 0}, size}); }

}  // namespace

void BuildLevelSelector(GameObject& map, int levelCount) {
    const int pages = std::max(1, (levelCount + kLevelsPerPage - 1) / kLevelsPerPage);

    GameObject& canvasObject = Child("LevelSelectorCanvas", map);
    // Over the map's counters and buttons while it is open; the house banner (above every
    // canvas) keeps the top 110 pixels, so the panel's ribbon starts below it.
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 6;

    // Opening button, bottom left of the map screen.
    GameObject& open = Child("LevelsButton", canvasObject, Vec3(-250, -560, 0));
    engine::AnchorToScreen(open, {-1, -1});
    AddImage(open, "Sprites/ui/button_yellow", {180, 96});
    auto& openButton = open.AddComponent<engine::Button>();
    AddText(Child("Label", open, Vec3(0, 4, 0)), "Levels", 34, kBark, {170, 60});

    // The popups' own look: shade, paper panel with its ribbon, round close button.
    GameObject& selector = Child("LevelSelector", canvasObject);
    selector.SetActive(false);     // closed; its parts wake when it first opens
    ui::Shade(selector, "Shade");  // also keeps taps off the map behind
    const Vec2 panelSize{690, 1040};
    GameObject& panel = ui::PopupPanel(selector, "Levels", panelSize);
    panel.name = "Panel";
    panel.transform.localPosition = {0, -50, 0};
    engine::Ref<GameObject> selectorRef = selector.ref();
    ui::RoundButton(
        panel, "Close", "Sprites/ui/icon_close", {panelSize.x / 2 - 40, panelSize.y / 2 - 30},
        [selectorRef] {
            if (selectorRef) selectorRef->SetActive(false);
        },
        100);

    GameObject& view = Child("Pages", selector, Vec3(0, 10, 0));
    AddImage(view, "", {kPageWidth, 800}, Color::Clear());
    ClipTo(view, {kPageWidth, 800});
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
            const float y = 300.0f - static_cast<float>(i / 4) * 150.0f;
            BuildLevelButton(page, number, Vec3(x, y, 0));
        }
    }

    GameObject& prev = ui::RoundButton(selector, "Prev", "Sprites/ui/icon_arrow_left", {-255, -440}, {}, 104);
    GameObject& next = ui::RoundButton(selector, "Next", "Sprites/ui/icon_arrow_right", {255, -440}, {}, 104);

    const bool iconsFit = IconRowFits(pages);
    GameObject& icons = Child("PageIcons", selector, Vec3(0, iconsFit ? -440.0f : -520.0f, 0));
    ClipTo(icons, {iconsFit ? kIconRowWidth + 50 : 5 * kIconSpacing, 60});
    GameObject& iconRow = Child("Row", icons);
    for (int p = 0; p < pages; ++p) {
        GameObject& icon = Child(fmt::format("Icon_{}", p), iconRow, Vec3(IconX(p, pages), 0, 0));
        AddImage(icon, "Sprites/map/path_dot", {28, 28}).raycastTarget = false;
    }

    auto& snap = view.AddComponent<ScrollSnapRect>();
    snap.prevButton = &prev;
    snap.nextButton = &next;
    snap.unselectedPage = "Sprites/map/path_dot";
    snap.selectedPage = "Sprites/map/node_current";
    snap.pageSelectionIcons = &iconRow;
    snap.iconRowMoves = !iconsFit;

    openButton.AddListener([selectorRef] {
        if (selectorRef) selectorRef->SetActive(true);
    });
}

}  // namespace game
