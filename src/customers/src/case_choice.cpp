// Choosing the case of this scene load: the fee, the record of the rotation's next entry, the
// hints, the problem text and the customer model; then the suspect.

#include "customers/customer_manager.h"

#include "caseflow/krimble_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "progress/game_const.h"

#include <string>

namespace krimble {
namespace {

constexpr int kModelsPerGroup = 10;

// The hint of a digit carries one character of the code; a shorter code than the catalogue
// promises leaves the hint without its digit instead of reading past the text.
std::string DigitHint(const char* lead, const std::string& password, std::size_t i) {
    return i < password.size() ? lead + password.substr(i, 1) : std::string(lead);
}

void WriteDigitHints(const std::string& password) {
    GameConst::currentIpuclari[0] = DigitHint("First digit: ", password, 0);
    GameConst::currentIpuclari[1] = DigitHint("Second digit: ", password, 1);
    GameConst::currentIpuclari[2] = DigitHint("Third digit: ", password, 2);
}

template <class Record>
void CopyCaseTexts(const Record& r) {
    GameConst::currentProblem = r.problemText;
    GameConst::currentMusteriKadin = r.isGirl;
    GameConst::currentGidiklananKadin = r.krimbledIsGirl;
}

template <class Record>
bool InList(const std::vector<Record>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    Log::Error("CustomerManager: the case list names record {} of a list of {}", index, list.size());
    return false;
}

}  // namespace

void CustomerManager::SetCostumer() {
    GameConst* gc = GameConst::instance;
    GameConst::currentMusteriFiyat = GameConst::ozelGorevAktif != 0 ? 500 : 300;

    const int listLength = gc ? static_cast<int>(gc->davaListesi.size()) : 0;
    // A negative index can only come from a damaged store; it starts the list again like one
    // that ran past the end. Without a catalogue the stored position is left alone.
    if (gc && (GameConst::davaIndex >= listLength || GameConst::davaIndex < 0)) GameConst::davaIndex = 0;

    if (GameConst::ozelGorevAktif != 1) {
        if (gc && listLength > 0) {
            const DAVA entry = gc->davaListesi[static_cast<std::size_t>(static_cast<int>(GameConst::davaIndex))];
            switch (entry.kategori) {
                case 0:
                    if (InList(gc->listCaseProblems, entry.index)) {
                        GameConst::mod = MOD::CASE;
                        gc->CurrentCaseProblem(gc->listCaseProblems[static_cast<std::size_t>(entry.index)]);
                        const ProblemCASE r = gc->CurrentCaseProblem();
                        WriteDigitHints(r.password);
                        CopyCaseTexts(r);
                    }
                    break;
                case 1:
                    if (InList(gc->listElectronicProblems, entry.index)) {
                        GameConst::mod = MOD::ELECTRONIC;
                        gc->CurrentElectronicProblem(gc->listElectronicProblems[static_cast<std::size_t>(entry.index)]);
                        const ProblemELECTRONIC r = gc->CurrentElectronicProblem();
                        WriteDigitHints(r.password);
                        CopyCaseTexts(r);
                    }
                    break;
                case 2:
                    if (InList(gc->listSelectProblems, entry.index)) {
                        GameConst::mod = MOD::SELECT;
                        gc->CurrentSelectProblem(gc->listSelectProblems[static_cast<std::size_t>(entry.index)]);
                        const ProblemSELECT r = gc->CurrentSelectProblem();
                        for (std::size_t i = 0; i < 3; ++i)
                            GameConst::currentIpuclari[i] = "TIP: " + (i < r.ipuclari.size() ? r.ipuclari[i] : std::string());
                        CopyCaseTexts(r);
                    }
                    break;
                default:
                    break;  // an unknown list keeps the previous case
            }
        } else {
            Log::Error("CustomerManager: no case list to choose from");
        }

        if (customerObject) {
            Transform* root = customerObject->transform();
            for (int group = 0; group < 2 && group < root->childCount(); ++group) {
                Transform* models = root->GetChild(group);
                for (int i = 0; i < kModelsPerGroup && i < models->childCount(); ++i)
                    models->GetChild(i)->gameObject->SetActive(false);
            }
            const int group = GameConst::currentMusteriKadin ? 1 : 0;
            const int pick = Random::Range(0, kModelsPerGroup);
            if (group < root->childCount() && pick < root->GetChild(group)->childCount())
                root->GetChild(group)->GetChild(pick)->gameObject->SetActive(true);
        }
    }

    if (KrimbleManager::instance) KrimbleManager::instance->GetPlayer();
}

void CustomerManager::GetOzelMusteri() { SetCostumer(); }

}  // namespace krimble
