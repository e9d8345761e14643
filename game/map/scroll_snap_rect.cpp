/*
 * Snaps a scroll view to whole pages. Start lays the pages out and records, for each one, the
 * content position that centres it; arrows and drags then choose a page through LerpToPage, and
 * Update glides the content there. _currentPage is the page being headed for, while the
 * highlighted icon and the arrows follow the page nearest to the content during a glide or drag. A
 * separate row of page icons slides in groups of five pages, and the stored LastUnlock value picks
 * the starting page.
 */
#include "game/map/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

using engine::Log;
using engine::Vec2;

ScrollSnapRect* ScrollSnapRect::instance = nullptr;

namespace {
struct IconGroup {
    float x;
    const char* logText;  // nullptr: the first group writes nothing
};
// Fixed values for the designed icon size and spacing.
constexpr IconGroup kIconGroups[] = {
    {0, nullptr},
    {-605, "MoveTo 605"},
    {-1210, "MoveTo 1210"},
    {-1815, "MoveTo 1815"},
    {-2400, "MoveTo MoveTo2420"},
    {-3005, "MoveTo MoveTo3025"},
    {-3610, "MoveTo MoveTo3630"},
    {-4205, "MoveTo MoveTo4235"},
    {-4810, "MoveTo MoveTo4840"},
    {-5415, "MoveTo MoveTo5445"},
};
}  // namespace

// [SECTION] lifecycle

void ScrollSnapRect::OnEnable() {
    Log::Info("OnEnable");
    // Sets startingPage, which Start reads. Enabling the object again later updates that value and
    // the icon row but does not itself turn the page.
    SetIndicator();
}

void ScrollSnapRect::OnDisable() { Log::Info("OnDisable"); }

void ScrollSnapRect::OnDestroy() {
    // Start overwrites the pointer, so an older object being destroyed must not clear a newer
    // one's registration.
    if (instance == this) instance = nullptr;
}

void ScrollSnapRect::Start() {
    instance = this;
    _scrollRectComponent = GetComponent<engine::ScrollRect>();
    if (auto* viewport = GetComponent<engine::Image>()) _scrollRectRect = viewport->size;
    _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
    _pageCount = _container ? _container->transform.childCount() : 0;
    Log::Info("pageCount = {}", _pageCount);

    const bool h = _scrollRectComponent && _scrollRectComponent->horizontal;
    const bool v = _scrollRectComponent && _scrollRectComponent->vertical;
    // Exactly one direction must be enabled; both or neither falls back to horizontal with a
    // warning.
    if (h && !v) {
        _horizontal = true;
    } else if (v && !h) {
        _horizontal = false;
    } else {
        Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;
    // The order matters: SetPage needs the recorded positions, and SetPageSelection needs the icon
    // images that InitPageSelection collects.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);

    if (_scrollRectComponent) {
        // The callbacks hold a Ref and test it before each call instead of capturing a bare this
        // pointer.
        engine::Ref<ScrollSnapRect> self = Self<ScrollSnapRect>();
        _scrollRectComponent->onBeginDrag = [self](Vec2) {
            if (self) self->OnBeginDrag();
        };
        _scrollRectComponent->onDrag = [self](Vec2, Vec2) {
            if (self) self->OnDrag();
        };
        _scrollRectComponent->onEndDrag = [self](Vec2) {
            if (self) self->OnEndDrag();
        };
    }
    // Takes the page-turning method as a member pointer so both arrows share the wiring. A missing
    // object or Button component is skipped silently.
    auto wire = [this](engine::GameObject* button, void (ScrollSnapRect::*turn)()) {
        if (!button) return;
        if (auto* b = button->GetComponent<engine::Button>()) {
            engine::Ref<ScrollSnapRect> self = Self<ScrollSnapRect>();
            b->AddListener([self, turn] {
                if (self) (self.get()->*turn)();
            });
        }
    };
    wire(nextButton, &ScrollSnapRect::NextScreen);
    wire(prevButton, &ScrollSnapRect::PreviousScreen);
}

void ScrollSnapRect::Update() {
    if (!_lerp) return;
    Vec2 current = ContentPosition();
    // Covers a fraction of the remaining way each frame: a rate of 10 and a 0.02 s frame move 60
    // of 300 units. The cap at 1 stops a long frame from overshooting the page.
    float factor = std::min(decelerationRate * engine::Time::deltaTime(), 1.0f);
    Vec2 next = current + (_lerpTo - current) * factor;
    SetContentPosition(next);
    Vec2 left = _lerpTo - next;
    // The glide alone would only creep towards its target, so within half a unit (0.25 is the
    // square) it lands exactly and ends.
    if (left.x * left.x + left.y * left.y < 0.25f) {
        SetContentPosition(_lerpTo);
        _lerp = false;  // the engine's scroll view keeps no velocity of its own to clear
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// [SECTION] layout, in whole units as the designed layout was

void ScrollSnapRect::SetPagePositions() {
    const int s = static_cast<int>(_horizontal ? _scrollRectRect.x : _scrollRectRect.y);
    // A drag of a whole page or more no longer counts as a flick in OnEndDrag.
    _fastSwipeThresholdMaxLimit = s;
    const int total = _pageCount * s;
    if (_container) {
        // A provisional position; Start calls SetPage right afterwards, which replaces it when
        // there are pages.
        Vec2 half = _horizontal ? Vec2(static_cast<float>(total / 2), 0) : Vec2(0, static_cast<float>(total / 2));
        SetContentPosition(half);
    }
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        // Three pages of 720 sit at -720, 0 and 720 horizontally. Vertically the sign is reversed,
        // so the first page is at the top.
        Vec2 placed = _horizontal ? Vec2(static_cast<float>(s / 2 - total / 2 + i * s), 0)
                                  : Vec2(0, static_cast<float>(total / 2 - s / 2 - i * s));
        if (_container) {
            engine::Transform* page = _container->transform.GetChild(i);
            page->localPosition = engine::Vec3(placed.x, placed.y, page->localPosition.z);
        }
        // Moving the content by the opposite of a page's offset brings that page to the centre,
        // hence 720, 0 and -720 for the same three pages.
        _pagePositions.push_back(placed * -1.0f);
    }
}

void ScrollSnapRect::SetPage(int page) {
    // The inner max keeps the clamp range valid with no pages; page is then 0 and the size test
    // below skips the move.
    page = std::clamp(page, 0, std::max(_pageCount - 1, 0));
    if (page < static_cast<int>(_pagePositions.size())) SetContentPosition(_pagePositions[static_cast<size_t>(page)]);
    _currentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
    page = std::clamp(page, 0, std::max(_pageCount - 1, 0));
    if (page < static_cast<int>(_pagePositions.size())) {
        _lerpTo = _pagePositions[static_cast<size_t>(page)];
        _lerp = true;
    }
    // Changes at once, not on arrival, so two quick presses of the next arrow from page 2 lead to
    // page 4.
    _currentPage = page;
}

int ScrollSnapRect::GetNearestPage() const {
    Vec2 current = ContentPosition();
    int nearest = _currentPage;
    float best = 0;
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        Vec2 d = current - _pagePositions[i];
        float sq = d.x * d.x + d.y * d.y;
        // The first page is always taken as the initial best, and a tie keeps the lower index.
        // Without pages the current page is returned.
        if (i == 0 || sq < best) {
            best = sq;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

Vec2 ScrollSnapRect::ContentPosition() const { return _container ? _container->transform.localPosition.xy() : Vec2{}; }

void ScrollSnapRect::SetContentPosition(Vec2 p) {
    if (!_container) return;
    engine::Vec3& lp = _container->transform.localPosition;
    lp = engine::Vec3(p.x, p.y, lp.z);
}

// [SECTION] page icons and arrows

void ScrollSnapRect::InitPageSelection() {
    const bool spritesSet = !unselectedPage.empty() && !selectedPage.empty();
    // Icons are matched to pages by index, so the highlight is used only when there is exactly one
    // icon per page.
    _showPageSelection = spritesSet && pageSelectionIcons && pageSelectionIcons->transform.childCount() == _pageCount;
    if (!_showPageSelection) {
        if (spritesSet) Log::Warning("Different count of pages and selection icons - will not show page selection");
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < _pageCount; ++i) {
        auto* image = pageSelectionIcons->transform.GetChild(i)->gameObject().GetComponent<engine::Image>();
        if (!image) Log::Warning("Page selection icon at position {} is missing Image component", i);
        // A null is stored too, so later icons keep the same index as their page; SetPageSelection
        // skips nulls.
        _pageSelectionImages.push_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int page) {
    // Update and OnDrag call this repeatedly, so icons, log and arrows are touched only when the
    // page changes.
    if (page == _previousPageSelectionIndex) return;
    auto imageAt = [this](int i) -> engine::Image* {
        return i >= 0 && i < static_cast<int>(_pageSelectionImages.size())
                   ? _pageSelectionImages[static_cast<size_t>(i)]
                   : nullptr;
    };
    if (engine::Image* previous = imageAt(_previousPageSelectionIndex)) {
        previous->sprite = unselectedPage;
        previous->size = unselectedPageSize;
    }
    if (engine::Image* current = imageAt(page)) {
        current->sprite = selectedPage;
        current->size = selectedPageSize;
    }
    _previousPageSelectionIndex = page;
    Log::Info("apge - {}", page);
    ArrowBtn(page);
}

void ScrollSnapRect::ArrowBtn(int cp) {
    // The pages there are, not a fixed fifty: no arrow may lead past the last page.
    const int last = _pageCount - 1;
    // With one page or none there is nowhere to turn, so both arrows are hidden. This must come
    // first, as page 0 would otherwise show the next arrow.
    if (last <= 0) {
        if (nextButton) nextButton->SetActive(false);
        if (prevButton) prevButton->SetActive(false);
    } else if (cp <= 0) {
        NextButtonTrue();
    } else if (cp >= last) {
        NextButtonFalse();
    } else {
        BothButtonTrue();
    }
    Log::Info("ArrowBtn {} cp = {}", cp, cp);
}

void ScrollSnapRect::NextButtonTrue() {
    if (nextButton) nextButton->SetActive(true);
    if (prevButton) prevButton->SetActive(false);
}

void ScrollSnapRect::NextButtonFalse() {
    if (nextButton) nextButton->SetActive(false);
    if (prevButton) prevButton->SetActive(true);
}

void ScrollSnapRect::BothButtonTrue() {
    if (nextButton) nextButton->SetActive(true);
    if (prevButton) prevButton->SetActive(true);
}

// [SECTION] starting page and icon row

void ScrollSnapRect::SetIndicator() {
    const int lastUnlock = engine::Engine::Get().Store().GetInt("LastUnlock", 0);
    Log::Info("CL=> {}", lastUnlock);
    if (lastUnlock <= 20) {
        startingPage = 0;
        MoveToZero();
    } else if (lastUnlock <= 1000) {
        // Rounds up so that each run of 20 values shares a page: 21 to 40 give page 1, 41 gives
        // page 2 and 1000 gives page 49. Above 1000 both the page and the row stay as they are.
        startingPage = (lastUnlock + 19) / 20 - 1;
        MoveIconRowToPageGroup(startingPage);
    }
}

void ScrollSnapRect::MoveIconRow(float x, const char* logText) {
    if (!iconRowMoves) return;
    if (logText) Log::Info("{}", logText);
    if (!pageSelectionIcons) return;
    engine::GameObject& row = *pageSelectionIcons;
    engine::Vec3 to = row.transform.localPosition;
    to.x = x;
    engine::TweenSettings settings;
    settings.duration = 0.2f;
    settings.ease = engine::Ease::Linear;
    // Ends any slide still running on the row, so two tweens do not pull it to different places.
    engine::Engine::Get().Tweens().KillAll(&row);
    engine::TweenMoveLocal(row, to, settings);
}

void ScrollSnapRect::MoveToZero() { MoveIconRow(kIconGroups[0].x, kIconGroups[0].logText); }
void ScrollSnapRect::MoveTo65() { MoveIconRow(kIconGroups[1].x, kIconGroups[1].logText); }
void ScrollSnapRect::MoveTo13() { MoveIconRow(kIconGroups[2].x, kIconGroups[2].logText); }
void ScrollSnapRect::MoveTo195() { MoveIconRow(kIconGroups[3].x, kIconGroups[3].logText); }
void ScrollSnapRect::MoveTo2420() { MoveIconRow(kIconGroups[4].x, kIconGroups[4].logText); }
void ScrollSnapRect::MoveTo3025() { MoveIconRow(kIconGroups[5].x, kIconGroups[5].logText); }
void ScrollSnapRect::MoveTo3630() { MoveIconRow(kIconGroups[6].x, kIconGroups[6].logText); }
void ScrollSnapRect::MoveTo4235() { MoveIconRow(kIconGroups[7].x, kIconGroups[7].logText); }
void ScrollSnapRect::MoveTo4840() { MoveIconRow(kIconGroups[8].x, kIconGroups[8].logText); }
void ScrollSnapRect::MoveTo5445() { MoveIconRow(kIconGroups[9].x, kIconGroups[9].logText); }

void ScrollSnapRect::MoveIconRowToPageGroup(int page) {
    using Move = void (ScrollSnapRect::*)();
    // The order must match kIconGroups, because the group number picks the entry.
    static constexpr Move kMoves[] = {&ScrollSnapRect::MoveToZero, &ScrollSnapRect::MoveTo65,
                                      &ScrollSnapRect::MoveTo13,   &ScrollSnapRect::MoveTo195,
                                      &ScrollSnapRect::MoveTo2420, &ScrollSnapRect::MoveTo3025,
                                      &ScrollSnapRect::MoveTo3630, &ScrollSnapRect::MoveTo4235,
                                      &ScrollSnapRect::MoveTo4840, &ScrollSnapRect::MoveTo5445};
    // Five pages share a group, so page 7 uses group 1 and moves the row to x = -605. Negative
    // pages need their own test because -3 / 5 is 0 in C++.
    if (page < 0 || page / 5 >= 10) return;
    (this->*kMoves[page / 5])();
}

// [SECTION] turning pages

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
    // LerpToPage has already updated _currentPage, so the row follows the new page. It stays put
    // when that page is the last icon's.
    if (_currentPage != static_cast<int>(_pageSelectionImages.size()) - 1) MoveIconRowToPageGroup(_currentPage);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    if (_currentPage != static_cast<int>(_pageSelectionImages.size()) - 1) MoveIconRowToPageGroup(_currentPage);
}

void ScrollSnapRect::OnBeginDrag() {
    // Stops a running glide, which would otherwise keep pulling the content while the finger drags
    // it.
    _lerp = false;
    _dragging = false;
    // Taken before the content moves: by the first drag notification the first step has
    // already carried it, and a flick would be measured short by that step.
    _timeStamp = engine::Time::unscaledTime();
    _startPosition = ContentPosition();
}

void ScrollSnapRect::OnDrag() {
    // The first notification only marks the drag as started; the highlight follows from the second
    // one on.
    if (!_dragging) {
        _dragging = true;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag() {
    Vec2 content = ContentPosition();
    // Positive means towards the next page: the content moves left when horizontal and up when
    // vertical. Going from x = 0 to -80 gives 80.
    const float d = _horizontal ? _startPosition.x - content.x : content.y - _startPosition.y;
    const double elapsed = engine::Time::unscaledTime() - _timeStamp;
    const float distance = std::fabs(d);
    // A flick is quick, longer than the minimum and shorter than one page, and it turns one page
    // even when the nearest page is still the old one. Any other drag settles on the nearest page.
    if (elapsed < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        if (d > 0) {
            NextScreen();
        } else {
            PreviousScreen();
        }
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

}  // namespace game
