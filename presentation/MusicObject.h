#pragma once

class GameObject;

// The scene's background music: the synthesized loop, muted while the sound switch is off.
GameObject* BuildMusicObject();
