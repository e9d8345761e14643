/*
 * Runs a new routine up to its first wait at once, then keeps it in a list from which three passes
 * resume those whose wait is met: after update, after a fixed step and at the end of the frame. A
 * routine that ends steps its waiting parent within the same call. Ended entries stay in the list
 * until the outermost pass is over, so references and indexes hold while routines start others. A
 * stop request or a lost owner takes effect when the routine is next visited.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& task : tasks_) {
        if (task->handle) task->handle.destroy();
        task->handle = nullptr;
        task->state->done = true;
    }
    tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::weak_ptr<LifeToken> ownerLife) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->handle = routine.Release();
    task->owner = owner;
    task->ownerLife = std::move(ownerLife);
    task->state = std::make_shared<RoutineState>();
    task->handle.promise().task = task.get();
    // The reference points at the heap object, not the vector slot, so it survives the move and
    // any growth of the list while the routine starts others.
    RoutineTask& ref = *task;
    RoutineHandle handle(task->state);
    tasks_.push_back(std::move(task));
    Step(ref);
    return handle;
}

bool RoutineScheduler::StartNested(Routine routine, RoutineTask* parentTask,
                                   std::shared_ptr<RoutineState>& childState) {
    auto task = std::make_unique<RoutineTask>();
    task->handle = routine.Release();
    task->owner = parentTask ? parentTask->owner : nullptr;
    if (parentTask) task->ownerLife = parentTask->ownerLife;
    task->state = std::make_shared<RoutineState>();
    task->handle.promise().task = task.get();
    RoutineTask& ref = *task;
    childState = task->state;
    tasks_.push_back(std::move(task));
    Step(ref);
    if (ref.state->done) return false;
    // Linked only after the first step: a child that ended at once has no parent to resume, and
    // the false above lets the parent run on.
    ref.waiter = parentTask;
    return true;
}

bool RoutineScheduler::OwnerAlive(const RoutineTask& task) const {
    if (task.state->stopRequested) return false;
    if (!task.owner) return true;
    // The owner is a raw pointer, so its life token must be checked before the line below follows
    // it.
    if (task.ownerLife.expired()) return false;
    return task.owner->gameObject().activeInHierarchy() && !task.owner->gameObject().IsPendingDestroy();
}

void RoutineScheduler::Step(RoutineTask& task) {
    if (!task.handle || task.state->done) return;
    if (!OwnerAlive(task)) {
        Finish(task);
        return;
    }
    // Clears the old reason, because Finish takes Child to mean that a nested routine still points
    // at this task.
    task.handle.promise().wait = WaitKind::None;
    task.handle.resume();
    if (task.handle.done()) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // A parent ended while it waits must be unlinked, or the child would later follow a pointer to
    // a freed task. The child itself is not ended here.
    if (task.handle && task.handle.promise().wait == WaitKind::Child) {
        for (auto& other : tasks_) {
            if (other->waiter == &task) other->waiter = nullptr;
        }
    }
    if (task.handle) task.handle.destroy();
    task.handle = nullptr;
    task.state->done = true;
    // A stopped child passes here too, so its parent goes on just as after a normal end.
    RoutineTask* waiter = task.waiter;
    task.waiter = nullptr;
    // A parent waiting on this routine goes on in the same pass, as if the nested call returned.
    if (waiter && waiter->handle && !waiter->state->done && waiter->handle.promise().wait == WaitKind::Child) {
        Step(*waiter);
    }
}

template <typename ReadyFn>
void RoutineScheduler::Pass(ReadyFn ready) {
    ++passDepth_;
    // Routines started during the pass are left for the next one: with 3 tasks at the start, a new
    // one at index 3 is not visited.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.handle || task.state->done) continue;
        if (!OwnerAlive(task)) {
            Finish(task);
            continue;
        }
        if (ready(task.handle.promise())) Step(task);
    }
    --passDepth_;
    // Compacting inside a nested pass would shift the indexes and free tasks that the outer loop
    // still uses.
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    Pass([&](Routine::promise_type& p) {
        switch (p.wait) {
            case WaitKind::NextFrame: return p.frame < frame;
            // The small margin absorbs rounding in the summed times: a wait until 3.2 is met at
            // 3.1999999995.
            case WaitKind::ScaledSeconds: return p.frame < frame && now >= p.until - 1e-9;
            case WaitKind::RealSeconds: return p.frame < frame && realNow >= p.until - 1e-9;
            case WaitKind::Until: return p.frame < frame && p.predicate && p.predicate();
            case WaitKind::Child: return !p.child || p.child->done;
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeAfterFixedStep() {
    const int64_t step = Time::fixedStepCount();
    Pass([&](Routine::promise_type& p) {
        if (p.fixedStep >= step) return false;
        if (p.wait == WaitKind::FixedStep) return true;
        if (p.wait != WaitKind::FixedWork) return false;
        if (p.work->Step(Time::time())) return true;
        // Unfinished work is stamped with this step, so another pass at the same step count does
        // not run it twice.
        p.fixedStep = step;
        return false;
    });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    const int64_t frame = Time::frameCount();
    // Unlike the update waits, this one may end in the frame it began in, hence <= and not <.
    Pass([&](Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame && p.frame <= frame; });
}

// Both times are only ever lowered, so the caller must fill them first: 10 going in with waits
// until 3.2 and 4.5 gives 3.2. After false, they and works may be partly filled.
bool RoutineScheduler::OnlyTimedWaits(double& scaledUntil, double& realUntil,
                                      std::vector<Routine::promise_type*>* works) const {
    for (const auto& task : tasks_) {
        if (!task->handle || task->state->done) continue;
        if (!OwnerAlive(*task)) return false;
        const Routine::promise_type& p = task->handle.promise();
        switch (p.wait) {
            case WaitKind::ScaledSeconds: scaledUntil = std::min(scaledUntil, p.until); break;
            case WaitKind::RealSeconds: realUntil = std::min(realUntil, p.until); break;
            case WaitKind::Child:
                if (!p.child || p.child->done) return false;
                break;
            case WaitKind::FixedWork:
                if (works == nullptr) return false;
                works->push_back(const_cast<Routine::promise_type*>(&p));
                break;
            default: return false;
        }
    }
    return true;
}

// Only marks the tasks, since the caller may be one of these routines and its frame must not be
// destroyed while it runs. Nested routines share their parent's owner and are marked too; a null
// owner matches the routines without one.
void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& task : tasks_) {
        if (task->owner == owner) task->state->stopRequested = true;
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->state->done; });
}

}  // namespace engine
