#pragma once
// Owns every running routine and resumes each at its wait's moment. A routine whose owner
// is destroyed or switched off is ended at the next pass, never resumed again.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;

struct RoutineTask {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<LifeToken> ownerLife;
    std::shared_ptr<RoutineState> state;
    RoutineTask* waiter = nullptr;  // the parent awaiting this routine, if any
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Routine routine, Component* owner, std::weak_ptr<LifeToken> ownerLife);
    // Starts a nested routine for the routine behind parentTask; true when it is still
    // running after its first step (the parent then waits for it).
    bool StartNested(Routine routine, RoutineTask* parentTask, std::shared_ptr<RoutineState>& childState);

    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeAtEndOfFrame();
    void StopOwnedBy(const Component* owner);
    void Clear();
    size_t RunningCount() const { return tasks_.size(); }
    // True when every routine waits on scaled or real seconds (or on a nested routine that
    // does) and its owner is alive; sets the earliest moments they wait for.
    // With works given, a routine waiting on fixed-step work counts too; its promise is added,
    // in the order the routines run.
    bool OnlyTimedWaits(double& scaledUntil, double& realUntil,
                        std::vector<Routine::promise_type*>* works = nullptr) const;

private:
    bool OwnerAlive(const RoutineTask& task) const;
    void Step(RoutineTask& task);
    void Finish(RoutineTask& task);
    template <typename ReadyFn>
    void Pass(ReadyFn ready);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    int passDepth_ = 0;
};

}  // namespace engine
