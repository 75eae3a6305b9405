// Scripted faces, head jerks, the choice of rig and the break-free.

#include "interaction_fixture.h"

#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/tween/scene_tween.h"
#include "suspect/game_manager.h"

#include <algorithm>

namespace krimble::test {
namespace {

using Faces = InteractionTest;
using Zone = Controller::CONTROL_MOD;

// Each case starts from the running face, which none of the listed keys selects, so a key that
// does nothing cannot pass on the picture left by the case before it.
TEST_F(Faces, EachKeyPutsItsFaceAndOnlyExactKeysCount) {
    Load();
    km->isGameStarted = false;  // the body step would put its own face
    struct Case {
        const char* key;
        // A pointer to member, because the picture itself belongs to the loaded body;
        // `body->*c.face` looks it up when the case is checked.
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
        // Three steps are 0.06 s, early enough to catch a jerk under way: the head must then be
        // more than one degree from level for the jerking keys and within it for the others.
        Step(3);
        EXPECT_EQ(DegreesApart(body->mHeadJ->targetRotation, kIdentity) > 1.f, c.jerks) << c.key;
        // Lets a running jerk chain finish, as it would otherwise still be writing the head's
        // target after the next case has levelled it.
        Advance(1);
    }
    // Wrong case, an empty key and a plausible name without a key of its own must all leave the
    // picture as it is.
    for (const char* other : {"Normal", "YUKARI", "", "run"}) {
        body->PutFace(body->spriteIsRun);
        body->SetTexture(other);
        EXPECT_EQ(Face(body), body->spriteIsRun) << "'" << other << "'";
    }
}

// Every model's face is the face slot of its one skinned mesh, bound to the head: it turns with
// the head, wherever the head turns, for each of the twenty people and for the sheep.
TEST_F(Faces, TheFaceIsPartOfTheHeadAndTurnsWithIt) {
    Load();
    km->isGameStarted = false;  // the head joint is the test's
    std::vector<GameObject*> models;
    for (const char* group : {"/Interrogation/Suspects/Male", "/Interrogation/Suspects/Female"})
        for (Transform* model : At(group)->transform()->children()) models.push_back(model->gameObject);
    ASSERT_EQ(models.size(), 20u);
    Transform* head = At("/Interrogation/Suspects/Head")->transform();
    // The face slot's centre and facing, as its vertices are posed now (in the world).
    struct Pose {
        Vector3 centre{0}, front{0};
    };
    // Skins the slot's vertices on the CPU with the renderer's current palette, so the pose
    // follows the joints as they stand at the call. It walks the indices, so a vertex shared by
    // several triangles counts once for each use, in the centre and the facing alike.
    const auto faceOf = [](SkinnedMeshRenderer* skin, int slot) {
        const ModelMesh* mesh = skin->modelMesh();
        Assets::LoadGeometry(*mesh->model);
        const ModelSubmesh& sub = mesh->submeshes[static_cast<std::size_t>(slot)];
        const Matrix4 world = skin->transform()->localToWorldMatrix();
        Pose p;
        for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
            const ModelVertex& v = mesh->vertices[mesh->indices[i]];
            // Starts from zero, not identity, because the four weighted joint matrices are added
            // up into it.
            Matrix4 m(0.f);
            for (int k = 0; k < 4; ++k) m += skin->palette()[v.joints[k]] * v.weights[k];
            p.centre += Vector3(world * m * Vector4(v.position, 1)) / static_cast<float>(sub.indexCount);
            p.front += glm::mat3(world * m) * v.normal;
        }
        p.front = glm::normalize(p.front);
        return p;
    };
    for (GameObject* model : models) {
        auto* skin = model->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr) << model->Path();
        ASSERT_NE(skin->modelMesh(), nullptr) << model->Path();
        EXPECT_EQ(skin->modelMesh()->materials[0]->name, skin->mesh + "#Face") << "the face is material 0";
    }
    GameObject* model = models[13];
    for (GameObject* m : models) m->SetActive(m == model);
    auto* skin = model->GetComponent<SkinnedMeshRenderer>();
    Step();
    // At rest the face looks ahead of the head, from in front of its centre.
    const Pose rest = faceOf(skin, 0);
    // Offset and facing are stored in the head's own frame. Turning them back by the head's later
    // rotation predicts where a face fixed to the head must be, whatever the turn.
    const Vector3 restOffset = glm::inverse(head->rotation()) * (rest.centre - head->position());
    const Vector3 restFront = glm::inverse(head->rotation()) * rest.front;
    EXPECT_LT(restFront.z, -0.9f) << "the face looks along the head's -z";
    EXPECT_LT(restOffset.z, -0.1f) << "on the front of the head";
    for (const Vector3& turn : {Vector3(0, 45, 0), Vector3(-40, 0, 0), Vector3(30, -30, 15)}) {
        body->mHeadJ->targetRotation = Euler(turn);
        Advance(1.5);
        const Pose now = faceOf(skin, 0);
        // A dot product of 0.999 allows about 2.6 degrees between the predicted and the actual
        // facing.
        EXPECT_GT(glm::dot(now.front, head->rotation() * restFront), 0.999f) << turn.x << " " << turn.y << " " << turn.z;
        EXPECT_TRUE(Near(now.centre, head->position() + head->rotation() * restOffset, 1e-3f)) << "on the head's front";
        // Without this check a head that never moved would meet both expectations above.
        EXPECT_GT(DegreesApart(head->rotation(), kIdentity), 10.f) << "the head did turn";
    }
    body->SetMyRagdoll(1);
    // Read after the switch, since `myMesh` has to be the sheep's skin by now, not that of the
    // model used above.
    SkinnedMeshRenderer* sheep = body->myMesh;
    ASSERT_NE(sheep, nullptr);
    ASSERT_NE(sheep->modelMesh(), nullptr);
    EXPECT_EQ(sheep->modelMesh()->materials[3]->name, sheep->mesh + "#Face") << "the sheep's face is material 3";
    Step();
    const Vector3 sheepFront = faceOf(sheep, 3).front;
    Transform* sheepHead = At("/Interrogation/Sheep/Head")->transform();
    EXPECT_LT((glm::inverse(sheepHead->rotation()) * sheepFront).z, -0.9f) << "on the sheep's head, looking ahead";
}

// The three waits are 15, 15 and 16 steps, so the shake is sampled at 0.3 s and 0.6 s and must be
// over by 0.92 s. The first swing is cut to the neck's limit, while the -15 of the second is
// expected in full.
TEST_F(Faces, HeadJerksEndLevelAfterTheirChains) {
    Load();
    km->isGameStarted = false;
    // The jerks' angles (45, then -15 about y; 35 forward) stop where the neck's joint reaches.
    const JointLimits neck = body->mHeadJ->angularLimits;
    ASSERT_TRUE(neck.enabled);
    ASSERT_LT(neck.high.y, 45.f) << "the scene's neck reaches the whole shake: nothing to bound";
    body->OhNoEffect(1);
    Advance(0.3);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(0, neck.high.y, 0)), 0.f, 0.5f) << "first 45 about y, as far as the neck turns";
    Advance(0.3);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(0, -15, 0)), 0.f, 0.5f);
    Advance(0.32);
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 1e-3f);
    EXPECT_FLOAT_EQ(body->ohnoEffectTemp, 0.f);

    body->OhNoEffect(2);
    Step();
    // Both values are negative, so the larger one is the smaller bow: a limit of -20 would give
    // -20, and a limit of -50 would leave the jerk its full -35.
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(std::max(-35.f, neck.low.x), 0, 0)), 0.f, 0.5f)
            << "snapped forward, as far as the neck bows";
    EXPECT_LT(glm::length(Vector3(body->mHeadJ->targetRotation.x, 0, 0)), 1.f);
    Advance(0.62);
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 1e-3f);

    // The head starts slightly tilted, because from a level start a chain that only returned the
    // head to level would go unnoticed.
    body->mHeadJ->targetRotation = Euler(3, 0, 0);
    body->OhNoEffect(3);
    Advance(0.5);
    EXPECT_NEAR(DegreesApart(body->mHeadJ->targetRotation, Euler(3, 0, 0)), 0.f, 1e-3f) << "no jerk 3";
}

TEST_F(Faces, TheSpecialMissionsRigCarriesItsFaceOnItsFourthMaterial) {
    Load();
    // Any index other than 3 will do here; it makes the switch itself responsible for the 3
    // expected below.
    body->myMaterialIndex = 0;
    body->SetMyRagdoll(1);
    EXPECT_EQ(body->playerMOD, 1);
    EXPECT_EQ(body->myMaterialIndex, 3);
    EXPECT_FALSE(Active("/Interrogation/Suspects"));
    EXPECT_TRUE(Active("/Interrogation/Sheep"));
    EXPECT_EQ(body->mHeadJ, body->mHeadJArray[1]);
    body->SetTexture("agla");
    // `Face` reads the slot `myMaterialIndex` of `myMesh`, so this holds only if the mesh and the
    // index changed to the new rig together.
    EXPECT_EQ(Face(body), body->spriteIsAgliyor);

    body->myMaterialIndex = 2;
    body->SetMyRagdoll(0);
    EXPECT_EQ(body->myMaterialIndex, 2) << "rig 0 keeps the index it has";
    EXPECT_TRUE(Active("/Interrogation/Suspects"));

    Log::ClearCapture();
    // There is no rig 5: the call must keep rig 0 active and log exactly one error, which is why
    // the capture is cleared just before.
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
    // Halfway through the wait the lock piece has already shrunk to nothing, but neither the
    // running face nor the lost case may have come yet.
    Advance(0.5);
    EXPECT_TRUE(Near(lock->localScale(), Vector3(0)));
    EXPECT_NE(Face(body), body->spriteIsRun);
    EXPECT_EQ(GameConst::toplamOyun, 0);
    // Brings the total to 51 steps, or 1.02 s, just past the one-second wait.
    Advance(0.52);
    EXPECT_EQ(Face(body), body->spriteIsRun);
    // Kinematic bodies are no longer driven by forces or joints, which leaves the rig to the
    // animator enabled along with them.
    for (Rigidbody* part : body->allJoints) EXPECT_TRUE(part->isKinematic) << part->gameObject()->Path();
    EXPECT_TRUE(body->animator->enabled());
    EXPECT_EQ(GameConst::toplamOyun, 1) << "the lost case is counted";
    EXPECT_LT(rope->transform()->position().y, 1.f);
}

// With no lock pieces to animate, the wait must still hold by itself: nothing has happened after
// 48 steps (0.96 s), and everything has after 51 (1.02 s). `OnFail` is started directly here, so
// the count is shown to rise without the case controller's own `Fail`.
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
    // The suspect sits at about x = 20, so the head must have travelled some two units, within the
    // roughly two seconds left after the wait.
    EXPECT_GT(At("/Interrogation/Suspects/Head")->transform()->position().x, 22.f);
}

}  // namespace
}  // namespace krimble::test
