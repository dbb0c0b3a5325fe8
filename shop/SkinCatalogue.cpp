/*
 * Turns the catalogue's JSON into SkinDefinition records, and those into shop items built from
 * primitive shapes. ParseSkinDefinitions and LoadSkinCatalogue both read through ReadCatalogue;
 * the second goes on to pass each record to MakeSkinItem. Parts are placed relative to bones by
 * SkinBone index, and BuildSkinSkeleton makes the bones from kBones, so the enum, that table and
 * the part lists have to change together. Records keep the file's order throughout, because a skin
 * is known by its position.
 */
#include "shop/SkinCatalogue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <system_error>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr const char* kFileName = "skins.json";
constexpr int kThumbnailPixels = 96;

// Positions are relative to the parent bone, so heights add up along the chain: hips 0.95, spine
// 0.15 and head 0.6 put the head bone at 1.7. A parent has to stand earlier in the table than its
// children, because BuildSkinSkeleton looks it up among the bones already made.
struct BoneLayout {
    const char* name;
    int parent;  // index in this table, -1 for the root bone
    Vector3 localPosition;
};

// In SkinBone order.
constexpr std::array<BoneLayout, kSkinBoneCount> kBones = {{
    {"Hips", -1, Vector3(0.0f, 0.95f, 0.0f)},
    {"Spine", 0, Vector3(0.0f, 0.15f, 0.0f)},
    {"Head", 1, Vector3(0.0f, 0.6f, 0.0f)},
    {"LeftArm", 1, Vector3(-0.32f, 0.5f, 0.0f)},
    {"RightArm", 1, Vector3(0.32f, 0.5f, 0.0f)},
    {"LeftLeg", 0, Vector3(-0.12f, -0.05f, 0.0f)},
    {"RightLeg", 0, Vector3(0.12f, -0.05f, 0.0f)},
}};

// The bone is stored as its number, so a part follows the right bone only on a skeleton whose
// bones are bound in SkinBone order.
SkinnedMeshRenderer::Part MakePart(SkinBone bone, PrimitiveType primitive, Vector3 position,
                                   Vector3 scale, const Color& color) {
    SkinnedMeshRenderer::Part part;
    part.boneIndex = static_cast<int>(bone);
    part.primitive = primitive;
    part.localPosition = position;
    part.localScale = scale;
    part.color = color;
    return part;
}

// A head part: placed on the head bone, whose skull is a ball 0.34 across centred 0.15 up.
SkinnedMeshRenderer::Part HeadPart(PrimitiveType primitive, Vector3 position, Vector3 scale,
                                   const Color& color) {
    return MakePart(SkinBone::Head, primitive, position, scale, color);
}

// The character faces +z, the way it runs up the road.
std::vector<SkinnedMeshRenderer::Part> HeadwearParts(Headwear kind, const Color& color) {
    switch (kind) {
        case Headwear::None:
            return {};
        case Headwear::Peci:
            return {HeadPart(PrimitiveType::Cylinder, {0.0f, 0.28f, 0.0f}, {0.33f, 0.06f, 0.33f},
                             color)};
        case Headwear::Caping:
            return {
                HeadPart(PrimitiveType::Cylinder, {0.0f, 0.29f, 0.0f}, {0.8f, 0.015f, 0.8f}, color),
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.32f, 0.0f}, {0.4f, 0.2f, 0.4f}, color)};
        case Headwear::IkatKepala:
            return {HeadPart(PrimitiveType::Cylinder, {0.0f, 0.19f, 0.0f}, {0.36f, 0.03f, 0.36f},
                             color)};
        case Headwear::Topi:
            // The box juts out in front: centred at z 0.17 and 0.18 deep, it runs from 0.08 to
            // 0.26, past the front of the skull at 0.17.
            return {
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.26f, 0.0f}, {0.36f, 0.2f, 0.36f}, color),
                HeadPart(PrimitiveType::Cube, {0.0f, 0.22f, 0.17f}, {0.3f, 0.02f, 0.18f}, color)};
        case Headwear::Baret:
            return {HeadPart(PrimitiveType::Sphere, {0.04f, 0.29f, 0.0f}, {0.42f, 0.12f, 0.38f},
                             color)};
        case Headwear::Blangkon:
            // The small second ball sits at negative z, which is the back of the head.
            return {
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.25f, 0.0f}, {0.37f, 0.2f, 0.37f}, color),
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.2f, -0.17f}, {0.13f, 0.13f, 0.13f},
                         color)};
        // The large ball is shifted back so the face stays uncovered: its front is at -0.035 +
        // 0.19 = 0.155, just behind the skull's 0.17. The second part rides on the spine, so it
        // stays with the shoulders when the head turns, and that is why it goes through MakePart
        // instead of HeadPart.
        case Headwear::Kerudung:
            return {HeadPart(PrimitiveType::Sphere, {0.0f, 0.15f, -0.035f}, {0.39f, 0.41f, 0.38f},
                             color),
                    MakePart(SkinBone::Spine, PrimitiveType::Cylinder, {0.0f, 0.52f, 0.0f},
                             {0.46f, 0.06f, 0.34f}, color)};
    }
    // A value without a case above gives a bare head.
    return {};
}

// A figure of rounded shapes: capsule body and limbs, a round head with hair, and the small
// things (eyes and mouth on its face, shoes on its feet) as little boxes, which look the same
// at their size and cost a tenth of a round shape to draw.
std::vector<SkinnedMeshRenderer::Part> OutfitParts(const SkinDefinition& skin) {
    using enum SkinBone;
    using enum PrimitiveType;
    const Color shirt = skin.outfitColor;
    // Zero alpha stands for "no trousers colour given", which is what ReadSkin stores for an
    // absent field. A fully transparent colour written in the file is therefore treated the same
    // way.
    const Color trousers = skin.trousersColor.a > 0.0f ? skin.trousersColor : shirt;
    std::vector<SkinnedMeshRenderer::Part> parts = {
        MakePart(Spine, Capsule, {0.0f, 0.22f, 0.0f}, {0.46f, 0.3f, 0.3f}, shirt),
        MakePart(LeftArm, Capsule, {0.0f, -0.13f, 0.0f}, {0.16f, 0.16f, 0.16f}, shirt),
        MakePart(RightArm, Capsule, {0.0f, -0.13f, 0.0f}, {0.16f, 0.16f, 0.16f}, shirt),
        MakePart(LeftLeg, Capsule, {0.0f, -0.4f, 0.0f}, {0.19f, 0.4f, 0.2f}, trousers),
        MakePart(RightLeg, Capsule, {0.0f, -0.4f, 0.0f}, {0.19f, 0.4f, 0.2f}, trousers),
    };
    for (const auto& part : HeadwearParts(skin.headwear, skin.headwearColor)) {
        parts.push_back(part);
    }
    return parts;
}

// These four are the same on every figure; the catalogue has no fields for them, and BodyParts
// takes only the skin colour.
const Color kHair = Color::FromHex(0x2B1D14FFu);
const Color kEyes = Color::FromHex(0x1A1A1AFFu);
const Color kMouth = Color::FromHex(0x9E2A2BFFu);
const Color kShoes = Color::FromHex(0x3B2F2FFFu);

// The shapes are sized to meet the skeleton and each other. A leg bone stands at 0.95 - 0.05 =
// 0.9, so a shoe centred 0.85 below it and 0.1 high has its sole at height 0. The hair is larger
// than the skull but set back, its front at z 0.12 against 0.17, which leaves the face clear for
// the eyes and mouth.
std::vector<SkinnedMeshRenderer::Part> BodyParts(const Color& color) {
    using enum SkinBone;
    using enum PrimitiveType;
    return {
        MakePart(Head, Sphere, {0.0f, 0.15f, 0.0f}, {0.34f, 0.36f, 0.34f}, color),
        MakePart(Head, Sphere, {0.0f, 0.26f, -0.05f}, {0.36f, 0.23f, 0.34f}, kHair),
        MakePart(Head, Cube, {-0.07f, 0.17f, 0.155f}, {0.05f, 0.06f, 0.04f}, kEyes),
        MakePart(Head, Cube, {0.07f, 0.17f, 0.155f}, {0.05f, 0.06f, 0.04f}, kEyes),
        MakePart(Head, Cube, {0.0f, 0.06f, 0.16f}, {0.1f, 0.025f, 0.03f}, kMouth),
        MakePart(LeftArm, Capsule, {0.0f, -0.42f, 0.0f}, {0.12f, 0.15f, 0.12f}, color),
        MakePart(RightArm, Capsule, {0.0f, -0.42f, 0.0f}, {0.12f, 0.15f, 0.12f}, color),
        MakePart(LeftLeg, Cube, {0.0f, -0.85f, 0.05f}, {0.17f, 0.1f, 0.26f}, kShoes),
        MakePart(RightLeg, Cube, {0.0f, -0.85f, 0.05f}, {0.17f, 0.1f, 0.26f}, kShoes),
    };
}

// One mesh of each figure casts its shadow, so the two a figure wears do not darken it twice.
Template MeshTemplate(std::string name, std::vector<SkinnedMeshRenderer::Part> parts,
                      bool castsShadow) {
    // Name, parts and flag are captured by value, so the function can still run after MeshTemplate
    // has returned. The mesh gets no bones here; SkinManager::Dress binds them on the clones.
    return Template(name, [name, parts, castsShadow] {
        GameObject* object = GameObject::Create(name);
        auto* mesh = object->AddComponent<SkinnedMeshRenderer>();
        mesh->parts = parts;
        mesh->castShadows = castsShadow;
        return object;
    });
}

// More skins than a shop could ever show is no catalogue of ours.
constexpr std::size_t kMaxSkins = 200;
constexpr int kHighestPrice = 1000000;

// Only a missing field takes the fallback. One that is present goes through HexColor like the
// required colours, so a malformed value is not mistaken for an absent one.
Color ReadOptionalColor(const ContentNode& node, const Color& absent) {
    return node.Present() ? node.HexColor() : absent;
}

struct HeadwearName {
    const char* name;
    Headwear kind;
};

// A new kind needs more than a row here: the array size, the list of names in ReadHeadwear's
// message and a case in HeadwearParts have to follow.
constexpr std::array<HeadwearName, 8> kHeadwearNames = {{
    {"none", Headwear::None},
    {"peci", Headwear::Peci},
    {"caping", Headwear::Caping},
    {"ikat", Headwear::IkatKepala},
    {"topi", Headwear::Topi},
    {"baret", Headwear::Baret},
    {"blangkon", Headwear::Blangkon},
    {"kerudung", Headwear::Kerudung},
}};

Headwear ReadHeadwear(const ContentNode& node) {
    const std::optional<std::string> name = node.OptionalText(1, 16);
    // Empty: not a text at all, which Text has reported.
    if (!name || name->empty()) return Headwear::None;
    for (const HeadwearName& known : kHeadwearNames) {
        // The comparison is exact, case included, so "Peci" ends in the problem below.
        if (*name == known.name) return known.kind;
    }
    node.Problem("must be one of none, peci, caping, ikat, topi, baret, blangkon, kerudung");
    return Headwear::None;
}

SkinDefinition ReadSkin(const ContentNode& node) {
    // Without an object there are no fields to read, so the entry ends here as a default record.
    if (!node.RequireObject()) return {};
    SkinDefinition skin;
    skin.name = node["name"].Text(1, 32);
    skin.price = node["price"].Integer(0, kHighestPrice);
    skin.outfitColor = node["outfitColor"].HexColor();
    skin.bodyColor = node["bodyColor"].HexColor();
    skin.thumbnail = node["thumbnail"].Text(1, 128);
    skin.trousersColor = ReadOptionalColor(node["trousersColor"], Color::clear());
    skin.headwear = ReadHeadwear(node["headwear"]);
    skin.headwearColor = ReadOptionalColor(node["headwearColor"], Color::black());
    return skin;
}

std::vector<SkinDefinition> ReadCatalogue(const ContentNode& root) {
    return root.List<SkinDefinition>(kMaxSkins, ReadSkin);
}

}  // namespace

std::filesystem::path SkinCatalogueFile() {
    return ContentPath(kFileName);
}

std::optional<std::vector<SkinDefinition>> ParseSkinDefinitions(
    std::string_view jsonText, std::vector<std::string>& problems) {
    // The text is already in memory; kFileName is passed only as its name and nothing is opened
    // here.
    auto read = ReadContentText<std::vector<SkinDefinition>>(jsonText, kFileName, ReadCatalogue);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    return std::move(read.value);
}

SkinManager::Item MakeSkinItem(const SkinDefinition& skin) {
    SkinManager::Item item;
    // The outfit casts the shadow and the body does not, so parts that exist only in the body,
    // such as the shoes, add none.
    item.MainObject = MeshTemplate("Outfit " + skin.name, OutfitParts(skin), true);
    item.BaseMesh = MeshTemplate("Body " + skin.name, BodyParts(skin.bodyColor), false);
    SpritePalette palette;
    palette.primary = skin.outfitColor;
    palette.secondary = skin.bodyColor;
    // This is the colour as read: when the field was absent it is still the clear colour, not the
    // shirt colour OutfitParts would use.
    palette.tertiary = skin.trousersColor;
    palette.accent = skin.headwearColor;
    palette.variant = static_cast<int>(skin.headwear);
    item.Thumbnail = std::make_shared<const Sprite>(
        Sprite{skin.thumbnail, kThumbnailPixels, kThumbnailPixels, palette});
    item.Price = skin.price;
    return item;
}

std::vector<SkinManager::Item> LoadSkinCatalogue(const std::filesystem::path& file) {
    std::vector<SkinManager::Item> items;
    const auto read =
        ReadKeptContentFile<std::vector<SkinDefinition>>(file, "skin catalogue", ReadCatalogue);
    // A refused catalogue returns before any item is made, so the caller gets the full list or an
    // empty one.
    if (!read.value) {
        LogRefusedContent(file.filename().string(), read.problems);
        return items;
    }
    for (const SkinDefinition& skin : *read.value) items.push_back(MakeSkinItem(skin));
    return items;
}

SkinSkeleton BuildSkinSkeleton(Transform* parent) {
    SkinSkeleton skeleton;
    skeleton.armature = GameObject::Create("Armature", parent)->transform();
    for (const BoneLayout& layout : kBones) {
        // The hips hang from the armature itself. For the head, parent 1 picks the spine, which
        // the previous turn of the loop appended.
        Transform* boneParent = layout.parent < 0
                                    ? skeleton.armature.Get()
                                    : skeleton.bones[static_cast<std::size_t>(layout.parent)].Get();
        Transform* bone = GameObject::Create(layout.name, boneParent)->transform();
        bone->SetLocalPosition(layout.localPosition);
        skeleton.bones.emplace_back(bone);
    }
    // The first bone is the hips, the one entry in kBones with parent -1.
    skeleton.rootBone = skeleton.bones.front();
    return skeleton;
}
