#include "shop/SkinCatalogue.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/Json.h"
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

void Problem(std::vector<std::string>& problems, std::size_t index, const std::string& what) {
    problems.push_back("skin " + std::to_string(index) + ": " + what);
}

std::optional<std::string> ReadText(const Json& entry, const char* member, std::size_t index,
                                    std::vector<std::string>& problems) {
    const auto found = entry.find(member);
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty()) {
        Problem(problems, index,
                std::string("\"") + member + "\" must be a text that is not empty");
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<Color> ReadColor(const Json& entry, const char* member, std::size_t index,
                               std::vector<std::string>& problems) {
    const auto found = entry.find(member);
    if (found != entry.end() && found->is_string()) {
        if (auto color = ParseHexColor(found->get<std::string>())) return color;
    }
    Problem(problems, index, std::string("\"") + member + "\" must be a colour like \"#RRGGBB\"");
    return std::nullopt;
}

std::optional<int> ReadPrice(const Json& entry, std::size_t index,
                             std::vector<std::string>& problems) {
    const auto found = entry.find("price");
    if (found != entry.end() && found->is_number_integer()) {
        const std::int64_t price = found->get<std::int64_t>();
        if (price >= 0 && price <= INT32_MAX) return static_cast<int>(price);
    }
    Problem(problems, index, "\"price\" must be a whole number of coins, 0 or more");
    return std::nullopt;
}

std::optional<SkinDefinition> ReadSkin(const Json& entry, std::size_t index,
                                       std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        Problem(problems, index, "must be an object");
        return std::nullopt;
    }
    const auto name = ReadText(entry, "name", index, problems);
    const auto price = ReadPrice(entry, index, problems);
    const auto outfit = ReadColor(entry, "outfitColor", index, problems);
    const auto body = ReadColor(entry, "bodyColor", index, problems);
    const auto thumbnail = ReadText(entry, "thumbnail", index, problems);
    if (!name || !price || !outfit || !body || !thumbnail) return std::nullopt;
    return SkinDefinition{*name, *price, *outfit, *body, *thumbnail};
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::filesystem::path SkinCatalogueFile() {
    return ContentPath(kFileName);
}

std::optional<std::vector<SkinDefinition>> ParseSkinDefinitions(
    std::string_view jsonText, std::vector<std::string>& problems) {
    const std::optional<Json> json = ParseJson(jsonText);
    if (!json) {
        problems.push_back("the text is not valid JSON");
        return std::nullopt;
    }
    if (!json->is_array()) {
        problems.push_back("the catalogue must be an array of skins");
        return std::nullopt;
    }
    std::vector<SkinDefinition> skins;
    bool allRead = true;
    for (std::size_t index = 0; index < json->size(); ++index) {
        if (auto skin = ReadSkin((*json)[index], index, problems)) {
            skins.push_back(std::move(*skin));
        } else {
            allRead = false;
        }
    }
    if (!allRead) return std::nullopt;
    return skins;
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
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error("skins: cannot read " + file.string() + "; the catalogue is empty");
        return items;
    }
    std::vector<std::string> problems;
    const auto skins = ParseSkinDefinitions(*text, problems);
    for (const std::string& problem : problems) {
        Log::Error("skins: " + file.string() + ": " + problem);
    }
    if (!skins) {
        Log::Error("skins: " + file.string() + " was refused; the catalogue is empty");
        return items;
    }
    for (const SkinDefinition& skin : *skins) items.push_back(MakeSkinItem(skin));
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
