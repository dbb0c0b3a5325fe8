#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "presentation/ItemCollectUI.h"
#include "presentation/RunnerLevelManager.h"

class RectTransform;
class Transform;
struct Sprite;

namespace Tavoro::Bakiak {

class GameManager;
class Player;

// The Bakiak level controller, one per scene. It chooses and builds each level, replaces its
// placeholders by waiting people, spectators and trees, clones the player's line, keeps the
// labels, shows the panels, runs the collect effects and the end sequences, and eases game time
// down for the tutorial and pause and back up afterwards.
class LevelManager : public RunnerLevelManager {
public:
    Template Player;
    Template ScoreCollectPref;
    Template CollectableBodyPref;
    Template TreeMeshPref;
    std::vector<std::shared_ptr<const Sprite>> SadEmojis;
    std::vector<std::shared_ptr<const Sprite>> HappyEmojis;
    Ref<RectTransform> EmojiNotif;
    int CollectedScore = 0;
    bool EmojiActive = false;
    Ref<GameManager> GManager;
    Ref<Bakiak::Player> MainPlayer;
    Ref<Transform> EmojiTargetHead;
    Coroutine EmojiShow;

    void Awake() override;
    void Update() override;

    // Builds a level; NewLevel false replays the repeatable level built last.
    void Generate(bool NewLevel) override;
    // Dresses every waiting person in the player's skin, a moment after the build.
    Routine UpdateStrangers();

    void CollectScore(int Score, const Vector3& Position);
    // A text that rises one unit from a place in the world and fades out in a second, in the
    // colour given or the floating score's own.
    void FloatText(const std::string& text, std::optional<Color> color, const Vector3& Position);
    void ShowEmoji(bool isHappy, Transform* TargetHead);

protected:
    Record GameRecord() const override;
    std::string_view GameName() const override { return "Bakiak"; }
    std::string_view GameId() const override { return "bakiak"; }
    Routine iSetWin() override;
    Routine iSetGameOver() override;

private:
    // The level's coins as the end panels show them.
    std::string CoinsText() const;
    void ReportBest() const;
    void ReplacePlaceholders();
    void FollowEmojiHead();
    Routine ShowEmoji();
};

}  // namespace Tavoro::Bakiak
