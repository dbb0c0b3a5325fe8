#pragma once

class GameObject;

// The scene's background music: the synthesized loop, muted while the sound switch is off, from
// its very first sound when the scene's record is made before the music starts.
GameObject* BuildMusicObject();
