#pragma once
// Makes a scroll view of pages snap to whole pages: a quick swipe turns one page, a slow drag
// snaps to the nearest, arrow buttons turn pages, and a row of page icons (shifted five at a
// time) shows the current page. It opens at the page of the level last opened ("LastUnlock").
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace game {

class ScrollSnapRect : public engine::Component {
public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    engine::GameObject* prevButton = nullptr;
    engine::GameObject* nextButton = nullptr;
    std::string unselectedPage;
    std::string selectedPage;
    engine::GameObject* pageSelectionIcons = nullptr;
    // Native size of the page icon pictures (their "native size" when swapped).
    engine::Vec2 unselectedPageSize{28, 28};
    engine::Vec2 selectedPageSize{44, 44};
    // The designed icon row is wider than the screen and moves in groups of five; a row that
    // holds every page's icon at once stays where it is.
    bool iconRowMoves = true;

    static ScrollSnapRect* instance;

    void NextScreen();
    void PreviousScreen();
    // Shows a page at once (clamped).
    void SetPage(int page);
    // Snaps to a page with the animation (clamped).
    void LerpToPage(int page);
    int GetNearestPage() const;
    // Highlights a page's icon and updates the arrows.
    void SetPageSelection(int page);
    // Arrow visibility for page cp: none past either end of the pages there are.
    void ArrowBtn(int cp);
    void NextButtonTrue();
    void NextButtonFalse();
    void BothButtonTrue();
    // Starting page and icon row from "LastUnlock".
    void SetIndicator();

    // The icon row's groups of five pages.
    void MoveToZero();
    void MoveTo65();
    void MoveTo13();
    void MoveTo195();
    void MoveTo2420();
    void MoveTo3025();
    void MoveTo3630();
    void MoveTo4235();
    void MoveTo4840();
    void MoveTo5445();
    // Moves the icon row to the group of a page (nothing past page 49).
    void MoveIconRowToPageGroup(int page);

    // Drag notifications (wired to the scroll view by Start).
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool Snapping() const { return _lerp; }
    bool Horizontal() const { return _horizontal; }
    const std::vector<engine::Vec2>& PagePositions() const { return _pagePositions; }
    engine::Vec2 ContentPosition() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetPagePositions();
    void InitPageSelection();
    void SetContentPosition(engine::Vec2 p);
    void MoveIconRow(float x, const char* logText);

    int _fastSwipeThresholdMaxLimit = 0;
    engine::ScrollRect* _scrollRectComponent = nullptr;
    engine::Vec2 _scrollRectRect;  // the viewport's size
    engine::GameObject* _container = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    engine::Vec2 _lerpTo;
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0;
    engine::Vec2 _startPosition;
    bool _showPageSelection = false;
    // 0, not -1, until the icons are set up: with no icons the start's highlight of page 0
    // leaves the arrows as the scene has them.
    int _previousPageSelectionIndex = 0;
    std::vector<engine::Image*> _pageSelectionImages;
};

}  // namespace game
