/*
 * Sets portrait orientation again on each update, and offers two separate calls: one shows the
 * banner at the bottom, the other loads scene 1.
 */
#include "core/SplashScreen.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "services/AdManager.h"

namespace {
constexpr int kHubScene = 1;
}  // namespace

void SplashScreen::Update() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

void SplashScreen::Continue() {
    SceneManager::LoadScene(kHubScene);
}

void SplashScreen::showbanner() {
    QelManager::AdManager::ShowBannerAds(QelManager::AdManager::bannerPos::Bottom);
}
