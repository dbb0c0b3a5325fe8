/*
 * Creates the scene's SkinManager and fills its list, which has to happen before
 * RunnerLevelManager::SetUp looks for that manager to call Init.
 */
#include "presentation/RunnerSceneParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "shop/SkinCatalogue.h"
#include "shop/SkinManager.h"

void BuildRunnerSkinCatalogue(const std::string& game) {
    auto* catalogue = GameObject::Create("SkinManager")->AddComponent<SkinManager>();
    catalogue->Skins = LoadSkinCatalogue(SkinCatalogueFile());
    if (!catalogue->Skins.empty()) return;
    Log::Info(game + ": no skins could be read; the characters wear the plain skin");
    // Reached only with an empty list, so the catalogue ends with one skin.
    catalogue->Skins.push_back(MakeSkinItem(
        SkinDefinition{"Plain", 0, Color(0.8f, 0.1f, 0.1f), Color(0.95f, 0.78f, 0.6f), "plain"}));
}
