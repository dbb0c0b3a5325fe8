// The window's frame: 40 skinned characters (and, for comparison, none) on a road under a small
// heads-up display, drawn at 405 x 810 without waiting for the display. Reports the median and
// 99th-percentile frame time over 1,000 frames, and the time from start to the first frame on
// screen. Without any display (no X server and no off-screen driver) the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kFrames = 1000;
// Pieces lie 4 units apart from z = 0, so 30 of them reach z = 116, well past the last row of
// characters at 17.5.
constexpr int kRoadPieces = 30;

using Clock = std::chrono::steady_clock;

// Swings a character's arms and legs as it walks forward, as a game's animation would pose it.
class Walker : public Component {
public:
    // Order matters: even places swing one way and odd places the other. BuildCharacter fills it
    // as left arm, right arm, left leg, right leg, so the two left limbs move together against the
    // two right ones.
    std::vector<Ref<Transform>> limbs;
    // The angle in radians fed to the sine. BuildCharacter starts it at the character's index,
    // which keeps neighbours out of step.
    float phase = 0.0f;

    void Update() override {
        // At 8 radians a second a full swing takes about 0.79 s, whatever the frame rate.
        phase += Time::deltaTime() * 8.0f;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            if (Transform* limb = limbs[i].Get())
                limb->SetLocalRotation(Quaternion::Euler(35.0f * side * std::sin(phase), 0, 0));
        }
        Transform* t = transform();
        t->SetPosition(t->position() + t->forward() * (Time::deltaTime() * 2.0f));
    }
};

// The position is relative to the parent: a head 0.8 above hips that are 1.0 above the root ends
// up 1.8 above the road.
Transform* Bone(const char* name, Transform* parent, Vector3 at) {
    Transform* bone = GameObject::Create(name, parent)->transform();
    bone->SetLocalPosition(at);
    return bone;
}

// The bone is given as an index into the renderer's bones list, so that list and the parts have to
// be changed together.
SkinnedMeshRenderer::Part MakePart(int bone, PrimitiveType shape, Vector3 at, Vector3 scale,
                                   Color color) {
    SkinnedMeshRenderer::Part part;
    part.boneIndex = bone;
    part.primitive = shape;
    part.localPosition = at;
    part.localScale = scale;
    part.color = color;
    return part;
}

void BuildCharacter(int index) {
    GameObject* root = GameObject::Create("Character");
    // Five to a row, 1.2 apart and centred on x = 0, with rows 2.5 apart. Index 7 is column 2 of
    // row 1, which gives x = 0 and z = 2.5; 40 characters fill eight rows.
    root->transform()->SetPosition(
        {static_cast<float>(index % 5) * 1.2f - 2.4f, 0.0f, static_cast<float>(index / 5) * 2.5f});
    Transform* hips = Bone("Hips", root->transform(), {0, 1.0f, 0});
    Transform* head = Bone("Head", hips, {0, 0.8f, 0});
    Transform* armL = Bone("ArmL", hips, {-0.35f, 0.6f, 0});
    Transform* armR = Bone("ArmR", hips, {0.35f, 0.6f, 0});
    Transform* legL = Bone("LegL", hips, {-0.15f, 0, 0});
    Transform* legR = Bone("LegR", hips, {0.15f, 0, 0});
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = hips;
    // The parts below refer to these places by number: 0 hips, 1 head, 2 and 3 the arms, 4 and 5
    // the legs.
    skin->bones = {hips, head, armL, armR, legL, legR};
    const float t = static_cast<float>(index) / 40.0f;
    // Three cosines a third of a turn apart keep the channels between 0 and 1 while the hue goes
    // round once over 40 characters. Index 0 gives about (1, 0.26, 0.26), a red.
    const Color outfit(0.5f + 0.5f * std::cos(6.28f * t),
                       0.5f + 0.5f * std::cos(6.28f * (t + 0.33f)),
                       0.5f + 0.5f * std::cos(6.28f * (t + 0.67f)));
    const Color body(0.95f, 0.76f, 0.49f);
    const Color wood(0.55f, 0.35f, 0.2f);
    // Eight parts on six bones: the legs carry a shoe as well as a capsule, so the shoes swing
    // with them. A shoe 0.9 below a leg bone at height 1.0 has its centre 0.1 above the road.
    skin->parts = {
        MakePart(0, PrimitiveType::Capsule, {0, 0.35f, 0}, {0.5f, 0.35f, 0.35f}, outfit),
        MakePart(1, PrimitiveType::Sphere, {0, 0.1f, 0}, {0.45f, 0.45f, 0.45f}, body),
        MakePart(2, PrimitiveType::Capsule, {0, -0.25f, 0}, {0.14f, 0.28f, 0.14f}, body),
        MakePart(3, PrimitiveType::Capsule, {0, -0.25f, 0}, {0.14f, 0.28f, 0.14f}, body),
        MakePart(4, PrimitiveType::Capsule, {0, -0.45f, 0}, {0.18f, 0.4f, 0.18f}, outfit),
        MakePart(5, PrimitiveType::Capsule, {0, -0.45f, 0}, {0.18f, 0.4f, 0.18f}, outfit),
        MakePart(4, PrimitiveType::Cube, {0, -0.9f, 0.05f}, {0.25f, 0.08f, 0.4f}, wood),
        MakePart(5, PrimitiveType::Cube, {0, -0.9f, 0.05f}, {0.25f, 0.08f, 0.4f}, wood),
    };
    auto* walker = root->AddComponent<Walker>();
    walker->limbs = {armL, armR, legL, legR};
    walker->phase = static_cast<float>(index);
}

void BuildRoad() {
    for (int i = 0; i < kRoadPieces; ++i) {
        auto* piece = GameObject::Create("Road")->AddComponent<MeshRenderer>();
        // Half the 0.1 thickness below zero puts the top of the road at y = 0, where the
        // characters stand. A length of 3.9 at a spacing of 4 leaves a narrow gap between pieces.
        piece->transform()->SetPosition({0, -0.05f, static_cast<float>(i) * 4.0f});
        piece->transform()->SetLocalScale({7.0f, 0.1f, 3.9f});
        piece->color = Color(0.35f, 0.35f, 0.38f);
        auto* stripe = GameObject::Create("Stripe")->AddComponent<MeshRenderer>();
        stripe->transform()->SetPosition({0, 0.01f, static_cast<float>(i) * 4.0f});
        stripe->transform()->SetLocalScale({0.15f, 0.02f, 1.5f});
    }
    auto* grass = GameObject::Create("Grass")->AddComponent<MeshRenderer>();
    grass->primitive = PrimitiveType::Plane;
    grass->transform()->SetPosition({0, -0.1f, 50});
    grass->transform()->SetLocalScale({12, 1, 12});
    grass->color = Color(0.35f, 0.65f, 0.3f);
}

// One point serves as both anchors and as the pivot, so the size stays fixed and the offset runs
// from that point of the parent to the same point of the element. With {0, 1} and {12, -12} the
// top left corner sits 12 in and 12 down.
RectTransform* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 at,
                       Vector2 size) {
    RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

void BuildHud() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto* coin = Element("Coin", canvas->transform(), {0, 1}, {12, -12}, {40, 40})
                     ->gameObject()
                     ->AddComponent<Image>();
    coin->SetSprite(std::make_shared<const Sprite>(Sprite{"coin", 64, 64}));
    auto* count = Element("Count", canvas->transform(), {0, 1}, {60, -12}, {120, 40})
                      ->gameObject()
                      ->AddComponent<Text>();
    count->SetText("1250");
    count->SetFontSize(28);
    count->SetColor(Color::white());
    count->SetAlignment(TextAnchor::MiddleLeft);
    auto* track = Element("Track", canvas->transform(), {0.5f, 1}, {0, -70}, {240, 14})
                      ->gameObject()
                      ->AddComponent<Image>();
    track->SetColor(Color(0, 0, 0, 0.4f));
    // Takes the same rectangle as the track, so the dark track shows where the bar is unfilled:
    // 0.6 of 240 fills 144.
    auto* bar = Element("Progress", canvas->transform(), {0.5f, 1}, {0, -70}, {240, 14})
                    ->gameObject()
                    ->AddComponent<Image>();
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);
    bar->SetColor(Color(1.0f, 0.8f, 0.2f));
}

void BuildScene(int characters) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform()->SetPosition({0, 6, -8});
    // From 6 up, a 25-degree tilt meets the road about 12.9 ahead, near z = 4.9, among the front
    // rows.
    camera->transform()->SetRotation(Quaternion::Euler(25, 0, 0));
    camera->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.8f, 0.95f);
    BuildRoad();
    for (int i = 0; i < characters; ++i) BuildCharacter(i);
    BuildHud();
}

// Takes its own copy, so sorting leaves the caller's list in frame order. The list must not be
// empty, since the index is worked out from size() - 1.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest place: of 1,000 values, 0.5 picks index 500
    // and 0.99 picks index 989.
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_WindowFrame(benchmark::State& state) {
    if (!SdlBackend::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        // The clock starts before the engine exists, so first_frame_ms covers building the scene
        // and opening the window too.
        const Clock::time_point start = Clock::now();
        // Declared before the backend, so it outlives the backend that was given it.
        Engine engine;
        BuildScene(static_cast<int>(state.range(0)));
        SdlBackend backend(engine);
        WindowOptions options;
        options.frames = kFrames;
        options.paceToDisplay = false;
        if (!backend.Open(options) || !backend.RunFrame()) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("the window did not open");
            return;
        }
        const double firstFrame =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::vector<double> frames;
        // Room is set aside up front so that storing a time does not allocate between frames.
        frames.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            backend.RunFrame();
            frames.push_back(backend.lastFrameSeconds() * 1000.0);
        }
        state.counters["first_frame_ms"] = firstFrame;
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p99_ms"] = Percentile(frames, 0.99);
        state.counters["instances"] = backend.renderer().worldInstanceCount();
    }
}
// The road and the display alone, then with the 40 characters.
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
