#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "shop/SkinManager.h"

class Transform;

// The bones every skin's meshes are made for, by their index in a skinned mesh's bone list. A
// character that wears skins binds its skeleton in this order.
enum class SkinBone : int { Hips = 0, Spine, Head, LeftArm, RightArm, LeftLeg, RightLeg };
inline constexpr int kSkinBoneCount = 7;

// One entry of content/skins.json: an array of
//   {"name": "...", "price": 150, "outfitColor": "#RRGGBB", "bodyColor": "#RRGGBBAA",
//    "thumbnail": "skins/...", "trousersColor": "#RRGGBB", "headwear": "peci",
//    "headwearColor": "#RRGGBB"}
// in skin-index order. Colours are hex with an optional alpha; the thumbnail names a sprite.
// The outfit is a shirt in outfitColor over trousers in trousersColor (the shirt's colour when
// absent), with the headwear on top: one of "none" (when absent), "peci", "caping", "ikat",
// "topi", "baret", "blangkon" and "kerudung", in headwearColor (black when absent).
struct SkinDefinition {
    std::string name;
    int price = 0;
    Color outfitColor;
    Color bodyColor;
    std::string thumbnail;
    Color trousersColor = Color::clear();
    Headwear headwear = Headwear::None;
    Color headwearColor = Color::black();
};

// A character skeleton as the skins expect it: the root of the armature and its bones in
// SkinBone order.
struct SkinSkeleton {
    Ref<Transform> armature;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
};

// content/skins.json: under TAVORO_CONTENT_DIR or TAVORO_SOURCE_DIR/content when set, else the
// first content folder found from the working folder upward.
std::filesystem::path SkinCatalogueFile();

// The skins of a catalogue text. Skins are known by their position, so a single bad entry
// refuses the whole text (nullopt) rather than move the skins after it, which would hand a
// player's purchases to other skins. Every problem found is appended to problems.
std::optional<std::vector<SkinDefinition>> ParseSkinDefinitions(std::string_view jsonText,
                                                                std::vector<std::string>& problems);

// The catalogue item of a skin: an outfit and a body of primitive parts riding on the SkinBone
// skeleton, in the skin's colours.
SkinManager::Item MakeSkinItem(const SkinDefinition& skin);

// The items of the catalogue file, for a scene's SkinManager. A missing or unreadable file gives
// no skins and one error line per problem.
std::vector<SkinManager::Item> LoadSkinCatalogue(const std::filesystem::path& file);

// Builds an armature "Armature" under parent, a standing figure about 1.9 units tall.
SkinSkeleton BuildSkinSkeleton(Transform* parent);
