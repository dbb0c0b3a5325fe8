/*
 * Reads the skin catalogue from JSON and turns each entry into the templates, thumbnail and price
 * the shop works with. Text or file goes through ReadCatalogue and ReadSkin into plain
 * definitions, and MakeSkinItem then builds two meshes per skin from simple shapes, the clothes
 * with headwear and the bare body. Each shape names its bone by number, so the bone table, the
 * SkinBone order and the skeleton from BuildSkinSkeleton have to agree.
 */
#include "shop/SkinCatalogue.h"

#include <array>
#include <charconv>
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

// A parent must stand before its children in the table, because BuildSkinSkeleton looks it up
// among the bones already made. Positions are relative to the parent: the head ends up at 0.95 +
// 0.15 + 0.6 = 1.7 above the armature.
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

SkinnedMeshRenderer::Part MakePart(SkinBone bone, PrimitiveType primitive, Vector3 position,
                                   Vector3 scale, const Color& color) {
    SkinnedMeshRenderer::Part part;
    // The enum value is used directly as an index into the skeleton's bones.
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

// The character faces -z, toward the cameras that show it.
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
        // The cube is set to z -0.17, so it sticks out on the face side.
        case Headwear::Topi:
            return {
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.26f, 0.0f}, {0.36f, 0.2f, 0.36f}, color),
                HeadPart(PrimitiveType::Cube, {0.0f, 0.22f, -0.17f}, {0.3f, 0.02f, 0.18f}, color)};
        case Headwear::Baret:
            return {HeadPart(PrimitiveType::Sphere, {0.04f, 0.29f, 0.0f}, {0.42f, 0.12f, 0.38f},
                             color)};
        // The small second ball sits at z 0.17, at the back of the head.
        case Headwear::Blangkon:
            return {
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.25f, 0.0f}, {0.37f, 0.2f, 0.37f}, color),
                HeadPart(PrimitiveType::Sphere, {0.0f, 0.2f, 0.17f}, {0.13f, 0.13f, 0.13f}, color)};
        // Wider than the skull but shifted back by 0.035: this ball starts at z -0.155 while the
        // skull reaches -0.17, so the face still shows. The second part hangs on the spine and
        // therefore does not turn with the head.
        case Headwear::Kerudung:
            return {HeadPart(PrimitiveType::Sphere, {0.0f, 0.15f, 0.035f}, {0.39f, 0.41f, 0.38f},
                             color),
                    MakePart(SkinBone::Spine, PrimitiveType::Cylinder, {0.0f, 0.52f, 0.0f},
                             {0.46f, 0.06f, 0.34f}, color)};
    }
    // Reached only by a value that is none of the enumerators handled above.
    return {};
}

std::vector<SkinnedMeshRenderer::Part> OutfitParts(const SkinDefinition& skin) {
    const Color shirt = skin.outfitColor;
    // Zero alpha stands for "no trousers colour given", the value ReadSkin fills in when the
    // member is absent; the trousers then match the shirt.
    const Color trousers = skin.trousersColor.a > 0.0f ? skin.trousersColor : shirt;
    std::vector<SkinnedMeshRenderer::Part> parts = {
        MakePart(SkinBone::Spine, PrimitiveType::Cube, {0.0f, 0.25f, 0.0f}, {0.5f, 0.6f, 0.3f},
                 shirt),
        MakePart(SkinBone::LeftArm, PrimitiveType::Cube, {0.0f, -0.12f, 0.0f},
                 {0.15f, 0.28f, 0.15f}, shirt),
        MakePart(SkinBone::RightArm, PrimitiveType::Cube, {0.0f, -0.12f, 0.0f},
                 {0.15f, 0.28f, 0.15f}, shirt),
        MakePart(SkinBone::LeftLeg, PrimitiveType::Cube, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.22f},
                 trousers),
        MakePart(SkinBone::RightLeg, PrimitiveType::Cube, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.22f},
                 trousers),
    };
    for (const auto& part : HeadwearParts(skin.headwear, skin.headwearColor)) {
        parts.push_back(part);
    }
    return parts;
}

// The arm pieces continue the sleeves: a sleeve is centred at -0.12 and 0.28 long, so it ends at
// -0.26, just where these begin (-0.38 + 0.12). Changing one means changing the other.
std::vector<SkinnedMeshRenderer::Part> BodyParts(const Color& color) {
    return {
        MakePart(SkinBone::Head, PrimitiveType::Sphere, {0.0f, 0.15f, 0.0f}, {0.34f, 0.36f, 0.34f},
                 color),
        MakePart(SkinBone::LeftArm, PrimitiveType::Cube, {0.0f, -0.38f, 0.0f},
                 {0.12f, 0.24f, 0.12f}, color),
        MakePart(SkinBone::RightArm, PrimitiveType::Cube, {0.0f, -0.38f, 0.0f},
                 {0.12f, 0.24f, 0.12f}, color),
    };
}

Template MeshTemplate(std::string name, std::vector<SkinnedMeshRenderer::Part> parts) {
    // The callback keeps its own copies of the name and parts, since the arguments are gone once
    // this function returns.
    return Template(name, [name, parts] {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<SkinnedMeshRenderer>()->parts = parts;
        return object;
    });
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "#12345G" is caught
    // only by the end check. Eight digits fill 32 bits exactly, so the length test above also
    // rules out overflow.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Without alpha digits the colour becomes opaque: "#FF8000" reads as 0xFF8000 and turns into
    // 0xFF8000FF.
    if (digits.size() == 6) value = (value << 8) | 0xffu;
    return Color::FromHex(value);
}

// More skins than a shop could ever show is no catalogue of ours.
constexpr std::size_t kMaxSkins = 200;
// The lowest price accepted is 0, which the shop sells without taking any coins.
constexpr int kHighestPrice = 1000000;

// For a required colour: an absent one is a problem just like a malformed one. Reading goes on
// with a default colour, so one pass can report several problems.
Color ReadColor(const ContentNode& node) {
    if (node.Present() && node.json().is_string()) {
        if (auto color = ParseHexColor(node.json().get_ref<const std::string&>())) return *color;
    }
    node.Problem("must be a colour like \"#RRGGBB\"");
    return {};
}

// Only absence gives the fallback. A colour that is present but malformed is still reported.
Color ReadOptionalColor(const ContentNode& node, const Color& absent) {
    return node.Present() ? ReadColor(node) : absent;
}

struct HeadwearName {
    const char* name;
    Headwear kind;
};

// A new headwear needs an entry here, a case in HeadwearParts and a place in ReadHeadwear's
// message. The array size must match the entries, because a spare one would have a null name,
// which the string comparison cannot take.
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
    // The match is exact and case-sensitive, so "Peci" is reported as a problem.
    for (const HeadwearName& known : kHeadwearNames) {
        if (*name == known.name) return known.kind;
    }
    node.Problem("must be one of none, peci, caping, ikat, topi, baret, blangkon, kerudung");
    return Headwear::None;
}

SkinDefinition ReadSkin(const ContentNode& node) {
    // Anything but an object has no members to read, so it ends here with an empty definition.
    if (!node.RequireObject()) return {};
    SkinDefinition skin;
    skin.name = node["name"].Text(1, 32);
    skin.price = node["price"].Integer(0, kHighestPrice);
    skin.outfitColor = ReadColor(node["outfitColor"]);
    skin.bodyColor = ReadColor(node["bodyColor"]);
    skin.thumbnail = node["thumbnail"].Text(1, 128);
    skin.trousersColor = ReadOptionalColor(node["trousersColor"], Color::clear());
    skin.headwear = ReadHeadwear(node["headwear"]);
    // Black is used when a headwear is named without a colour.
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

// Problems are added after those already in the list, so one list can gather the results of
// several checks.
std::optional<std::vector<SkinDefinition>> ParseSkinDefinitions(
    std::string_view jsonText, std::vector<std::string>& problems) {
    auto read = ReadContentText<std::vector<SkinDefinition>>(jsonText, kFileName, ReadCatalogue);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    return std::move(read.value);
}

// The two templates share one skeleton: MainObject carries clothes and headwear, BaseMesh the head
// and lower arms. The thumbnail gets the same colours as the meshes, and its variant is the
// headwear's enum number, so reordering Headwear changes the variant of existing skins.
SkinManager::Item MakeSkinItem(const SkinDefinition& skin) {
    SkinManager::Item item;
    item.MainObject = MeshTemplate("Outfit " + skin.name, OutfitParts(skin));
    item.BaseMesh = MeshTemplate("Body " + skin.name, BodyParts(skin.bodyColor));
    SpritePalette palette;
    palette.primary = skin.outfitColor;
    palette.secondary = skin.bodyColor;
    palette.tertiary = skin.trousersColor;
    palette.accent = skin.headwearColor;
    palette.variant = static_cast<int>(skin.headwear);
    item.Thumbnail = std::make_shared<const Sprite>(
        Sprite{skin.thumbnail, kThumbnailPixels, kThumbnailPixels, palette});
    item.Price = skin.price;
    return item;
}

// All or nothing: a refused file is logged and gives an empty list, which leaves the shop without
// slots. Otherwise the items keep the order of the file.
std::vector<SkinManager::Item> LoadSkinCatalogue(const std::filesystem::path& file) {
    std::vector<SkinManager::Item> items;
    const auto read = ReadContentFile<std::vector<SkinDefinition>>(file, ReadCatalogue);
    if (!read.value) {
        LogRefusedContent(file.filename().string(), read.problems);
        return items;
    }
    for (const SkinDefinition& skin : *read.value) items.push_back(MakeSkinItem(skin));
    return items;
}

// Creates the bones in table order below a new armature object. Bone i of the result is therefore
// row i of kBones, the number the mesh parts refer to.
SkinSkeleton BuildSkinSkeleton(Transform* parent) {
    SkinSkeleton skeleton;
    skeleton.armature = GameObject::Create("Armature", parent)->transform();
    for (const BoneLayout& layout : kBones) {
        // Only a row with parent -1 hangs on the armature itself.
        Transform* boneParent = layout.parent < 0
                                    ? skeleton.armature.Get()
                                    : skeleton.bones[static_cast<std::size_t>(layout.parent)].Get();
        Transform* bone = GameObject::Create(layout.name, boneParent)->transform();
        bone->SetLocalPosition(layout.localPosition);
        skeleton.bones.emplace_back(bone);
    }
    // The first row, Hips, is the ancestor of all the other bones.
    skeleton.rootBone = skeleton.bones.front();
    return skeleton;
}
