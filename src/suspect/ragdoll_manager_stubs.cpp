// Operations not built yet; each moves to its behaviour's file when it is.
#include "suspect/ragdoll_manager.h"

namespace krimble {

void RagdollManager::Awake() {}
void RagdollManager::Start() {}
void RagdollManager::FixedUpdate() {}
void RagdollManager::SetMyRagdoll(int) {}
void RagdollManager::OnTouch(Controller::CONTROL_MOD) {}
void RagdollManager::OnTouchUp() {}
void RagdollManager::OnKrimbleFail() {}
void RagdollManager::SetTexture(const std::string&) {}
void RagdollManager::OhNoEffect(int) {}
Sequence RagdollManager::OnFail() { co_return; }
void RagdollManager::Oldu() {}
void RagdollManager::PutFace(Texture2D*) {}

}  // namespace krimble
