/*
 * Handles the code at the police stage: single key presses are compared as they come, and the
 * finished entry is judged as a whole. A matching key only frightens the suspect for a moment; the
 * outcome depends on the string given to PolisBitti.
 */
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"

#include <string>

namespace krimble {
namespace {

void Face(const char* key) {
    if (RagdollManager::instance) RagdollManager::instance->SetTexture(key);
}

}  // namespace

// A key pressed after the whole code has been compared has no character to meet; it is ignored
// and the index stays put.
void GameManager::TusaBasti(int i) {
    if (tusIndex < 0 || tusIndex >= static_cast<int>(sifre.size())) return;
    // With sifre "407" and tusIndex 1, key 0 matches and starts the scare. A wrong key also
    // advances the index, so each press is compared with the next character.
    if (std::to_string(i) == sifre.substr(static_cast<std::size_t>(tusIndex), 1)) StartSequence(Korkut());
    tusIndex += 1;
}

Sequence GameManager::Korkut() {
    co_await Wait(0.5f);
    Face("korkut");
    co_await Wait(0.3f);
    Face("normal");
}

void GameManager::PolisBitti(const std::string& entered) {
    GameObject* alarm = alarmMesh ? alarmMesh->gameObject : nullptr;
    if (entered == sifre) {
        if (sifreDogru) sifreDogru->SetActive(true);
        if (alarm) SceneTweens::Play(alarm, "yesil");
        if (confetti) confetti->Play();
        if (PanelComplete) PanelComplete->SetActive(true);
        Face("agla");
    } else {
        if (sifreYanlis) sifreYanlis->SetActive(true);
        if (alarm) SceneTweens::Play(alarm, "kirmizi");
        if (PanelGameOver) PanelGameOver->SetActive(true);
    }
    // The game panel closes on either outcome, after the result has been shown.
    if (gamePanel) gamePanel->SetActive(false);
}

}  // namespace krimble
