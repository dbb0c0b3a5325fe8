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
    part.boneIndex = static_cast<int>(bone);
    part.primitive = primitive;
    part.localPosition = position;
    part.localScale = scale;
    part.color = color;
    return part;
}

std::vector<SkinnedMeshRenderer::Part> OutfitParts(const Color& color) {
    return {
        MakePart(SkinBone::Spine, PrimitiveType::Cube, {0.0f, 0.25f, 0.0f}, {0.5f, 0.6f, 0.3f},
                 color),
        MakePart(SkinBone::LeftArm, PrimitiveType::Cube, {0.0f, -0.12f, 0.0f},
                 {0.15f, 0.28f, 0.15f}, color),
        MakePart(SkinBone::RightArm, PrimitiveType::Cube, {0.0f, -0.12f, 0.0f},
                 {0.15f, 0.28f, 0.15f}, color),
        MakePart(SkinBone::LeftLeg, PrimitiveType::Cube, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.22f},
                 color),
        MakePart(SkinBone::RightLeg, PrimitiveType::Cube, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.22f},
                 color),
    };
}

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
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (digits.size() == 6) value = (value << 8) | 0xffu;
    return Color::FromHex(value);
}

// More skins than a shop could ever show is no catalogue of ours.
constexpr std::size_t kMaxSkins = 200;
constexpr int kHighestPrice = 1000000;

Color ReadColor(const ContentNode& node) {
    if (node.Present() && node.json().is_string()) {
        if (auto color = ParseHexColor(node.json().get_ref<const std::string&>())) return *color;
    }
    node.Problem("must be a colour like \"#RRGGBB\"");
    return {};
}

SkinDefinition ReadSkin(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    SkinDefinition skin;
    skin.name = node["name"].Text(1, 32);
    skin.price = node["price"].Integer(0, kHighestPrice);
    skin.outfitColor = ReadColor(node["outfitColor"]);
    skin.bodyColor = ReadColor(node["bodyColor"]);
    skin.thumbnail = node["thumbnail"].Text(1, 128);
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
    auto read = ReadContentText<std::vector<SkinDefinition>>(jsonText, kFileName, ReadCatalogue);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    return std::move(read.value);
}

SkinManager::Item MakeSkinItem(const SkinDefinition& skin) {
    SkinManager::Item item;
    item.MainObject = MeshTemplate("Outfit " + skin.name, OutfitParts(skin.outfitColor));
    item.BaseMesh = MeshTemplate("Body " + skin.name, BodyParts(skin.bodyColor));
    item.Thumbnail = std::make_shared<const Sprite>(Sprite{
        skin.thumbnail, kThumbnailPixels, kThumbnailPixels, skin.outfitColor, skin.bodyColor});
    item.Price = skin.price;
    return item;
}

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

SkinSkeleton BuildSkinSkeleton(Transform* parent) {
    SkinSkeleton skeleton;
    skeleton.armature = GameObject::Create("Armature", parent)->transform();
    for (const BoneLayout& layout : kBones) {
        Transform* boneParent = layout.parent < 0
                                    ? skeleton.armature.Get()
                                    : skeleton.bones[static_cast<std::size_t>(layout.parent)].Get();
        Transform* bone = GameObject::Create(layout.name, boneParent)->transform();
        bone->SetLocalPosition(layout.localPosition);
        skeleton.bones.emplace_back(bone);
    }
    skeleton.rootBone = skeleton.bones.front();
    return skeleton;
}
