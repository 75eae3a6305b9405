#pragma once
// The catalogue's records: one per kind of case, and the entries of the order of play.
// Texts are UTF-8; codes and hints are ASCII in practice, so a character of `password` is one
// byte (the hint texts take one character per digit).

#include "progress/case_kinds.h"

#include <string>
#include <vector>

namespace krimble {

class GameObject;
class Reflect;
class Sprite;

/// A device whose code was forgotten.
struct ProblemELECTRONIC {
    std::string problemText;
    /// Picture of the solved device; nothing reads it.
    Sprite* resultSprite = nullptr;
    /// At least three characters, one per digit hint.
    std::string password;
    ELECTRONIC_CATEGORY category = ELECTRONIC_CATEGORY::PHONE;
    /// For a phone, which unlocked-screen picture to show (0 to 2).
    int index = 0;
    /// For a cabinet, the template of the object revealed inside.
    GameObject* inCabinetObject = nullptr;
    bool isGirl = false;
    bool krimbledIsGirl = false;

    void Describe(Reflect& r);
};

/// A question with one picture per answer button.
struct ProblemSELECT {
    std::string problemText;
    /// Index into spriteArray of the right answer.
    int answerIndex = 0;
    std::vector<Sprite*> spriteArray;
    /// Entries 0 to 2 are the hints.
    std::vector<std::string> ipuclari;
    bool isGirl = false;
    bool krimbledIsGirl = false;

    void Describe(Reflect& r);
};

/// A locked case (a safe).
struct ProblemCASE {
    std::string problemText;
    /// At least three characters.
    std::string password;
    /// Template of the object revealed inside the opened case.
    GameObject* inCaseObject = nullptr;
    bool isGirl = false;
    bool krimbledIsGirl = false;

    void Describe(Reflect& r);
};

/// One entry of the order of play. `kategori` numbers the lists its own way, unlike MOD:
/// 0 listCaseProblems, 1 listElectronicProblems, 2 listSelectProblems.
struct DAVA {
    int kategori = 0;
    int index = 0;

    void Describe(Reflect& r);
};

}  // namespace krimble
