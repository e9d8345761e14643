/*
 * Builds small object trees and checks lookup, transforms, scene loads, templates, animation,
 * tweens, random draws and the camera through their public results. Lookups, transforms and scene
 * loads are read straight after the call, while clips and tweens move only when the test runs
 * frames. The fixture is the plain engine fixture under another name and adds no state. The random
 * generator is global, so the tests that draw from it seed it first.
 */
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

using SceneTest = EngineTest;

TEST_F(SceneTest, FindByNameAndPathIncludingInactiveChildren) {
    auto& canvas = GameObject::Create("CanvasGlobal");
    auto& menu = GameObject::Create("MenuPlay", &canvas);
    auto& image = GameObject::Create("Image", &menu);
    GameObject::Create("Star1", &image);
    menu.SetActive(false);

    EXPECT_EQ(GameObject::Find("CanvasGlobal"), &canvas);
    EXPECT_EQ(GameObject::Find("MenuPlay"), nullptr) << "plain find skips inactive objects";
    EXPECT_EQ(GameObject::Find("CanvasGlobal/MenuPlay"), &menu) << "path parts below the first may be inactive";
    // The path is relative to the transform it is called on, and a part that does not exist gives
    // null, as the Star9 check shows.
    ASSERT_NE(menu.transform.Find("Image/Star1"), nullptr);
    EXPECT_EQ(menu.transform.Find("Image/Star1")->gameObject().name, "Star1");
    EXPECT_EQ(menu.transform.Find("Image/Star9"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("Star1")->name, "Star1");
}

// The tag index must answer exactly what a walk over every object would, in the same order,
// whatever happened to the objects: retagged, switched off, destroyed, made persistent.
TEST_F(SceneTest, TagSearchAgreesWithAWalkOverEveryObject) {
    // The slow reference answer. It keeps pointers in walk order, so comparing the two vectors
    // checks the order as well as the contents.
    auto walk = [](std::string_view tag) {
        std::vector<GameObject*> found;
        Engine::Get().ForEachObject([&](GameObject& o) {
            if (o.tag() == tag && o.activeInHierarchy() && !o.IsPendingDestroy()) found.push_back(&o);
        });
        return found;
    };
    // A fixed seed repeats the same 600 steps, so the step number in a failure message leads back
    // to the same state.
    Random::Seed(5);
    std::vector<Ref<GameObject>> made;
    const char* tags[] = {"", "Item", "Other"};
    for (int step = 0; step < 600; ++step) {
        std::vector<GameObject*> alive;
        // Rebuilt at each step because a frame may have freed objects since; expired handles stay
        // in the list and are skipped.
        for (auto& r : made)
            if (r && !r->IsPendingDestroy()) alive.push_back(r.get());
        // The upper bound of Range is exclusive, so the index stays below the size; with nothing
        // alive the pick is null and the cases below check for that.
        GameObject* pick = alive.empty() ? nullptr
                                         : alive[static_cast<size_t>(Random::Range(0, static_cast<int>(alive.size())))];
        // Draws 0 to 6: two values create an object, so the population tends to grow, and 6 runs a
        // frame that lets pending destroys finish.
        switch (Random::Range(0, 7)) {
            case 0:
            case 1: {
                // About half of the new objects get a parent when one is available, so switching
                // off or destroying an object also affects a subtree.
                GameObject* parent = pick != nullptr && Random::Range(0, 2) == 0 ? pick : nullptr;
                GameObject& o = GameObject::Create("o", parent);
                o.SetTag(tags[Random::Range(0, 3)]);
                made.push_back(o.ref());
                break;
            }
            case 2:
                if (pick) pick->SetTag(tags[Random::Range(0, 3)]);
                break;
            case 3:
                if (pick) pick->SetActive(!pick->activeSelf());
                break;
            case 4:
                if (pick) GameObject::Destroy(pick);
                break;
            case 5:
                if (pick && pick->transform.parent() == nullptr) GameObject::DontDestroyOnLoad(*pick);
                break;
            default: eng().RunFrame(); break;
        }
        // Compared after each step, often with no frame in between, so the index must drop an
        // object as soon as it is switched off or marked for destroy.
        for (const char* tag : {"Item", "Other"})
            ASSERT_EQ(GameObject::FindGameObjectsWithTag(tag), walk(tag)) << "step " << step;
    }
}

TEST_F(SceneTest, WorldPositionFollowsParentScaleAndRotation) {
    auto& parent = GameObject::Create("board");
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.localScale = {2, 2, 1};
    parent.transform.localRotation = 90;
    auto& child = GameObject::Create("cell", &parent);
    child.transform.localPosition = {1, 0, -0.2f};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees counter-clockwise to (0, 2),
    // then moved by the parent's 10 to give (10, 2).
    Vec3 p = child.transform.position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child.transform.SetParent(nullptr);
    EXPECT_NEAR(child.transform.position().y, 2, 1e-4) << "world position stays when reparenting";
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneLoads) {
    eng().RegisterScene("other", [] { GameObject::Create("fresh"); });
    auto& music = GameObject::Create("Music");
    GameObject::DontDestroyOnLoad(music);
    GameObject::Create("local");
    // The load takes effect within the call: the old local object is gone and the new scene is
    // built without running a frame.
    eng().LoadScene("other");
    EXPECT_NE(GameObject::Find("Music"), nullptr);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(eng().ActiveSceneName(), "other");
}

TEST_F(SceneTest, TemplatesBuildWholeTreeBeforeAwake) {
    struct NeedsChild : Component {
        bool sawChild = false;
        void Awake() override { sawChild = transform().Find("Sprite") != nullptr; }
    };
    eng().RegisterTemplate("Prefabs/Effects/ItemExpl", [](GameObject* parent) -> GameObject& {
        auto& root = GameObject::Create("ItemExpl", parent);
        // The component is added before its Sprite child exists, so Awake sees the child only if
        // it is held back until the builder has returned.
        root.AddComponent<NeedsChild>();
        GameObject::Create("Sprite", &root);
        return root;
    });
    GameObject* fx = Instantiate("Prefabs/Effects/ItemExpl", {1, 2, 0});
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(fx->transform.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(Instantiate("Prefabs/Nothing", {}), nullptr);
    EXPECT_TRUE(Log::Contains("Prefabs/Nothing"));
}

TEST_F(SceneTest, AnimatorEventsFireOnTheFrameTheirTimeIsReached) {
    auto& o = GameObject::Create("banner");
    auto& anim = o.AddComponent<Animator>();
    std::vector<std::pair<std::string, int64_t>> fired;
    // Stores the frame number with each event, because the test is about when an event fires and
    // not just that it does.
    anim.onEvent = [&](const std::string& e) { fired.push_back({e, Time::frameCount()}); };
    AnimClip clip;
    clip.name = "show";
    clip.length = 1;
    clip.events = {{0, "start"}, {0.5f, "half"}, {1, "end"}};
    clip.scale = {{0, {0, 0, 1}}, {1, {1, 1, 1}}};
    anim.AddClip(clip);
    anim.Play("show");
    // One frame more than the 60 that the one-second clip needs, so an end event fired twice would
    // show up in the count.
    eng().RunFrames(61);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].second, 1);
    EXPECT_EQ(fired[1].second, 30);  // 30 frames of 1/60 s reach 0.5 s
    EXPECT_EQ(fired[2].second, 60);
    EXPECT_NEAR(o.transform.localScale.x, 1, 1e-4);
}

// An ended clip takes its animator off the per-frame calls; played again by a component's
// Update, it moves in that very frame when it comes later in the walk, and from the next
// frame when it came earlier, as if it had been called all along.
TEST_F(SceneTest, EndedAnimationPlayedAgainMovesWhenAWalkWouldReachIt) {
    struct Replayer : Component {
        std::vector<Animator*> targets;
        int64_t atFrame = 0;
        void Update() override {
            if (Time::frameCount() == atFrame)
                for (Animator* a : targets) a->Play("pop");
        }
    };
    auto clipOf = [] {
        AnimClip clip;
        clip.name = "pop";
        clip.length = 0.1f;
        clip.scale = {{0, {0, 0, 1}}, {0.1f, {1, 1, 1}}};
        return clip;
    };
    // Creation order decides the walk here: this animator comes before the replayer and the other
    // one after it.
    auto& before = GameObject::Create("before").AddComponent<Animator>();
    auto& replayer = GameObject::Create("replayer").AddComponent<Replayer>();
    auto& after = GameObject::Create("after").AddComponent<Animator>();
    for (Animator* a : {&before, &after}) a->AddClip(clipOf());
    eng().RunFrames(20);  // both clips have ended
    ASSERT_FALSE(before.IsPlaying("pop"));
    replayer.targets = {&before, &after};
    // The next frame, so Play is called from inside the walk and not from the test between frames.
    replayer.atFrame = Time::frameCount() + 1;
    eng().RunFrame();
    EXPECT_FLOAT_EQ(before.clipTime(), 0) << "passed in the walk before it was played";
    EXPECT_GT(after.clipTime(), 0) << "reached in the walk after it was played";
    eng().RunFrames(20);
    EXPECT_FALSE(after.IsPlaying("pop"));
    // The animator that missed the replay frame still ran its clip to the end, so Play did put it
    // back on the per-frame calls.
    EXPECT_NEAR(before.transform().localScale.x, 1, 1e-5);
}

TEST_F(SceneTest, TweenReachesTargetAndCallsBackOnce) {
    auto& o = GameObject::Create("piece");
    int completions = 0;
    // 0.25 s takes 15 frames of 1/60 s; the five spare frames would reveal a second completion
    // call.
    TweenMove(o, {0, -1.2f, 0}, {.duration = 0.25f, .ease = Ease::InQuad, .onComplete = [&] { ++completions; }});
    eng().RunFrames(20);
    EXPECT_NEAR(o.transform.position().y, -1.2f, 1e-5);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTest, SameSeedSameDraws) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 6));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 6), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        // The lower bound is included and the upper one is not, so this draws 2, 3 or 4.
        int v = Random::Range(2, 5);
        ASSERT_TRUE(v >= 2 && v < 5);
        Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
}

TEST_F(SceneTest, CameraMapsCanvasPixelsToWorldAndBack) {
    auto& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 8;
    camObj.transform.localPosition = {1, 1, -10};
    // The canvas centre maps to the camera's own position. A size of 8 is half the visible height,
    // so 640 pixels cover 8 units, at 80 pixels per unit.
    Vec3 w = cam.ScreenToWorldPoint({360, 640});
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    // World y 9 lies 8 units above the camera, which is the top edge; canvas y grows downwards, so
    // that is pixel 0.
    Vec2 top = cam.WorldToScreenPoint({1, 9, 0});
    EXPECT_NEAR(top.y, 0, 1e-3);
    EXPECT_EQ(Camera::main(), &cam);
}

}  // namespace
