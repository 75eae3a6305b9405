/*
 * Checks the scene catalogue in one pass over each of the four lists and sends what it finds to
 * the ContractReport. Nothing is corrected and a bad record does not stop the pass, so one run
 * covers the whole catalogue. The three record lists are checked for their content, and the order
 * of play for entries that point at no record.
 */
#include "progress/game_const.h"

#include <string>

namespace krimble {
namespace {

// Names a record by list and zero-based position: the fifth question is "listSelectProblems[4]".
std::string Slot(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Gives "1 picture", but "0 pictures" and "4 pictures".
std::string Count(std::size_t n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// The hints give one digit each and the keys type only digits, so a code needs three or more
// characters, every one of them 0-9 (which also keeps one character one byte).
void CheckPassword(const Component& self, ContractReport& report, const std::string& field,
                   const std::string& password) {
    // Returning here keeps a short password to one line even when it also holds a letter; an empty
    // one is reported here too.
    if (password.size() < 3) {
        report.Problem(self, field, "password '" + password + "' is shorter than three characters");
        return;
    }
    // Stops at the first bad character, so "1a2b" gives one line, not two.
    for (char c : password) {
        if (c < '0' || c > '9') {
            report.Problem(self, field, "password '" + password + "' holds a character that is not a digit");
            return;
        }
    }
}

}  // namespace

void GameConst::CheckContract(ContractReport& report) const {
    for (std::size_t i = 0; i < listElectronicProblems.size(); ++i) {
        const ProblemELECTRONIC& p = listElectronicProblems[i];
        const std::string slot = Slot("listElectronicProblems", i);
        CheckPassword(*this, report, slot + ".password", p.password);
        // Other categories may leave the object null, since the judging reveals it for a cabinet
        // alone.
        if (p.category == ELECTRONIC_CATEGORY::CABINET && p.inCabinetObject == nullptr)
            report.Problem(*this, slot + ".inCabinetObject", "a cabinet needs an object to reveal");
    }
    for (std::size_t i = 0; i < listSelectProblems.size(); ++i) {
        const ProblemSELECT& p = listSelectProblems[i];
        const std::string slot = Slot("listSelectProblems", i);
        if (p.ipuclari.size() < 3)
            report.Problem(*this, slot + ".ipuclari", "needs three hints, has " + std::to_string(p.ipuclari.size()));
        // With four pictures 0 to 3 pass and 4 is reported; with an empty spriteArray no
        // answerIndex can pass.
        if (p.answerIndex < 0 || p.answerIndex >= static_cast<int>(p.spriteArray.size()))
            report.Problem(*this, slot + ".answerIndex",
                           "answerIndex " + std::to_string(p.answerIndex) + " is outside spriteArray (" +
                               Count(p.spriteArray.size(), "picture") + ")");
    }
    for (std::size_t i = 0; i < listCaseProblems.size(); ++i) {
        const ProblemCASE& p = listCaseProblems[i];
        const std::string slot = Slot("listCaseProblems", i);
        CheckPassword(*this, report, slot + ".password", p.password);
        if (p.inCaseObject == nullptr) report.Problem(*this, slot + ".inCaseObject", "a case needs an object to reveal");
    }
    for (std::size_t i = 0; i < davaListesi.size(); ++i) {
        const DAVA& d = davaListesi[i];
        const std::string slot = Slot("davaListesi", i);
        // Staying null after the switch marks an unknown kategori, in which case index is not
        // checked because there is no list to measure it against.
        const char* listName = nullptr;
        std::size_t records = 0;
        switch (d.kategori) {
            case 0: listName = "listCaseProblems"; records = listCaseProblems.size(); break;
            case 1: listName = "listElectronicProblems"; records = listElectronicProblems.size(); break;
            case 2: listName = "listSelectProblems"; records = listSelectProblems.size(); break;
            default: break;
        }
        if (listName == nullptr) {
            report.Problem(*this, slot + ".kategori",
                           "kategori " + std::to_string(d.kategori) +
                               " names no list (0 listCaseProblems, 1 listElectronicProblems, 2 listSelectProblems)");
        } else if (d.index < 0 || d.index >= static_cast<int>(records)) {
            report.Problem(*this, slot + ".index",
                           "index " + std::to_string(d.index) + " is outside " + listName + " (" +
                               Count(records, "record") + ")");
        }
    }
}

}  // namespace krimble
