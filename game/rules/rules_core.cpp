// The level start, the clock of game time and what falls due on it, the score, the stars and
// the goal.
#include "game/rules/rules_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// A collected piece flies to the goal panel at a random speed s in [0.4, 0.6] of its path a
// second; the flight ends on the fixed step after it arrived (the panel's flight routine).
constexpr double kFixedStep = 0.02;
constexpr double kFramesPerSecond = 60;

// At speed 0.5 the arrival is at 1 s, exactly 50 steps, and the result is 1.02 s. The 1e-9 keeps a
// rounding error in the division from pushing such an exact count up to 51.
double FlightSeconds(float speed) {
    const double arrive = std::ceil(0.5 / static_cast<double>(speed) / kFixedStep - 1e-9) * kFixedStep;
    return arrive + kFixedStep;
}

}  // namespace

// A refused level leaves the object freshly reset, not as it was before the call, because the
// reset comes before the checks. The configuration and the random generator must be set before the
// first pieces are made, since those draw from it.
bool RulesCore::Start(const LevelFields& level, const RulesConfig& config, uint64_t seed, std::string* error) {
    const bool recording = recording_;
    *this = RulesCore{};
    // The recording switch is the one member that survives the reset, so events of the start
    // itself are recorded if it was on.
    recording_ = recording;
    auto refuse = [&](const char* why) {
        if (error != nullptr) *error = why;
        return false;
    };
    // Bounding both sides first keeps their product at 144 or less, so the multiplication in the
    // next check cannot overflow.
    if (level.maxCols < 1 || level.maxRows < 1 || level.maxCols > kRulesMaxSide || level.maxRows > kRulesMaxSide)
        return refuse("the board is larger than the rules' flat board (12 x 12) or empty");
    if (level.levelSquaresFile.size() != static_cast<size_t>(level.maxCols * level.maxRows))
        return refuse("the cell layout does not match the board's size");
    // 32 is the size of GenColor's array of allowed colours, and at least one colour is needed for
    // its draw to have a result.
    if (level.colorLimit < 1 || level.colorLimit > 32) return refuse("the level's colour count is not 1 to 32");
    cols_ = level.maxCols;
    rows_ = level.maxRows;
    target_ = level.target;
    limitType_ = level.limitType;
    limit_ = level.Limit;
    colorLimit_ = level.colorLimit;
    star1_ = level.star1;
    star2_ = level.star2;
    star3_ = level.star3;
    ingrCountTarget_ = level.ingrCountTarget;
    collectItems_ = level.collectItems;
    ingrTarget_ = level.ingrTarget;
    config_ = config;
    random_ = RulesRandom(seed);
    for (int k = 0; k < cols_ * rows_; ++k) {
        const SquareBlocks& rec = level.levelSquaresFile[static_cast<size_t>(k)];
        RulesCell& c = CellAt(k);
        c = RulesCell{SquareTypes::EMPTY, 0};
        // Counts block layers, not cells, since DestroyBlock takes one off for each BLOCK layer
        // hit. An obstacle on top adds nothing to the goal.
        if (rec.block == SquareTypes::BLOCK) targetBlocks_ += 1;
        if (rec.block == SquareTypes::DOUBLEBLOCK) targetBlocks_ += 2;
        switch (rec.block) {
            // This continue belongs to the cell loop, so a hole never reaches the obstacle switch
            // and stays a hole.
            case SquareTypes::NONE: c.type = SquareTypes::NONE; continue;
            case SquareTypes::EMPTY: break;
            case SquareTypes::BLOCK: c = {SquareTypes::BLOCK, 1}; break;
            case SquareTypes::DOUBLEBLOCK: c = {SquareTypes::BLOCK, 2}; break;
            default: continue;  // any other base digit is a plain cell and ignores its obstacle
        }
        switch (rec.obstacle) {
            case SquareTypes::WIREBLOCK:
            case SquareTypes::SOLIDBLOCK:
            case SquareTypes::UNDESTROYABLE:
            case SquareTypes::THRIVING:
                // The obstacle hides the base kind and adds its own layer: a cage over a single
                // block is WIREBLOCK with 2, over a plain cell WIREBLOCK with 1.
                c.type = rec.obstacle;
                ++c.layers;
                break;
            default: break;
        }
    }
    // Level start: pieces appear in place, runs are recoloured away, the pre-level boosts are
    // applied; the goal slots of one kind are merged afterwards, so ingredients appear by the
    // counts as the file gives them.
    GenerateNewItems(false);
    RecolourMatches(false);
    SetPreBoosts();
    auto merge = [this](auto& kinds) {
        using Kind = std::decay_t<decltype(kinds[0])>;
        // Counts of 5 and 3 for the same kind become 8 and 0. Left apart, both slots would match
        // in CheckCollectedPiece and one piece would be counted twice.
        if (ingrCountTarget_[0] > 0 && ingrCountTarget_[1] > 0 && kinds[0] == kinds[1]) {
            ingrCountTarget_[0] += ingrCountTarget_[1];
            ingrCountTarget_[1] = 0;
            kinds[1] = Kind::None;
        }
    };
    if (ingrCountTarget_[0] > 0 || ingrCountTarget_[1] > 0) {
        if (target_ == Target::COLLECT) merge(collectItems_);
        if (target_ == Target::INGREDIENT) merge(ingrTarget_);
    }
    // The board slides in for a second; play, and a time level's clock, start at its end.
    now_ = 1.0;
    // The first tick comes a full second after play begins, so a time level loses nothing during
    // the slide-in.
    nextTick_ = 2.0;
    SetState(RulesState::Playing);
    return true;
}

// Overwrites whatever the cell holds and records no event. The colour argument is ignored for a
// colour bomb, which takes kBombColor.
void RulesCore::PlacePiece(int col, int row, int color, ItemsTypes type) {
    RulesPiece& p = PieceAt(Index(col, row));
    p = RulesPiece{};
    p.id = NewPieceId();
    p.type = p.restoreType = type;
    p.color = type == ItemsTypes::BOMB ? kBombColor : color;
}

int RulesCore::IngredientsOnBoard(int slot) const {
    const int color = static_cast<int>(ingrTarget_[static_cast<size_t>(slot)]) + kIngredientColorBase;
    int n = 0;
    for (int k = 0; k < cols_ * rows_; ++k) {
        const RulesPiece& p = PieceAt(k);
        if (p.id != 0 && p.type == ItemsTypes::INGREDIENT && p.color == color) ++n;
    }
    return n;
}

// Id 0 marks an empty cell, so without the first test a search for it would return the first gap
// on the board.
int RulesCore::FindPiece(int id) const {
    if (id == 0) return -1;
    for (int k = 0; k < cols_ * rows_; ++k) {
        if (PieceAt(k).id == id) return k;
    }
    return -1;
}

// [SECTION] events and state

void RulesCore::Record(RulesEventKind kind, int piece, int cell, int toCell, int value, int color, ItemsTypes type) {
    if (!recording_) return;
    events_.push_back({now_, kind, piece, cell, toCell, value, color, type});
}

void RulesCore::SetState(RulesState state) {
    state_ = state;
    Record(RulesEventKind::State, 0, -1, -1, static_cast<int>(state));
}

void RulesCore::SetLimit(int limit) {
    limit_ = limit;
    Record(RulesEventKind::Limit, 0, -1, -1, limit);
}

// [SECTION] clock

double RulesCore::FrameAfter(double time, float seconds) {
    // Counts in whole frames from the nearest one and waits at least one frame. From 1.0 s, a wait
    // of 0.51 s is 30.6 frames, rounded up to 31, and falls due at 91/60 s.
    const double frame = std::round(time * kFramesPerSecond);
    const double frames = std::max(1.0, std::ceil((static_cast<double>(seconds) - 1e-9) * kFramesPerSecond - 1e-9));
    return (frame + frames) / kFramesPerSecond;
}

// The caller's time is only a wish: it is moved to a whole frame, the next one at the earliest.
// The sequence number keeps tasks of the same frame in the order they were added.
void RulesCore::AddTask(const Task& task) {
    tasks_.push_back(task);
    tasks_.back().time = FrameAfter(now_, static_cast<float>(task.time - now_));
    tasks_.back().seq = ++taskSeq_;
}

// Flights to the goal panel do not count, so the cascade goes on while they are in the air.
bool RulesCore::PieceTasksPending() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.kind == TaskKind::PieceFinish; });
}

// Runs what is due up to the given time, earliest first, and searches afresh after each step
// because a task may add others or end the level. The clock never runs backwards, so an earlier
// time leaves it where it is.
void RulesCore::AdvanceTo(double time) {
    for (;;) {
        size_t best = tasks_.size();
        for (size_t i = 0; i < tasks_.size(); ++i) {
            if (tasks_[i].time > time + 1e-9) continue;
            if (best == tasks_.size() || tasks_[i].time < tasks_[best].time ||
                (tasks_[i].time == tasks_[best].time && tasks_[i].seq < tasks_[best].seq)) {
                best = i;
            }
        }
        const bool tickDue = limitType_ == LIMIT::TIME && !Ended() && nextTick_ <= time + 1e-9;
        if (best == tasks_.size() && !tickDue) break;
        // On equal times the task goes first, so a piece or flight finishing on the second is
        // dealt with before the limit drops.
        if (tickDue && (best == tasks_.size() || nextTick_ < tasks_[best].time)) {
            // diedNow_ holds only pieces destroyed at the present moment, so it is emptied
            // whenever the clock really moves and kept between steps at the same time.
            if (nextTick_ > now_) diedNow_.clear();
            now_ = std::max(now_, nextTick_);
            nextTick_ += 1.0;
            Tick();
            continue;
        }
        // Copied out and removed before it runs, since running it may add tasks and move the
        // vector's storage. Filling the gap with the last task breaks the vector's order, which
        // the search by time and sequence does not rely on.
        Task task = tasks_[best];
        tasks_[best] = tasks_.back();
        tasks_.pop_back();
        if (task.time > now_) diedNow_.clear();
        now_ = std::max(now_, task.time);
        RunTask(task);
    }
    if (time > now_) {
        now_ = time;
        diedNow_.clear();
    }
}

// Infinity means that nothing is scheduled, so a caller must not advance to it unchecked.
double RulesCore::NextDue() const {
    double due = limitType_ == LIMIT::TIME && !Ended() ? nextTick_ : std::numeric_limits<double>::infinity();
    for (const Task& t : tasks_) due = std::min(due, t.time);
    return due;
}

// AdvanceTo has already moved nextTick_ on, so seconds that pass outside Playing are dropped, not
// made up later.
void RulesCore::Tick() {
    if (state_ != RulesState::Playing) return;
    SetLimit(limit_ - 1);
    // The ticker judges the level only while no piece is falling; else the next second does.
    if (AllFallen()) CheckWinLose();
}

void RulesCore::RunTask(Task task) {
    if (task.kind == TaskKind::PieceFinish) {
        task.waited = true;
        FinishDestroy(task);
        return;
    }
    // FallingDown leaves the verdict to this landing while ingredientFly_ is set, so the flag is
    // cleared only after judging.
    if (state_ == RulesState::Playing && !IngredientFalling()) CheckWinLose();
    ingredientFly_ = false;
}

// [SECTION] goal, score and stars

void RulesCore::CheckWinLose() {
    if (state_ != RulesState::Playing) return;
    const bool left = ingrCountTarget_[0] > 0 || ingrCountTarget_[1] > 0;
    const bool collectKind = target_ == Target::COLLECT || target_ == Target::INGREDIENT;
    if (limit_ <= 0) {
        // A time level can tick below 0 while pieces keep falling: 1, 0, then -1 before it is
        // judged. The limit is put back to 0 first.
        if (limit_ != 0) SetLimit(0);
        const bool unmet = (target_ == Target::BLOCKS && targetBlocks_ > 0) || (collectKind && left);
        SetState(unmet || score_ < star1_ ? RulesState::PreFailed : RulesState::PreWinAnimations);
        return;
    }
    // A SCORE level is never met here, so it plays on until its limit runs out; the other goals
    // end early once met with the one-star score reached.
    const bool met = (target_ == Target::BLOCKS && targetBlocks_ <= 0) || (collectKind && !left);
    if (met && score_ >= star1_) SetState(RulesState::PreWinAnimations);
}

void RulesCore::PopupScore(int value, int cell, int color) {
    score_ += value;
    Record(RulesEventKind::Scored, 0, cell, -1, value, color);
    CheckStars();
}

void RulesCore::CheckStars() { stars_ = StarsReached(score_, stars_, star1_, star2_, star3_); }

void RulesCore::CheckCollectedPiece(const RulesPiece& p, int cell) {
    for (int i = 0; i < 2; ++i) {
        if (ingrCountTarget_[static_cast<size_t>(i)] <= 0) continue;
        const bool ingredient = p.type == ItemsTypes::INGREDIENT &&
                                p.color == static_cast<int>(ingrTarget_[static_cast<size_t>(i)]) + kIngredientColorBase;
        // Item3 stands for colour 2, hence the + 1. Only plain pieces count towards a colour goal;
        // a special of that colour does not.
        const bool colour = p.type == ItemsTypes::NONE &&
                            static_cast<int>(collectItems_[static_cast<size_t>(i)]) == p.color + 1;
        if (ingredient || colour) StartFlight(i, p.id, cell);
    }
}

// Slot -1 is a destroyed block, whose count DestroyBlock keeps itself; its flight still delays the
// verdict like the others.
void RulesCore::StartFlight(int slot, int piece, int cell) {
    // The goal counts the piece when it starts flying; the level is judged when it lands.
    if (slot >= 0 && ingrCountTarget_[static_cast<size_t>(slot)] > 0) --ingrCountTarget_[static_cast<size_t>(slot)];
    Record(RulesEventKind::Collected, piece, cell, -1, slot);
    ingredientFly_ = true;
    Task t;
    t.kind = TaskKind::Flight;
    t.time = now_ + FlightSeconds(random_.Range(0.4f, 0.6f));
    t.cell = cell;
    AddTask(t);
}

}  // namespace game
