#include "progress/game_const.h"

#include "platform/core/log.h"
#include "platform/core/manager_slot.h"

#include <vector>

namespace krimble {
namespace {

// The slot is a class-wide field anyone may write, and a scene may hold no record of a kind:
// reading an empty slot gives a blank record and one error line instead of reading past the list.
template <class Record>
Record ReadSlot(const std::vector<Record>& list, int slot, const char* listName) {
    if (slot >= 0 && slot < static_cast<int>(list.size())) return list[static_cast<std::size_t>(slot)];
    Log::Error("GameConst: no current record in slot {} of {} ({} records)", slot, listName, list.size());
    return {};
}

// Writing grows the list to the slot, so that the record written is the record read back.
template <class Record>
void WriteSlot(std::vector<Record>& list, int slot, const Record& value, const char* listName) {
    if (slot < 0) {
        Log::Error("GameConst: cannot store the current record in slot {} of {}", slot, listName);
        return;
    }
    if (slot >= static_cast<int>(list.size())) list.resize(static_cast<std::size_t>(slot) + 1);
    list[static_cast<std::size_t>(slot)] = value;
}

}  // namespace

void GameConst::Awake() { PublishSlot(instance, *this); }

void GameConst::OnDestroy() {
    ClearSlot(instance, *this);
}

ProblemELECTRONIC GameConst::CurrentElectronicProblem() const {
    return ReadSlot(listElectronicProblems, electronicProblemIndex, "listElectronicProblems");
}

void GameConst::CurrentElectronicProblem(const ProblemELECTRONIC& value) {
    WriteSlot(listElectronicProblems, electronicProblemIndex, value, "listElectronicProblems");
}

ProblemSELECT GameConst::CurrentSelectProblem() const {
    return ReadSlot(listSelectProblems, selectProblemIndex, "listSelectProblems");
}

void GameConst::CurrentSelectProblem(const ProblemSELECT& value) {
    WriteSlot(listSelectProblems, selectProblemIndex, value, "listSelectProblems");
}

ProblemCASE GameConst::CurrentCaseProblem() const {
    return ReadSlot(listCaseProblems, caseProblemIndex, "listCaseProblems");
}

void GameConst::CurrentCaseProblem(const ProblemCASE& value) {
    WriteSlot(listCaseProblems, caseProblemIndex, value, "listCaseProblems");
}

}  // namespace krimble
