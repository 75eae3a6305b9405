// Scripted faces, head jerks, the choice of rig and the break-free.

#include "interaction_fixture.h"

#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/tween/scene_tween.h"
#include "suspect/game_manager.h"

namespace krimble::test {
namespace {

using Faces = InteractionTest;
using Zone = Controller::CONTROL_MOD;

TEST_F(Faces, EachKeyPutsItsFaceAndOnlyExactKeysCount) {
    Load();
    km->isGameStarted = false;  // the body step would put its own face
    struct Case {
        const char* key;
        Texture2D* RagdollManager::*face;
        bool jerks;
    };
    for (const Case& c : {Case{"korkut", &RagdollManager::spriteIsKorktu, true},
                          Case{"normal", &RagdollManager::spriteIsNormal, false},
                          Case{"agla", &RagdollManager::spriteIsAgliyor, true},
                          Case{"end", &RagdollManager::spriteIsAgliyor, true},
                          Case{"yukari", &RagdollManager::spriteYukariBakan, false}}) {
        body->PutFace(body->spriteIsRun);
        body->mHeadJ->targetRotation = kIdentity;
        body->SetTexture(c.key);
        EXPECT_EQ(Face(body), body->*c.face) << c.key;
        Step(3);
        EXPECT_EQ(DegreesApart(body->mHeadJ->targetRotation, kIdentity) > 1.f, c.jerks) << c.key;
        Advance(1);
    }
    for (const char* other : {"Normal", "YUKARI", "", "run"}) {
        body->PutFace(body->spriteIsRun);
        body->SetTexture(other);
        EXPECT_EQ(Face(body), body->spriteIsRun) << "'" << other << "'";
    }
}

// Every model's face is a cap on the front of its head, not a card of its own: it turns with the
// head, wherever the head turns, for each of the twenty people and for the sheep.
TEST_F(Faces, TheFaceIsPartOfTheHeadAndTurnsWithIt) {
    Load();
    km->isGameStarted = false;  // the head joint is the test's
    std::vector<GameObject*> models;
    for (const char* group : {"/Interrogation/Suspects/Male", "/Interrogation/Suspects/Female"})
        for (Transform* model : At(group)->transform()->children()) models.push_back(model->gameObject);
    ASSERT_EQ(models.size(), 20u);
    Transform* head = At("/Interrogation/Suspects/Head")->transform();
    const auto faceOf = [](GameObject* model) {
        return model->GetComponentInChildren<SkinnedMeshRenderer>(true);
    };
    for (GameObject* model : models) {
        const SkinnedMeshRenderer* face = faceOf(model);
        ASSERT_NE(face, nullptr) << model->Path();
        EXPECT_EQ(face->mesh, "facecap") << model->Path();
    }
    GameObject* model = models[13];
    for (GameObject* m : models) m->SetActive(m == model);
    for (const Vector3& turn : {Vector3(0, 45, 0), Vector3(-40, 0, 0), Vector3(30, -30, 15)}) {
        body->mHeadJ->targetRotation = Euler(turn);
        Advance(1.5);
        Step();  // the pieces follow their bones after each frame's updates
        const Transform* face = faceOf(model)->transform();
        // The face's front (its -z) leaves the head's centre straight ahead of the head.
        const Vector3 front = face->rotation() * Vector3(0, 0, -1);
        const Vector3 headFront = head->rotation() * Vector3(0, 0, -1);
        EXPECT_GT(glm::dot(front, headFront), 0.98f) << turn.x << " " << turn.y << " " << turn.z;
        EXPECT_TRUE(Near(face->position(), head->position(), 1e-3f)) << "on the skull's centre";
        EXPECT_GT(DegreesApart(head->rotation(), kIdentity), 10.f) << "the head did turn";
    }
    body->SetMyRagdoll(1);
    const SkinnedMeshRenderer* sheepFace = body->myMesh;
    EXPECT_EQ(sheepFace->mesh, "facecap");
    EXPECT_EQ(sheepFace->transform()->parent()->gameObject->name, "Head") << "on the sheep's head body";
}

TEST_F(Faces, HeadJerksEndLevelAfterTheirChains) {
    Load();
    km->isGameStarted = false;
    body->OhNoEffect(1);
    Advance(0.3);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(0, 45, 0)), 0.f, 0.5f) << "first 45 about y";
    Advance(0.3);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(0, -15, 0)), 0.f, 0.5f);
    Advance(0.32);
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 1e-3f);
    EXPECT_FLOAT_EQ(body->ohnoEffectTemp, 0.f);

    body->OhNoEffect(2);
    Step();
    EXPECT_GT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 20.f) << "snapped forward";
    EXPECT_LT(glm::length(Vector3(body->mHeadJ->targetRotation.x, 0, 0)), 1.f);
    Advance(0.62);
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 1e-3f);

    body->mHeadJ->targetRotation = Euler(3, 0, 0);
    body->OhNoEffect(3);
    Advance(0.5);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(3, 0, 0)), 0.f, 1e-3f) << "no jerk 3";
}

TEST_F(Faces, TheSpecialMissionsRigCarriesItsFaceOnItsFourthMaterial) {
    Load();
    body->myMaterialIndex = 0;
    body->SetMyRagdoll(1);
    EXPECT_EQ(body->playerMOD, 1);
    EXPECT_EQ(body->myMaterialIndex, 3);
    EXPECT_FALSE(Active("/Interrogation/Suspects"));
    EXPECT_TRUE(Active("/Interrogation/Sheep"));
    EXPECT_EQ(body->mHeadJ, body->mHeadJArray[1]);
    body->SetTexture("agla");
    EXPECT_EQ(Face(body), body->spriteIsAgliyor);

    body->myMaterialIndex = 2;
    body->SetMyRagdoll(0);
    EXPECT_EQ(body->myMaterialIndex, 2) << "rig 0 keeps the index it has";
    EXPECT_TRUE(Active("/Interrogation/Suspects"));

    Log::ClearCapture();
    body->SetMyRagdoll(5);
    EXPECT_EQ(body->playerMOD, 0);
    EXPECT_TRUE(Active("/Interrogation/Suspects"));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::ERROR);
}

TEST_F(Faces, BreakingFreeFreezesTheBodyThenLosesTheCase) {
    Load();
    // While the case is marked started the body step puts its own face in every step; with it
    // held (as during a confession) the running face stays.
    km->touchOff = true;
    Transform* lock = GameManager::instance->kilitlerAnim[0]->transform();
    km->StartSequence(km->Fail());  // as the meter starts it when the restraints give way
    Rigidbody* rope = At("/Ropes/Chest")->GetComponent<Rigidbody>();
    EXPECT_FALSE(rope->isKinematic) << "the ropes drop";
    Advance(0.5);
    EXPECT_TRUE(Near(lock->localScale(), Vector3(0)));
    EXPECT_NE(Face(body), body->spriteIsRun);
    EXPECT_EQ(GameConst::toplamOyun, 0);
    Advance(0.52);
    EXPECT_EQ(Face(body), body->spriteIsRun);
    for (Rigidbody* part : body->allJoints) EXPECT_TRUE(part->isKinematic) << part->gameObject()->Path();
    EXPECT_TRUE(body->animator->enabled());
    EXPECT_EQ(GameConst::toplamOyun, 1) << "the lost case is counted";
    EXPECT_LT(rope->transform()->position().y, 1.f);
}

TEST_F(Faces, WithoutLockPiecesTheBreakFreeStillWaitsItsSecond) {
    Load();
    GameManager::instance->kilitlerAnim.clear();
    body->StartSequence(body->OnFail());
    Advance(0.96);
    EXPECT_FALSE(body->animator->enabled());
    EXPECT_EQ(GameConst::toplamOyun, 0);
    Advance(0.06);
    EXPECT_TRUE(body->animator->enabled());
    EXPECT_EQ(GameConst::toplamOyun, 1);
}

TEST_F(Faces, TheEscapeAnimationCarriesTheFrozenRigAway) {
    Load();
    body->StartSequence(body->OnFail());
    Advance(3);
    EXPECT_GT(At("/Interrogation/Suspects/Head")->transform()->position().x, 22.f);
}

}  // namespace
}  // namespace krimble::test
