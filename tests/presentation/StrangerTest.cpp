/*
 * Checks how a spectator is animated, dressed and turned from random draws and its place by the
 * road. The mapping from a draw to a state name is tested alone first. The scene tests then set up
 * four one-mesh skins and a controller with the eight states, make a spectator and run one frame
 * so that it starts. No seed is fixed: the draw is read back from the animator, and skin choice is
 * judged by counts over many spectators.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "presentation/Stranger.h"
#include "shop/SkinManager.h"
#include "tests/support/Harness.h"

namespace {

TEST(StrangerTest, StateBoundariesFollowTheDraw) {
    struct Case {
        float r;
        const char* dance;
        const char* idle;
    };
    // A draw of exactly 0.7 already falls in the second state, so the first needs more than that,
    // as 0.71 shows. The ends 1 and 0 are covered as well.
    for (const Case& c : {Case{1.0f, "Dance1", "Idle1"}, Case{0.71f, "Dance1", "Idle1"},
                          Case{0.7f, "Dance2", "Idle2"}, Case{0.5f, "Dance3", "Idle3"},
                          Case{0.25f, "Dance4", "Idle4"}, Case{0.0f, "Dance4", "Idle4"}}) {
        EXPECT_STREQ(Stranger::StateFor(c.r, true), c.dance) << c.r;
        EXPECT_STREQ(Stranger::StateFor(c.r, false), c.idle) << c.r;
    }
}

class StrangerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::Create(true);
        auto* catalogue = GameObject::Create("Skins")->AddComponent<SkinManager>();
        for (int i = 0; i < 4; ++i) {
            SkinManager::Item item;
            const std::string name = "Skin" + std::to_string(i);
            // The name is captured by value because the template can be built after this turn of
            // the loop, when the local string is gone.
            item.MainObject = Template(name, [name] {
                GameObject* part = GameObject::Create(name);
                part->AddComponent<SkinnedMeshRenderer>();
                return part;
            });
            catalogue->Skins.push_back(item);
        }
        // Init comes after all four skins are in the list, so it works on the full catalogue.
        catalogue->Init();
        controller = std::make_shared<AnimatorController>();
        controller->defaultState = "Idle1";
        // These names must match what StateFor returns, or the animator would have no state to
        // enter for some draws.
        for (const char* s :
             {"Idle1", "Idle2", "Idle3", "Idle4", "Dance1", "Dance2", "Dance3", "Dance4"}) {
            controller->states.push_back({s, 1.0f, true, 1.0f});
        }
        // The draw is kept in this parameter, and the test reads it back with GetFloat to work out
        // which state to expect.
        controller->parameters.push_back({"Random", AnimatorParameterType::Float});
    }

    // Builds Spectator > Model > Holder > two meshes, the shape in which MeshHolderOf has to find
    // the holder. Dance and the position are set after the component is added, so they must be in
    // place before the first frame runs.
    GameObject* MakeSpectator(float x) {
        GameObject* spectator = GameObject::Create("Spectator");
        GameObject* model = GameObject::Create("Model", spectator->transform());
        model->AddComponent<Animator>()->runtimeAnimatorController = controller;
        GameObject* holder = GameObject::Create("Holder", model->transform());
        for (const char* name : {"Outfit", "Body"}) {
            GameObject::Create(name, holder->transform())->AddComponent<SkinnedMeshRenderer>();
        }
        spectator->AddComponent<Stranger>()->Dance = true;
        spectator->transform()->SetPosition({x, 0, 0});
        return spectator;
    }

    Harness harness;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(StrangerSceneTest, ASpectatorDancesWearsOneCatalogueSkinAndFacesAcrossTheRoad) {
    struct Case {
        float x;
        float yaw;
    };
    // x = 0 counts with the positive side and faces 90 degrees; only a negative x turns the
    // spectator to 270.
    for (const Case& c : {Case{3, 90}, Case{0, 90}, Case{-3, 270}}) {
        GameObject* spectator = MakeSpectator(c.x);
        harness.backend.RunFrame();
        Transform* holder = SkinManager::MeshHolderOf(spectator);
        // One child rather than three means Outfit and Body were removed and a single skin added.
        // The check is an ASSERT because GetChild(0) below needs that child.
        ASSERT_EQ(holder->childCount(), 1) << "the two meshes it came with are gone";
        // rfind from position 0 is a prefix test; which of the four skins was drawn does not
        // matter here.
        EXPECT_EQ(holder->GetChild(0)->gameObject()->name().rfind("Skin", 0), 0u);
        EXPECT_NEAR(spectator->transform()->eulerAngles().y, c.yaw, 1e-3f) << c.x;
        auto* animator = spectator->GetComponentInChildren<Animator>();
        const float r = animator->GetFloat("Random");
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Stranger::StateFor(r, true)));
    }
}

TEST_F(StrangerSceneTest, TheLastSkinIsDrawnAboutTwiceAsOften) {
    std::map<std::string, int> worn;
    for (int i = 0; i < 600; ++i) {
        GameObject* spectator = MakeSpectator(1);
        harness.backend.RunFrame();
        ++worn[SkinManager::MeshHolderOf(spectator)->GetChild(0)->gameObject()->name()];
        Destroy(spectator);
    }
    // With the last skin weighted double, the shares are 2/5 and 1/5 of 600, so 240 and 120. The
    // tolerances are more than three standard deviations (about 12 and 10), which keeps chance
    // failures rare.
    EXPECT_NEAR(worn["Skin3"], 240, 45);
    for (const char* skin : {"Skin0", "Skin1", "Skin2"}) EXPECT_NEAR(worn[skin], 120, 35) << skin;
}

}  // namespace
