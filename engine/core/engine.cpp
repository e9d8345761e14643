/*
 * Runs scenes, objects and the frame loop through one shared instance. Scenes own objects and
 * objects own components, while plain-pointer lists beside them serve the phases, batches and
 * tags. Attaching, activating and enabling meet in Wake and Relist, which pair OnEnable with
 * OnDisable and keep the phase lists in creation order. Destruction goes in steps: RequestDestroy
 * flags and queues, DestroyNow runs the callbacks, and ProcessDestroys ends the handles and later
 * frees the memory. Init must come before the first frame, since it sets the platform and the
 * scenes.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/render_collector.h"
#include "engine/render/screen_fit.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen_anchor.h"

namespace engine {

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& subtree) {
    subtree.push_back(&object);
    for (Transform* child : object.transform.children()) CollectSubtree(child->gameObject(), subtree);
}

// The object and everything under it, depth first, each parent before its children: the order
// in which components are torn down and objects are renumbered.
std::vector<GameObject*> Subtree(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    return subtree;
}

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() : tweens_(std::make_unique<TweenSystem>()) { store_.OpenInMemory(); }

Engine::~Engine() = default;

void Engine::Init(Platform& platform, uint64_t seed) {
    // Runs while the old scenes still exist, so their OnDisable and OnDestroy come before the
    // clock and input are reset. Registered scenes, templates and quiet checks survive; the
    // pre-update hooks do not, so the event system is installed again below.
    Shutdown();
    platform_ = &platform;
    Time::Reset();
    Random::Seed(seed);
    Input::Reset();
    activeScene_ = std::make_unique<Scene>("");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    renderEveryFrame_ = !platform.Headless();
    appPaused_ = quitRequested_ = false;
    fixedAccumulator_ = 0;
    EventSystem::Install();
    RefreshScreen();
}

void Engine::RefreshScreen() {
    const Vec2 window = platform_->WindowSize();
    const ScreenFit fit = ScreenFit::Of(static_cast<int>(std::lround(window.x)),
                                        static_cast<int>(std::lround(window.y)), platform_->SafeArea());
    if (Screen::Set(fit)) ScreenAnchor::ApplyAll();
}

void Engine::Shutdown() {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        // DestroyNow takes each root out of scene->roots, so the loop walks a copy.
        std::vector<Transform*> roots = scene->roots;
        for (Transform* root : roots) DestroyNow(root->gameObject());
    }
    ProcessDestroys();
    routines_.Clear();
    tweens_->Clear();
    // These lists point into objects the scenes own, so they are emptied before the scenes are
    // freed.
    components_.clear();
    for (auto& list : phaseLists_) list.clear();
    batchQueue_.clear();
    delayedDestroys_.clear();
    pendingEvents_.clear();
    preUpdateHooks_.clear();
    pendingScene_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    batchDepth_ = 0;
}

// [SECTION] scenes and templates

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    // The running frame still works on the current scene, so the change waits for the end of
    // RunFrame. Only one name is kept: of two requests in a frame, the later wins.
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        LoadSceneNow(name);
    }
}

const std::string& Engine::ActiveSceneName() const {
    static const std::string none;
    return activeScene_ ? activeScene_->name : none;
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // Checked before anything is torn down, so an unknown name leaves the current scene running.
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene '{}' is not registered", name);
        return;
    }
    if (activeScene_) {
        std::vector<Transform*> roots = activeScene_->roots;
        for (Transform* root : roots) DestroyNow(root->gameObject());
        // Compacts at once: the old Scene is about to be replaced, and components_ and the phase
        // lists must not keep pointers into it.
        ProcessDestroys(true);
    }
    activeScene_ = std::make_unique<Scene>(name);
    BeginBatch();
    it->second();
    EndBatch();
}

void Engine::RegisterTemplate(const std::string& resourcePath, TemplateFactory factory) {
    templates_[resourcePath] = std::move(factory);
}

bool Engine::HasTemplate(const std::string& resourcePath) const { return templates_.count(resourcePath) > 0; }

GameObject* Engine::Instantiate(const std::string& resourcePath, Vec3 position, GameObject* parent) {
    auto it = templates_.find(resourcePath);
    if (it == templates_.end()) {
        Log::Error("No template at resource path \"{}\"", resourcePath);
        return nullptr;
    }
    // The position is set inside the batch, so a waiting Awake or OnEnable already sees it. Called
    // from a scene builder, the depth is 2 here and waking waits for the outer EndBatch.
    BeginBatch();
    GameObject& root = it->second(parent);
    root.transform.SetPosition(position);
    EndBatch();
    return &root;
}

// [SECTION] frame loop

void Engine::HandlePlatformEvents() {
    std::vector<PlatformEvent> fresh;
    platform_->PollEvents(fresh);
    lastFrameHadEvents_ = !fresh.empty() || !pendingEvents_.empty();
    for (PlatformEvent& e : fresh) {
        switch (e.kind) {
            case PlatformEvent::Kind::Pause: SetApplicationPaused(true); break;
            case PlatformEvent::Kind::Resume: SetApplicationPaused(false); break;
            case PlatformEvent::Kind::Quit: Quit(); break;
            // RefreshScreen reads the window's size every frame, right after this function, so a
            // resize needs no work here.
            case PlatformEvent::Kind::Resize: break;
            default: pendingEvents_.push_back(std::move(e)); break;
        }
    }
    Input::BeginFrame(pendingEvents_);
}

void Engine::RunFrame() { RunFrame(platform_->FrameSeconds()); }

void Engine::RunFrame(double seconds) {
    inFrame_ = true;
    HandlePlatformEvents();
    RefreshScreen();

    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = static_cast<float>(seconds);
    Time::unscaledTime_ += seconds;
    const double scaled = seconds * Time::timeScale_;
    Time::deltaTime_ = static_cast<float>(scaled);

    fixedAccumulator_ += scaled;
    int steps = 0;
    const double fixedStep = Time::fixedDeltaTime;
    double fixedTimeBase = Time::time_;
    // At 1/60 s a frame and 0.02 s a step, the first frame holds 0.0167 s and runs no step; the
    // second holds 0.0333 s, runs one and keeps 0.0133 s. Six frames make five steps. The 1e-9
    // lets the sixth frame take its step even when rounding leaves the sum a hair under 0.02.
    while (fixedAccumulator_ + 1e-9 >= fixedStep && steps < 8) {
        fixedAccumulator_ -= fixedStep;
        ++steps;
        Time::fixedStepCount_ += 1;
        Time::inFixedStep_ = true;
        Time::time_ = fixedTimeBase + fixedStep * steps;
        ForPhase(kFixedPhase, Component::kEmptyFixedUpdate, [](Component* c) {
            if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) return;
            c->FixedUpdate();
        });
        routines_.ResumeAfterFixedStep();
        Time::inFixedStep_ = false;
    }
    // Time beyond the cap is dropped, or one long frame would load the following ones with its
    // backlog. A frame of 1 s holds 50 steps: 8 run and 0.84 s of steps never happen, though the
    // clock still advances by the full second.
    if (steps == 8) fixedAccumulator_ = 0;
    Time::time_ = fixedTimeBase + scaled;

    for (auto& hook : preUpdateHooks_) hook();

    {
        ForPhase(kUpdatePhase, Component::kEmptyUpdate, [](Component* c) {
            if (c->destroyed_ || !c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) return;
            // Start waits until the component is first met awake, enabled and active. It may
            // itself destroy the component or switch it or its object off, so the conditions are
            // tested again before Update. FixedUpdate and LateUpdate require started_, so neither
            // comes before Start.
            if (!c->started_) {
                c->started_ = true;
                c->Start();
                if (c->destroyed_ || !c->enabled_ || !c->owner_->activeInHierarchy()) return;
            }
            c->Update();
        });
    }
    routines_.ResumeAfterUpdate();
    tweens_->Update(Time::deltaTime_, Time::unscaledDeltaTime_);
    {
        ForPhase(kLatePhase, Component::kEmptyLateUpdate, [](Component* c) {
            if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) return;
            c->LateUpdate();
        });
    }
    if (renderEveryFrame_) {
        CollectDrawList();
        platform_->Present(drawList_);
    }
    routines_.ResumeAtEndOfFrame();

    for (auto& d : delayedDestroys_) {
        // The delay counts in scaled time, so it stands still while timeScale is 0. A delay of 0
        // puts the object in the destroy queue, which ProcessDestroys empties below in this same
        // frame. The erase then drops that entry and those whose object went some other way.
        if (d.object && Time::time_ + 1e-9 >= d.at) RequestDestroy(d.object.get(), 0);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object || d.object->IsPendingDestroy(); });
    ProcessDestroys();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
}

namespace {
// Indexed by phase number. The empty bits are numbered differently from the list bits (1 <<
// phase): Update is phase 1, so its list bit is 2 while kEmptyUpdate is 1. The two must not be
// mixed.
constexpr unsigned char kPhaseEmptyBit[3] = {Component::kEmptyFixedUpdate, Component::kEmptyUpdate,
                                             Component::kEmptyLateUpdate};
}

// Calls fn on the phase's components in creation order, as a walk over every component
// would, but visits only those that can need the call: a component leaves a phase's list when
// its call there turned out to be the empty default (for good: its class does nothing there)
// or when it is switched off (until Relist brings it back).
template <typename Fn>
void Engine::ForPhase(int phase, unsigned char emptyBit, Fn fn) {
    std::vector<Component*>& list = phaseLists_[phase];
    const unsigned char bit = static_cast<unsigned char>(1u << phase);
    passPhase_ = phase;
    passEnd_ = list.size();  // components attached during the pass wait for the next one
    bool dropped = false;
    for (passIndex_ = 0; passIndex_ < passEnd_; ++passIndex_) {
        Component* c = list[passIndex_];
        if (!c->destroyed_) fn(c);
        // An empty bit counts only after Start: SetNeedsUpdate(false) in Awake sets kEmptyUpdate
        // early, and dropping the component then would lose its Start. Dropped components are only
        // marked here, because erasing would shift the indexes of the running pass and Relist may
        // still take the mark back.
        if (c->destroyed_ || ((c->emptyCalls_ & emptyBit) && c->started_) || !c->enabled_ ||
            !c->owner_->activeInHierarchy()) {
            c->dropPending_ |= bit;
            dropped = true;
        }
    }
    passPhase_ = -1;
    if (!dropped) return;
    std::erase_if(list, [bit](Component* c) {
        if (!(c->dropPending_ & bit)) return false;
        c->dropPending_ &= static_cast<unsigned char>(~bit);
        c->listed_ &= static_cast<unsigned char>(~bit);
        return true;
    });
}

void Engine::Relist(Component& c) {
    if (c.destroyed_) return;
    for (int phase = 0; phase < 3; ++phase) {
        const unsigned char bit = static_cast<unsigned char>(1u << phase);
        if ((c.emptyCalls_ & kPhaseEmptyBit[phase]) && c.started_) continue;
        if (c.listed_ & bit) {
            // Still in the list, perhaps marked to leave it: taking the mark back is enough, and a
            // second insertion would call the component twice per pass.
            c.dropPending_ &= static_cast<unsigned char>(~bit);
            continue;
        }
        std::vector<Component*>& list = phaseLists_[phase];
        auto at = std::lower_bound(list.begin(), list.end(), c.seq_,
                                   [](Component* a, uint64_t seq) { return a->seq_ < seq; });
        const size_t pos = static_cast<size_t>(at - list.begin());
        list.insert(at, &c);
        c.listed_ |= bit;
        // Within a running pass: one that comes before the current component was passed while
        // it was off; one after it is still to come, as in a walk over every component.
        if (passPhase_ == phase) {
            // Say the list holds numbers 1, 3, 5 and the pass is at index 1, on number 3. Number 2
            // goes in at 1, so the index moves to 2 to stay on number 3, which would otherwise run
            // twice. Number 4 goes in at 2, the index stays, and the pass meets it next. Both
            // times the end moves from 3 to 4.
            if (pos <= passIndex_) ++passIndex_;
            if (pos <= passEnd_) ++passEnd_;
        }
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count;) {
        RunFrame();
        ++i;
        if (fastForward_ && i < count) i += SkipQuietFrames(count - i, platform_->FrameSeconds(), 1e300);
    }
}

bool Engine::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    const double end = Time::unscaledTime() + maxSeconds;
    // The condition is tested before the first frame and once more after the last, before the time
    // limit is looked at. With maxSeconds 0 it is tested once and no frame runs.
    while (!pred()) {
        if (Time::unscaledTime() >= end) return false;
        RunFrame();
        // A quiet frame changes nothing pred() can read, so it still fails after the jump. A
        // try after every frame costs less than the frames it saves, even while pieces fall.
        if (fastForward_ && !pred()) SkipQuietFrames(1 << 20, platform_->FrameSeconds(), end);
    }
    return true;
}

const DrawList& Engine::CollectDrawList() {
    drawList_.Clear();
    if (persistentScene_ && activeScene_) CollectScene({persistentScene_.get(), activeScene_.get()}, drawList_);
    return drawList_;
}

void Engine::SetApplicationPaused(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    // A handler may attach components and make components_ grow, so a copy is walked; newcomers
    // don't get this call. Disabled components do, as long as their Awake has run.
    std::vector<Component*> list = components_;
    for (Component* c : list) {
        if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
    }
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Component*> list = components_;
    for (Component* c : list) {
        if (!c->destroyed_ && c->awoken_) c->OnApplicationQuit();
    }
}

// [SECTION] objects

Scene& Engine::SceneOf(GameObject& object) { return object.scene_ ? *object.scene_ : *activeScene_; }

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    // A child joins its parent's scene, so what is created under a persistent object is persistent
    // too; a root goes to the active scene.
    Scene& scene = parent ? SceneOf(*parent) : *activeScene_;
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    ref.scene_ = &scene;
    ref.seq_ = nextObjectSeq_++;
    scene.objects.push_back(std::move(object));
    if (parent) {
        ref.transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&ref.transform);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        scene.roots.push_back(&ref.transform);
    }
    return ref;
}

std::vector<Transform*>& Engine::RootsOf(GameObject& object) { return SceneOf(object).roots; }

void Engine::Reparent(GameObject& object, GameObject* newParent) {
    Transform& t = object.transform;
    auto& oldList = t.parent_ ? t.parent_->children_ : RootsOf(object);
    std::erase(oldList, &t);
    if (newParent) {
        t.parent_ = &newParent->transform;
        newParent->transform.children_.push_back(&t);
        if (newParent->scene_ != object.scene_) {
            // Moving between scenes moves ownership too.
            const std::vector<GameObject*> subtree = Subtree(object);
            // Objects left behind would be freed with their old scene while the new parent still
            // points to them. Both scenes are looked up before the loop changes scene_, which
            // SceneOf reads.
            Scene& from = SceneOf(object);
            Scene& to = SceneOf(*newParent);
            for (GameObject* o : subtree) {
                auto it = std::find_if(from.objects.begin(), from.objects.end(), [&](auto& p) { return p.get() == o; });
                if (it != from.objects.end()) {
                    to.objects.push_back(std::move(*it));
                    from.objects.erase(it);
                }
                o->scene_ = &to;
            }
        }
    } else {
        t.parent_ = nullptr;
        RootsOf(object).push_back(&t);
    }
    bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
    bool nowActive = object.activeSelf_ && parentActive;
    if (nowActive != object.activeInHierarchy_) {
        // The whole subtree gets its new state before the first callback runs, so no callback sees
        // it half switched.
        std::vector<Component*> changed;
        Propagate(object, nowActive, changed);
        for (Component* c : changed) {
            if (nowActive) {
                Wake(*c);
            } else if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::MakePersistent(GameObject& object) {
    if (object.transform.parent_) return;  // only roots survive scene loads
    if (object.scene_ == persistentScene_.get()) return;
    Scene& from = SceneOf(object);
    std::erase(from.roots, &object.transform);
    const std::vector<GameObject*> subtree = Subtree(object);
    for (GameObject* o : subtree) {
        auto it = std::find_if(from.objects.begin(), from.objects.end(), [&](auto& p) { return p.get() == o; });
        if (it != from.objects.end()) {
            persistentScene_->objects.push_back(std::move(*it));
            from.objects.erase(it);
        }
        o->scene_ = persistentScene_.get();
        // Its place among the persistent objects is now at the end.
        UnindexTag(*o);
        // The tag lists are sorted by seq_, so the object is taken out and put back under its new
        // number.
        o->seq_ = nextObjectSeq_++;
        IndexTag(*o);
    }
    persistentScene_->roots.push_back(&object.transform);
}

void Engine::RequestDestroy(GameObject* object, float delaySeconds) {
    if (!object || object->pendingDestroy_) return;
    // Until the delay has passed the object is not flagged, so Find and FindWithTag still return
    // it. The entry holds a Ref, which turns false if the object is destroyed earlier.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({object->ref(), Time::time_ + delaySeconds});
        return;
    }
    // Outside a frame too the object goes only at the end of the next frame: callers up the
    // stack may still hold it, exactly as within a frame.
    for (GameObject* o : Subtree(*object)) o->pendingDestroy_ = true;
    // Only the top object is queued, as DestroyNow takes its subtree along. A child queued before
    // its parent is torn down first, and a child asked for afterwards is already flagged and
    // returns above.
    destroyQueue_.push_back(object);
}

void Engine::DestroyNow(GameObject& object) {
    const std::vector<GameObject*> subtree = Subtree(object);
    componentsDirty_ = true;
    for (GameObject* o : subtree) {
        // Must come before tornDown_ is set: UnindexTag does nothing for a torn-down object, and
        // the index would keep a pointer to freed memory.
        UnindexTag(*o);
        o->pendingDestroy_ = true;
        o->tornDown_ = true;
        justTornDown_.push_back(o);
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // OnDestroy goes only to components whose Awake ran; one on an object that was never
            // active disappears without either call.
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
    }
    Transform& t = object.transform;
    auto& list = t.parent_ ? t.parent_->children_ : RootsOf(object);
    std::erase(list, &t);
    t.parent_ = nullptr;
}

void Engine::ProcessDestroys(bool compactNow) {
    // OnDisable and OnDestroy may ask for more objects to be destroyed. Those requests land in the
    // emptied destroyQueue_ and are handled by the next turn of the loop, within the same call.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) {
            if (!o->tornDown_) DestroyNow(*o);
        }
    }
    if (componentsDirty_) {
        componentsDirty_ = false;
        std::erase_if(batchQueue_, [](Component* c) { return c->destroyed_; });
        // Handles to what went turn false now; the memory goes in batches below.
        for (GameObject* o : justTornDown_) {
            o->life_.reset();
            for (auto& c : o->components_) c->life_.reset();
        }
        tornDownCount_ += justTornDown_.size();
        justTornDown_.clear();
    }
    // Compacting the lists walks every component and object of the scene; a cascade destroys
    // a few objects nearly every frame, so the walk waits until the dead are a fair share.
    if (tornDownCount_ == 0 || (!compactNow && tornDownCount_ < std::max<size_t>(256, ObjectCount() / 8))) return;
    // Reached at 256 dead objects, or at an eighth of the living when that is more: with 4000
    // alive, at 500 dead.
    tornDownCount_ = 0;
    // The pointer lists go first: their tests read destroyed_ from components that the last loop
    // frees together with their objects.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (auto& list : phaseLists_) std::erase_if(list, [](Component* c) { return c->destroyed_; });
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        std::erase_if(scene->objects, [](const std::unique_ptr<GameObject>& o) { return o->tornDown_; });
    }
}

size_t Engine::ObjectCount() const {
    return (activeScene_ ? activeScene_->objects.size() : 0) +
           (persistentScene_ ? persistentScene_->objects.size() : 0) - tornDownCount_;
}

// [SECTION] lifecycle

void Engine::Wake(Component& c) {
    if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Both flags are set before their callbacks, so a nested Wake repeats nothing. If Awake
        // calls SetEnabled(false) and then SetEnabled(true), the inner Wake runs OnEnable, and the
        // test below finds enabledCalled_ set. A disabled component still gets Awake, but no
        // OnEnable until it is switched on.
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void Engine::OnAttach(Component& component) {
    components_.push_back(&component);
    component.seq_ = nextSeq_++;
    // The newest component has the highest seq_, so appending keeps the lists sorted, as Relist's
    // binary search needs. The 7 sets the list bits of all three phases, 1, 2 and 4.
    for (auto& list : phaseLists_) list.push_back(&component);
    component.listed_ = 7;
    if (batchDepth_ > 0) {
        batchQueue_.push_back(&component);
    } else {
        Wake(component);
    }
}

void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    while (!batchQueue_.empty()) {
        std::vector<Component*> queue;
        // Swapped out so that a batch opened inside an Awake, by Instantiate for example, finds
        // only its own components here and wakes them before it returns.
        queue.swap(batchQueue_);
        for (Component* c : queue) Wake(*c);
    }
}

void Engine::Propagate(GameObject& object, bool active, std::vector<Component*>& changed) {
    object.activeInHierarchy_ = active;
    for (auto& c : object.components_) {
        changed.push_back(c.get());
        // The passes drop components of inactive objects, so they must be listed again on the way
        // back. Nothing is taken out when switching off; the next pass does that.
        if (active) Relist(*c);
    }
    for (Transform* child : object.transform.children_) {
        GameObject& o = child->gameObject();
        // A child switched off by itself stays inactive whatever its parents do, and so does
        // everything below it.
        if (o.activeSelf_) Propagate(o, active, changed);
    }
}

void Engine::OnSetActive(GameObject& object, bool active) {
    bool parentActive = object.transform.parent_ ? object.transform.parent_->gameObject().activeInHierarchy_ : true;
    bool now = active && parentActive;
    // Switching on a child of an inactive parent ends here. When the parent is switched on later,
    // Propagate reaches the child through its activeSelf_.
    if (now == object.activeInHierarchy_) return;
    std::vector<Component*> changed;
    Propagate(object, now, changed);
    for (Component* c : changed) {
        if (now) {
            if (batchDepth_ > 0) {
                batchQueue_.push_back(c);
            } else {
                Wake(*c);
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void Engine::OnSetEnabled(Component& component, bool enabled) {
    if (enabled) Relist(component);
    // On an inactive object no callback runs; Wake calls OnEnable once the object becomes active.
    if (!component.owner_->activeInHierarchy_ || component.destroyed_) return;
    if (enabled) {
        Wake(component);
    } else if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
}

// [SECTION] finding

GameObject* Engine::Find(std::string_view path, bool includeInactive) {
    if (path.empty()) return nullptr;
    // "Canvas/Panel/Title" splits into "Canvas" and "Panel/Title". The first name may belong to an
    // object at any depth, and the rest is looked up below it. If that fails, the search goes on
    // with the next object of the same first name.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        for (auto& o : scene->objects) {
            if (o->pendingDestroy_ || o->name != first) continue;
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (rest.empty()) return o.get();
            if (Transform* t = o->transform.Find(rest)) return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return found;
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        // One tag list mixes the objects of both scenes, so it is walked once per scene to put the
        // active scene's objects first.
        for (GameObject* o : it->second) {
            if (o->scene_ == scene && o->activeInHierarchy_ && !o->pendingDestroy_) found.push_back(o);
        }
    }
    return found;
}

void Engine::Retag(GameObject& object, std::string tag) {
    // UnindexTag looks the list up by the old tag, so it has to run before tag_ changes.
    UnindexTag(object);
    object.tag_ = std::move(tag);
    IndexTag(object);
}

void Engine::IndexTag(GameObject& object) {
    if (object.tag_.empty() || object.tornDown_) return;
    auto& list = tagIndex_[object.tag_];
    // Inserts by number: between objects 3 and 9, object 5 takes the middle place. Untagged and
    // torn-down objects are never indexed.
    auto at = std::upper_bound(list.begin(), list.end(), object.seq_,
                               [](uint64_t seq, const GameObject* o) { return seq < o->seq_; });
    list.insert(at, &object);
}

void Engine::UnindexTag(GameObject& object) {
    if (object.tag_.empty() || object.tornDown_) return;
    auto it = tagIndex_.find(object.tag_);
    if (it == tagIndex_.end()) return;
    std::erase(it->second, &object);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        // The size is read again on every turn and the list is indexed, so fn may create objects;
        // those added to this scene are visited too.
        for (size_t i = 0; i < scene->objects.size(); ++i) {
            if (!scene->objects[i]->tornDown_) fn(*scene->objects[i]);
        }
    }
}

}  // namespace engine
