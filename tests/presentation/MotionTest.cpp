/*
 * Steps a headless engine in small fixed frames and reads transforms back to check three motions:
 * a kick that rises and falls back, a turn with a bob, and a swing to both sides. Each test makes
 * one object with one component, lets time pass, then compares position or rotation. Heights and
 * swing limits come from the components' own fields, so those bounds follow their tuning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/Bump.h"
#include "presentation/FlagWave.h"
#include "presentation/Spin.h"

namespace {

class MotionTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are built in declaration order, so the engine exists before the backend that takes
    // it.
    HeadlessBackend backend{engine, 0.02f};
};

TEST_F(MotionTest, AKickedObjectJumpsUpAndSettlesWhereItRested) {
    auto* bump = GameObject::Create("Plank")->AddComponent<Bump>();
    bump->transform()->SetLocalPosition({1, 2, 3});
    // One frame passes with the object already at (1, 2, 3), so the component starts from the
    // position it must come back to.
    backend.RunFrame();
    bump->Kick();
    // Half the duration is the top of the jump, where y should be 2 plus Height.
    backend.RunSeconds(bump->Duration / 2);
    EXPECT_NEAR(bump->transform()->localPosition().y, 2 + bump->Height, 0.02f);
    EXPECT_EQ(bump->transform()->localPosition().x, 1.0f);
    // A further full duration takes the total to one and a half, well past the end of the jump.
    backend.RunSeconds(bump->Duration);
    EXPECT_EQ(bump->transform()->localPosition(), Vector3(1, 2, 3));
    // Game time stopped holds it still.
    bump->Kick();
    Time::SetTimeScale(0.0f);
    backend.RunSeconds(1.0f);
    EXPECT_EQ(bump->transform()->localPosition(), Vector3(1, 2, 3));
    Time::SetTimeScale(1.0f);
}

TEST_F(MotionTest, ACoinTurnsAndBobsAboutWhereItStands) {
    auto* spin = GameObject::Create("Coin")->AddComponent<Spin>();
    spin->transform()->SetLocalPosition({0, 1, 0});
    // Half a turn a second.
    backend.RunSeconds(1.0f);
    // Half a turn about y takes forward (0, 0, 1) to z = cos 180 = -1. The 0.05 tolerance allows
    // about 18 degrees of error.
    const Vector3 facing = spin->transform()->localRotation() * Vector3::forward();
    EXPECT_NEAR(facing.z, -1.0f, 0.05f);
    for (int i = 0; i < 50; ++i) {
        backend.RunFrame();
        EXPECT_LE(std::abs(spin->transform()->localPosition().y - 1.0f), spin->BobHeight + 1e-4f);
    }
}

TEST_F(MotionTest, AFlagSwaysBackAndForthWithinItsSwing) {
    auto* flag = GameObject::Create("Cloth")->AddComponent<FlagWave>();
    float least = 0.0f;
    float most = 0.0f;
    for (int i = 0; i < 200; ++i) {
        backend.RunFrame();
        const Vector3 across = flag->transform()->localRotation() * Vector3::right();
        // A turn by a about y takes right (1, 0, 0) to (cos a, 0, -sin a), so atan2(-z, x) gives
        // back a with its sign; 57.29578 turns radians into degrees.
        const float angle = std::atan2(-across.z, across.x) * 57.29578f;
        least = std::min(least, angle);
        most = std::max(most, angle);
    }
    EXPECT_LT(least, -flag->DegreesEachWay + 1.0f);
    EXPECT_GT(most, flag->DegreesEachWay - 1.0f);
    EXPECT_GE(least, -flag->DegreesEachWay - 1e-3f);
}

}  // namespace
