#pragma once
// The per-fixed-step slides of a piece: falling into its cell and trading places in a swap.
// They are fixed-step work rather than loops in routines so the headless fast-forward can
// jump over the frames in which pieces only move.
#include <utility>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace game {

class Item;
class Square;

// Speeds up from 10 cells a second, gaining 0.2 every fixed step, until it reaches the cell.
class FallMotion final : public engine::FixedStepWork {
public:
    FallMotion(Item& item, Square* target, engine::Vec3 start, double startTime, float distance)
        : item_(item), target_(target), start_(start), startTime_(startTime), distance_(distance) {}
    bool Step(double time) override;
    int QuietSteps(const double* times, int count) const override;

private:
    float Fraction(double time, float speed) const { return static_cast<float>(time - startTime_) * speed / distance_; }
    Item& item_;
    Square* target_;
    engine::Vec3 start_;
    double startTime_;
    float distance_;
    float speed_ = 10;
};

// Both pieces of a swap slide over 0.2 s, easing in and out.
class ExchangeMotion final : public engine::FixedStepWork {
public:
    ExchangeMotion(Item& item, engine::Ref<Item> partner, engine::Vec3 myFrom, engine::Vec3 myTo,
                   engine::Vec3 otherFrom, engine::Vec3 otherTo, double startTime)
        : item_(item), partner_(std::move(partner)), myFrom_(myFrom), myTo_(myTo), otherFrom_(otherFrom),
          otherTo_(otherTo), startTime_(startTime) {}
    bool Step(double time) override;
    int QuietSteps(const double* times, int count) const override;

private:
    float Progress(double time) const;
    Item& item_;
    engine::Ref<Item> partner_;
    engine::Vec3 myFrom_, myTo_, otherFrom_, otherTo_;
    double startTime_;
};

}  // namespace game
