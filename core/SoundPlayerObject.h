#pragma once

class GameObject;

// The sound player's object: the player with its ten clips and the pool container at child 0.
// Every scene may carry one; only the first of the run stays.
GameObject* BuildSoundPlayerObject();
