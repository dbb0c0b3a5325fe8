#include "presentation/RunnerSceneParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shop/SkinCatalogue.h"
#include "shop/SkinManager.h"

void BuildRunnerSkinCatalogue(const std::string& game) {
    auto* catalogue = GameObject::Create("SkinManager")->AddComponent<SkinManager>();
    catalogue->Skins = LoadSkinCatalogue(SkinCatalogueFile());
    if (!catalogue->Skins.empty()) return;
    Log::Info(game + ": no skins could be read; the characters wear the plain skin");
    catalogue->Skins.push_back(MakeSkinItem(
        SkinDefinition{"Plain", 0, Color(0.8f, 0.1f, 0.1f), Color(0.95f, 0.78f, 0.6f), "plain"}));
}

Template MakeCoinPicture() {
    return Template("CoinCollect", [] {
        GameObject* coin = GameObject::Create("CoinCollect");
        RectTransform* rect = RectTransform::Require(*coin);
        rect->SetSizeDelta({28, 28});
        auto* image = coin->AddComponent<Image>();
        image->SetColor(Color(1.0f, 0.8f, 0.1f));
        image->SetRaycastTarget(false);
        return coin;
    });
}

ParticleSystem* AddFinishConfetti(Transform* parent, const Vector3& localPosition) {
    GameObject* confetti = GameObject::Create("FinishConfetti", parent);
    confetti->transform()->SetLocalPosition(localPosition);
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 1.0f;
    particles->burstCount = 120;
    particles->rateOverTime = 0.0f;
    particles->startLifetime = 2.5f;
    particles->startSpeed = 8.0f;
    particles->startSize = 0.15f;
    particles->coneAngle = 35.0f;
    particles->gravityModifier = 0.6f;
    return particles;
}
