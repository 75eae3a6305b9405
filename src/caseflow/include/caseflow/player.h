#pragma once
// One suspect model of the case controller's `players`.

namespace krimble {

class GameObject;
class Reflect;

struct PLAYER {
    /// The model; it carries a SkinnedMeshRenderer.
    GameObject* mainObject = nullptr;
    /// Which material of that renderer carries the face texture.
    int faceMatIndex = 0;
    /// The model's sex; nothing reads it.
    int cinsiyet = 0;

    void Describe(Reflect& r);
};

}  // namespace krimble
