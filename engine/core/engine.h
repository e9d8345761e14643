#pragma once
// The engine: scenes, objects, the frame loop and the services behind them.
//
// Frame order (RunFrame), the one place it is defined:
//   1. Platform events are gathered; pause, resume and quit reach OnApplicationPause and
//      OnApplicationQuit; the rest become this frame's Input. The screen's shape is taken
//      (Screen), and the screen anchors move when it changed.
//   2. The clock advances: unscaled time by the frame's seconds, scaled time by that times
//      timeScale (headless frames are exactly 1/60 s).
//   3. Fixed steps of 0.02 s scaled time run, as many as the accumulated time holds (at most
//      8): FixedUpdate on every started component, then routines waiting for a fixed step.
//   4. Start (once, before a component's first Update), then Update on every active component.
//   5. Routines waiting for the next frame, for seconds that have passed, for a condition or
//      for a nested routine that ended are resumed.
//   6. Tweens advance.
//   7. LateUpdate on every active component.
//   8. The frame is drawn: the draw list is collected and presented.
//   9. Routines waiting for the end of the frame are resumed.
//  10. Objects whose destruction was asked for (now, or by a delay that has passed) are
//      removed, then a requested scene change happens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_key.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/key_value_store.h"

namespace engine {

class TweenSystem;

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Transform*> roots;
};

class Engine {
public:
    using SceneBuilder = std::function<void()>;
    // Builds one instance of a template under parent (nullptr: a root) and returns its root.
    using TemplateFactory = std::function<GameObject&(GameObject* parent)>;

    static Engine& Get();

    // Starts a fresh engine on a platform: clock, random source (seed), input and log marks
    // reset, all scenes gone. The store is left as it is (open it with Store()).
    void Init(Platform& platform, uint64_t seed = 1);
    // Destroys every object of every scene (OnDisable/OnDestroy run) and all routines.
    void Shutdown();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads a scene at the end of the current frame (at once outside a frame).
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const;

    void RegisterTemplate(const std::string& resourcePath, TemplateFactory factory);
    bool HasTemplate(const std::string& resourcePath) const;
    // nullptr (and a log line) when no template is registered under the path.
    GameObject* Instantiate(const std::string& resourcePath, Vec3 position, GameObject* parent = nullptr);

    void RunFrame();
    void RunFrame(double seconds);
    void RunFrames(int count);
    // Runs frames until pred() holds or maxSeconds of unscaled time pass; true if it held.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

    Platform& platform() { return *platform_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return *tweens_; }
    KeyValueStore& Store() { return store_; }
    const DrawList& LastDrawList() const { return drawList_; }
    // Builds the draw list of the current scene state (also used for screenshots).
    const DrawList& CollectDrawList();
    // Whether frames collect a draw list (always with a window; off by default headless).
    void SetRenderEveryFrame(bool render) { renderEveryFrame_ = render; }

    bool paused() const { return appPaused_; }
    // Delivers the app pause/resume calls as the platform would.
    void SetApplicationPaused(bool paused);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // [SECTION] fast-forward (headless only)
    // With fast-forward on, RunUntil and RunFrames jump over frames in which nothing can
    // change: no platform event or input pending, no tween, every routine waiting on scaled
    // or real seconds still in the future, and every component quiet (see
    // Component::QuietFrames). The clock, frame and fixed-step counters advance exactly as if
    // each frame had run, so every wait resumes in the frame it would have. RunFrame itself
    // always runs one frame. Off by default; kept across Init.
    void SetFastForward(bool on) { fastForward_ = on; }
    bool fastForward() const { return fastForward_; }
    // Frames jumped over since the process started.
    int64_t SkippedFrames() const { return skippedFrames_; }
    // A per-type answer to "would this component's per-frame calls change nothing now?",
    // for components whose Update only reacts to state (a label showing a value, say).
    using QuietCheck = std::function<bool(const Component&)>;
    void SetQuietCheck(TypeKey type, QuietCheck check) {
        quietChecks_[type] = std::move(check);
        ++quietChecksVersion_;
    }
    // Changes with every SetQuietCheck (never 0), so components can keep their type's check.
    uint32_t QuietChecksVersion() const { return quietChecksVersion_; }
    const QuietCheck* QuietCheckFor(TypeKey type) const {
        auto it = quietChecks_.find(type);
        return it == quietChecks_.end() ? nullptr : &it->second;
    }
    // Jumps over up to maxFrames quiet frames of frameSeconds each, none starting at or past
    // unscaled time stopAt; returns how many it jumped (0 when off or not quiet).
    int SkipQuietFrames(int maxFrames, double frameSeconds, double stopAt);

    // Called once per frame before Update phase (used by the UI event system).
    std::vector<std::function<void()>>& PreUpdateHooks() { return preUpdateHooks_; }

    // [SECTION] object plumbing used by GameObject, Transform and Component
    GameObject& CreateObject(std::string name, GameObject* parent);
    void Reparent(GameObject& object, GameObject* newParent);
    std::vector<Transform*>& RootsOf(GameObject& object);
    void RequestDestroy(GameObject* object, float delaySeconds);
    void MakePersistent(GameObject& object);
    void OnAttach(Component& component);
    void OnSetActive(GameObject& object, bool active);
    void OnSetEnabled(Component& component, bool enabled);
    GameObject* Find(std::string_view path, bool includeInactive);
    void ForEachObject(const std::function<void(GameObject&)>& fn);
    // Active objects with the tag, not being destroyed: the active scene's in creation order,
    // then the persistent scene's in the order they became persistent, as ForEachObject
    // would meet them.
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    void Retag(GameObject& object, std::string tag);
    // While a batch is open, Awake/OnEnable wait, so a whole tree is built before it wakes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    size_t ObjectCount() const;

private:
    Engine();
    ~Engine();
    void Wake(Component& c);
    void Propagate(GameObject& object, bool activeInHierarchy, std::vector<Component*>& changed);
    void DestroyNow(GameObject& object);
    // compactNow: free every torn-down object now (scene loads and shutdown).
    void ProcessDestroys(bool compactNow = false);
    void LoadSceneNow(const std::string& name);
    void HandlePlatformEvents();
    // Takes the window's current shape; the screen anchors follow when it changed.
    void RefreshScreen();
    Scene& SceneOf(GameObject& object);
    template <typename Fn>
    void ForPhase(int phase, unsigned char emptyBit, Fn fn);
    static constexpr int kFixedPhase = 0, kUpdatePhase = 1, kLatePhase = 2;
    // Puts a component that became active or enabled (or needs its Update again) back into
    // the phase lists it needs.
    void Relist(Component& c);
    friend class Component;

    Platform* platform_ = nullptr;
    RoutineScheduler routines_;
    std::unique_ptr<TweenSystem> tweens_;
    KeyValueStore store_;
    DrawList drawList_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateFactory> templates_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::string pendingScene_;
    std::vector<Component*> components_;
    // Per phase (FixedUpdate, Update, LateUpdate): the components that may still need the call.
    std::vector<Component*> phaseLists_[3];
    int passPhase_ = -1;
    size_t passIndex_ = 0, passEnd_ = 0;
    uint64_t nextSeq_ = 0;
    std::vector<Component*> batchQueue_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> justTornDown_;
    size_t tornDownCount_ = 0;  // torn down but still in their scene's list
    std::vector<PlatformEvent> pendingEvents_;
    std::vector<std::function<void()>> preUpdateHooks_;
    double fixedAccumulator_ = 0;
    int batchDepth_ = 0;
    bool inFrame_ = false;
    bool renderEveryFrame_ = false;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool componentsDirty_ = false;
    bool fastForward_ = false;
    bool lastFrameHadEvents_ = false;
    int64_t skippedFrames_ = 0;
    std::map<TypeKey, QuietCheck> quietChecks_;
    uint32_t quietChecksVersion_ = 1;
    // Tagged objects of every scene by tag, each list in seq_ order.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex_;
    uint64_t nextObjectSeq_ = 0;
    void IndexTag(GameObject& object);
    void UnindexTag(GameObject& object);
};

// Free helpers in the words game code uses.
inline GameObject* Instantiate(const std::string& resourcePath, Vec3 position, GameObject* parent = nullptr) {
    return Engine::Get().Instantiate(resourcePath, position, parent);
}
inline void Destroy(GameObject* object, float delaySeconds = 0) { GameObject::Destroy(object, delaySeconds); }

}  // namespace engine
