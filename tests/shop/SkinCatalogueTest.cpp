/*
 * Runs skin definitions through each stage of the catalogue: JSON text to checked definitions, a
 * file on disk to loaded items, a definition to a dressable item, and a character to its skeleton.
 * The parser gives either the whole list or nothing, and puts its reasons in the caller's problems
 * list. The loader turns the same refusal into an empty list and a log line. Meshes and skeleton
 * meet in the SkinBone numbering, since a part's bone index and a bone's place in the skeleton
 * both follow it. Tests that create game objects hold a Harness for their whole run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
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
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration. Stream buffer iterators take the characters as they are, white space included.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> problems;
    const auto skins = ParseSkinDefinitions(text, problems);
    ASSERT_TRUE(skins) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    EXPECT_GE(skins->size(), 10u);
    std::set<std::string> names;
    // Tuples give the colours the ordering std::set needs. Alpha is dropped, so two outfits that
    // differ only in transparency count as the same look.
    const auto rgb = [](const Color& c) { return std::tuple(c.r, c.g, c.b); };
    std::set<std::tuple<std::tuple<float, float, float>, std::tuple<float, float, float>, int,
                        std::tuple<float, float, float>>>
        looks;
    for (const SkinDefinition& skin : *skins) {
        names.insert(skin.name);
        // The body colour is left out on purpose of the comparison: two skins that differ only
        // there would collapse into one look and fail the size check below.
        looks.insert({rgb(skin.outfitColor), rgb(skin.trousersColor),
                      static_cast<int>(skin.headwear), rgb(skin.headwearColor)});
        // An absent trousers colour is read as Color::clear(), so an alpha above zero shows that
        // the entry gave one itself.
        EXPECT_GT(skin.trousersColor.a, 0.0f) << skin.name << " names its trousers";
    }
    EXPECT_EQ(names.size(), skins->size());
    EXPECT_EQ(looks.size(), skins->size()) << "every skin has an outfit of its own";
    // The skin every player starts in is free; the others cost more the further down the list.
    EXPECT_EQ(skins->front().price, 0);
    // Starts at 1 because each price is compared with the one before. The comparison is strict:
    // prices of 0, 100, 100 would fail at index 2.
    for (std::size_t i = 1; i < skins->size(); ++i) {
        EXPECT_GT((*skins)[i].price, (*skins)[i - 1].price) << (*skins)[i].name;
    }
}

TEST(SkinCatalogueTest, ReadsEveryMemberOfAnEntry) {
    std::vector<std::string> problems;
    // Covers both colour lengths. The eight digits of the outfit reach the colour in the order
    // they are written, and the six digits of the body equal plain green, so they need no alpha.
    // Lower-case digits are accepted too.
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
    EXPECT_EQ(skin.trousersColor, Color::clear()) << "absent: the shirt's colour";
    EXPECT_EQ(skin.headwear, Headwear::None);

    // The optional members, now all present. Headwear is written in lower case in the text and
    // becomes an enumerator. The problems list is the one used above, so a failure message here
    // relies on the first parse having left it empty.
    const auto dressed = ParseSkinDefinitions(
        R"([{"name": "Petani", "price": 600, "outfitColor": "#00FF00", "bodyColor": "#000000",
             "thumbnail": "skins/petani", "trousersColor": "#0000FF", "headwear": "caping",
             "headwearColor": "#FF0000"}])",
        problems);
    ASSERT_TRUE(dressed) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(dressed->front().trousersColor, Color::blue());
    EXPECT_EQ(dressed->front().headwear, Headwear::Caping);
    EXPECT_EQ(dressed->front().headwearColor, Color::red());
}

// Each entry is valid taken alone, so the length of the list is the only ground for refusing it.
// The separator is made a std::string first, because adding two string literals would not compile.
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
    // Three refusals at the level of the whole text: broken JSON, an object where the list
    // belongs, and a list that is too long. None of them names an entry index.
    for (const auto& [text, problem] : {std::pair<std::string, std::string>{"[{", "not valid JSON"},
                                        {R"({"name": "A"})", "must be a list"},
                                        {many, "skins.json: has 20000 entries, at most 200"}}) {
        std::vector<std::string> problems;
        EXPECT_FALSE(ParseSkinDefinitions(text, problems)) << text.substr(0, 40);
        // The list is new for each text, so one problem means one for this text: 20000 entries
        // over the limit give a single message, not one per entry.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems.front().find(problem), std::string::npos) << problems.front();
    }
}

// The name becomes part of the test's name, so it may hold only letters and digits. The entry is
// raw JSON, and the problem is a piece of the expected message, not all of it. The pointers are to
// string literals, which outlive the registered tests.
struct BadEntry {
    const char* name;
    const char* entry;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadEntry. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BadEntry& entry, std::ostream* out) {
    *out << entry.name;
}

// Needs a name of its own, because GoogleTest does not let TEST and TEST_P share a suite built on
// different fixture classes.
class SkinCatalogueRefusalTest : public ::testing::TestWithParam<BadEntry> {};

// A good entry comes first, so refusing the text means the good one goes too.
TEST_P(SkinCatalogueRefusalTest, ABadEntryRefusesTheWholeCatalogue) {
    // The good entry takes index 0 and the bad one index 1, which is why the expected messages say
    // [1]. The entry "5", for example, makes a list of an object and a number, reported as "[1]:
    // must be an object".
    const std::string text =
        R"([{"name": "A", "price": 1, "outfitColor": "#000000", "bodyColor": "#ffffff",
             "thumbnail": "a"}, )" +
        std::string(GetParam().entry) + "]";
    std::vector<std::string> problems;
    EXPECT_FALSE(ParseSkinDefinitions(text, problems));
    // Holds because each entry in the table has just one fault. An entry with two could break this
    // count without the parser being wrong.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(GetParam().problem), std::string::npos) << problems.front();
}

// Most expected texts stop after the member's path, so the wording behind it can change freely.
// Optional members may be absent, as the entries without headwear show, but are checked once
// present: an unknown headwear, a number for it, or a colour word for the trousers refuses the
// list.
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
                      BadEntry{"UnknownHeadwear",
                               R"({"name": "B", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b", "headwear": "crown"})",
                               "skins.json: [1].headwear: must be one of"},
                      BadEntry{"HeadwearNotAText",
                               R"({"name": "B", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b", "headwear": 3})",
                               "skins.json: [1].headwear: "},
                      BadEntry{"BadTrousersColour",
                               R"({"name": "B", "price": 5, "outfitColor": "#000000",
                     "bodyColor": "#000000", "thumbnail": "b", "trousersColor": "blue"})",
                               "skins.json: [1].trousersColor: "},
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

    // The log is expected to name the file actually loaded, by its file name without the folder.
    const auto file = folder.path() / "broken.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(file) << R"([{"name": "A", "price": "free"}])";
    EXPECT_TRUE(LoadSkinCatalogue(file).empty());
    EXPECT_TRUE(log.Contains("content: refused broken.json: [0].price: must be a whole number"));
}

// The outfit wears the shirt on the trunk and arms, the trousers on the legs and the headwear
// on the head; the body has the skin's own colour; the thumbnail is painted in all of them.
TEST(SkinCatalogueTest, AnItemDressesInTheSkinsColoursOnTheSkinBones) {
    Harness h;
    // The four colours all differ (red outfit, blue body, green trousers, white headwear), so a
    // colour found on a part tells which member it came from.
    SkinDefinition skin{"Pelari", 800, Color::red(), Color::blue(), "skins/pelari"};
    skin.trousersColor = Color::green();
    skin.headwear = Headwear::Topi;
    skin.headwearColor = Color::white();
    const SkinManager::Item item = MakeSkinItem(skin);
    EXPECT_EQ(item.Price, 800);
    ASSERT_TRUE(item.Thumbnail);
    EXPECT_EQ(item.Thumbnail->name, "skins/pelari");
    EXPECT_EQ(item.Thumbnail->palette.tertiary, Color::green());
    EXPECT_EQ(item.Thumbnail->palette.variant, static_cast<int>(Headwear::Topi));
    EXPECT_FALSE(item.Preview);

    // The hips fall through to clear, which no member of this skin uses, so a coloured outfit part
    // on the hips fails the comparison.
    auto colourOn = [](SkinBone bone) {
        switch (bone) {
            case SkinBone::Spine:
            case SkinBone::LeftArm:
            case SkinBone::RightArm:
                return Color::red();
            case SkinBone::LeftLeg:
            case SkinBone::RightLeg:
                return Color::green();
            case SkinBone::Head:
                return Color::white();
            case SkinBone::Hips:
                break;
        }
        return Color::clear();
    };
    // Returns a copy of the parts of a fresh clone. The ASSERT macros need a function returning
    // void, so null is reported with EXPECT and then guarded by hand, ending in an empty list.
    const auto partsOf = [](const Template& tmpl) {
        GameObject* clone = Instantiate(tmpl);
        EXPECT_NE(clone, nullptr);
        const auto* mesh = clone ? clone->GetComponent<SkinnedMeshRenderer>() : nullptr;
        EXPECT_NE(mesh, nullptr);
        return mesh ? mesh->parts : std::vector<SkinnedMeshRenderer::Part>{};
    };
    const auto outfit = partsOf(item.MainObject);
    ASSERT_FALSE(outfit.empty());
    std::set<int> bones;
    for (const auto& part : outfit) {
        bones.insert(part.boneIndex);
        EXPECT_EQ(part.color, colourOn(static_cast<SkinBone>(part.boneIndex)))
            << "bone " << part.boneIndex;
    }
    // The loop above checks only parts that exist, so an outfit with no headwear at all would pass
    // it. This catches that.
    EXPECT_TRUE(bones.count(static_cast<int>(SkinBone::Head))) << "headwear";
    // The body wears the skin's colour on its head and arms; hair, eyes, mouth and shoes are
    // every figure's own, the same in another skin.
    const SkinManager::Item other =
        MakeSkinItem({"Lain", 0, Color::green(), Color::white(), "skins/lain"});
    const auto body = partsOf(item.BaseMesh);
    const auto otherBody = partsOf(other.BaseMesh);
    // Must stop the test on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(body.size(), otherBody.size());
    int inSkin = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Blue marks a part in skin colour, so the same part of the other skin must be white. Any
        // other part must not change between the two.
        if (body[i].color == Color::blue()) {
            ++inSkin;
            EXPECT_EQ(otherBody[i].color, Color::white()) << i;
        } else {
            EXPECT_EQ(body[i].color, otherBody[i].color) << i;
        }
    }
    // Keeps the loop from passing with no skin part found: a head and two arms make at least
    // three.
    EXPECT_GE(inSkin, 3);
    for (const auto& parts : {outfit, body}) {
        for (const auto& part : parts) {
            EXPECT_GE(part.boneIndex, 0);
            EXPECT_LT(part.boneIndex, kSkinBoneCount);
        }
    }
}

TEST(SkinCatalogueTest, TheSkeletonHasItsBonesInSkinBoneOrder) {
    Harness h;
    GameObject* character = GameObject::Create("Character");
    const SkinSkeleton skeleton = BuildSkinSkeleton(character->transform());
    // A mesh part names its bone by number, so the order of this list is what puts a hat on the
    // head and not on a leg.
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
