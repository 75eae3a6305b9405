#pragma once
// The case controller's eight full-screen panels.

namespace krimble {

class GameObject;
class Reflect;

struct PANELS {
    /// Main menu of a returning player.
    GameObject* main = nullptr;
    /// Interrogation controls: meters, tools, hint counter. Child 0 is hidden in a special mission.
    GameObject* game = nullptr;
    GameObject* fail = nullptr;
    /// Case won, with the payout choices.
    GameObject* win = nullptr;
    /// Code-entry overlay; its child 0 holds one slot per hint, in stage order (at least three).
    GameObject* password = nullptr;
    /// Prize-item offer; its child 0 is the offer's card.
    GameObject* prizeItem = nullptr;
    /// First-case panel with the problem text.
    GameObject* firstpanel = nullptr;
    /// Special-mission offer.
    GameObject* ozelGorevPanel = nullptr;

    void Describe(Reflect& r);
};

}  // namespace krimble
