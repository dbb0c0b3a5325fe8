#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Sprite.h"
#include "shop/SkinCatalogue.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SkinCatalogueTest, TheShippedCatalogueIsWholeAndSound) {
    std::ifstream in(SkinCatalogueFile());
    ASSERT_TRUE(in) << SkinCatalogueFile();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> problems;
    const auto skins = ParseSkinDefinitions(text, problems);
    ASSERT_TRUE(skins) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    EXPECT_GE(skins->size(), 6u);
    std::set<std::string> names;
    for (const SkinDefinition& skin : *skins) names.insert(skin.name);
    EXPECT_EQ(names.size(), skins->size());
}

TEST(SkinCatalogueTest, ReadsEveryMemberOfAnEntry) {
    std::vector<std::string> problems;
    const auto skins = ParseSkinDefinitions(
        R"([{"name": "Batik", "price": 300, "outfitColor": "#FF000080",
             "bodyColor": "#00ff00", "thumbnail": "skins/batik"}])",
        problems);
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->size(), 1u);
    const SkinDefinition& skin = skins->front();
    EXPECT_EQ(skin.name, "Batik");
    EXPECT_EQ(skin.price, 300);
    EXPECT_EQ(skin.outfitColor, Color::FromHex(0xFF000080u));
    EXPECT_EQ(skin.bodyColor, Color::green());
    EXPECT_EQ(skin.thumbnail, "skins/batik");
}

std::string TwentyThousandSkins() {
    std::string list = "[";
    for (int i = 0; i < 20'000; ++i) {
        list += std::string(i ? "," : "") +
                R"({"name": "A", "price": 1, "outfitColor": "#000000", "bodyColor": "#ffffff",
                    "thumbnail": "a"})";
    }
    return list + "]";
}

TEST(SkinCatalogueTest, ATextThatIsNoListOfSkinsIsRefused) {
    const std::string many = TwentyThousandSkins();
    for (const auto& [text, problem] : {std::pair<std::string, std::string>{"[{", "not valid JSON"},
                                        {R"({"name": "A"})", "must be a list"},
                                        {many, "skins.json: has 20000 entries, at most 200"}}) {
        std::vector<std::string> problems;
        EXPECT_FALSE(ParseSkinDefinitions(text, problems)) << text.substr(0, 40);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems.front().find(problem), std::string::npos) << problems.front();
    }
}

struct BadEntry {
    const char* name;
    const char* entry;
    const char* problem;
};

void PrintTo(const BadEntry& entry, std::ostream* out) {
    *out << entry.name;
}

class SkinCatalogueRefusalTest : public ::testing::TestWithParam<BadEntry> {};

// A good entry comes first, so refusing the text means the good one goes too.
TEST_P(SkinCatalogueRefusalTest, ABadEntryRefusesTheWholeCatalogue) {
    const std::string text =
        R"([{"name": "A", "price": 1, "outfitColor": "#000000", "bodyColor": "#ffffff",
             "thumbnail": "a"}, )" +
        std::string(GetParam().entry) + "]";
    std::vector<std::string> problems;
    EXPECT_FALSE(ParseSkinDefinitions(text, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(GetParam().problem), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SkinCatalogueRefusalTest,
    ::testing::Values(BadEntry{"NotAnObject", "5", "skins.json: [1]: must be an object"},
                      BadEntry{"NoPrice",
                               R"({"name": "B", "outfitColor": "#000000", "bodyColor": "#000000",
                     "thumbnail": "b"})",
                               "skins.json: [1].price: "},
                      BadEntry{"NegativePrice",
                               R"({"name": "B", "price": -5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b"})",
                               "skins.json: [1].price: "},
                      BadEntry{"FractionalPrice",
                               R"({"name": "B", "price": 2.5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b"})",
                               "skins.json: [1].price: "},
                      BadEntry{"ShortColour",
                               R"({"name": "B", "price": 5, "outfitColor": "#123",
                     "bodyColor": "#000000", "thumbnail": "b"})",
                               "skins.json: [1].outfitColor: "},
                      BadEntry{"NotHexColour",
                               R"({"name": "B", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#GGGGGG", "thumbnail": "b"})",
                               "skins.json: [1].bodyColor: "},
                      BadEntry{"EmptyName",
                               R"({"name": "", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b"})",
                               "skins.json: [1].name: "},
                      BadEntry{"NoThumbnail",
                               R"({"name": "B", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#000000"})",
                               "skins.json: [1].thumbnail: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinCatalogueTest, AMissingOrRefusedFileGivesNoSkinsAndSaysWhy) {
    LogCapture log;
    TempFolder folder;
    EXPECT_TRUE(LoadSkinCatalogue(folder.path() / "skins.json").empty());
    EXPECT_TRUE(log.Contains("content: refused skins.json: the file is missing"));

    const auto file = folder.path() / "broken.json";
    std::ofstream(file) << R"([{"name": "A", "price": "free"}])";
    EXPECT_TRUE(LoadSkinCatalogue(file).empty());
    EXPECT_TRUE(log.Contains("content: refused broken.json: [0].price: must be a whole number"));
}

TEST(SkinCatalogueTest, AnItemDressesInTheSkinsColoursOnTheSkinBones) {
    Harness h;
    const SkinDefinition skin{"Pelari", 800, Color::red(), Color::blue(), "skins/pelari"};
    const SkinManager::Item item = MakeSkinItem(skin);
    EXPECT_EQ(item.Price, 800);
    ASSERT_TRUE(item.Thumbnail);
    EXPECT_EQ(item.Thumbnail->name, "skins/pelari");
    EXPECT_FALSE(item.Preview);

    const std::pair<const Template*, Color> meshes[] = {{&item.MainObject, Color::red()},
                                                        {&item.BaseMesh, Color::blue()}};
    for (const auto& [tmpl, colour] : meshes) {
        SCOPED_TRACE(tmpl->name());
        GameObject* clone = Instantiate(*tmpl);
        ASSERT_NE(clone, nullptr);
        const auto* mesh = clone->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        ASSERT_FALSE(mesh->parts.empty());
        for (const auto& part : mesh->parts) {
            EXPECT_EQ(part.color, colour);
            EXPECT_GE(part.boneIndex, 0);
            EXPECT_LT(part.boneIndex, kSkinBoneCount);
        }
    }
}

TEST(SkinCatalogueTest, TheSkeletonHasItsBonesInSkinBoneOrder) {
    Harness h;
    GameObject* character = GameObject::Create("Character");
    const SkinSkeleton skeleton = BuildSkinSkeleton(character->transform());
    ASSERT_EQ(skeleton.bones.size(), static_cast<std::size_t>(kSkinBoneCount));
    EXPECT_EQ(skeleton.armature->parent(), character->transform());
    EXPECT_EQ(skeleton.rootBone, skeleton.bones[0]);
    const auto bone = [&](SkinBone b) { return skeleton.bones[static_cast<int>(b)].Get(); };
    EXPECT_EQ(bone(SkinBone::Hips)->parent(), skeleton.armature.Get());
    EXPECT_EQ(bone(SkinBone::Head)->parent(), bone(SkinBone::Spine));
    EXPECT_EQ(bone(SkinBone::LeftArm)->parent(), bone(SkinBone::Spine));
    EXPECT_EQ(bone(SkinBone::RightLeg)->parent(), bone(SkinBone::Hips));
    EXPECT_EQ(bone(SkinBone::Head)->gameObject()->name(), "Head");
    EXPECT_GT(bone(SkinBone::Head)->position().y, bone(SkinBone::Hips)->position().y);
}

}  // namespace
