#pragma once
// The progress the game remembers between launches, the case catalogue of the scene, and the
// case in play.

#include "platform/core/component.h"
#include "progress/case_kinds.h"
#include "progress/case_records.h"
#include "progress/stored_int.h"

#include <array>
#include <string>
#include <vector>

namespace krimble {

/// One per scene; published in `instance` when created. The persisted properties and the
/// current-case fields are class-wide and reachable without an instance.
class GameConst : public Component {
    KRIMBLE_COMPONENT(GameConst)
public:
    // Scene catalogue, rebuilt at every scene load.
    std::vector<ProblemELECTRONIC> listElectronicProblems;
    std::vector<ProblemSELECT> listSelectProblems;
    std::vector<ProblemCASE> listCaseProblems;
    /// The order of play; entry davaIndex is the case of this load.
    std::vector<DAVA> davaListesi;

    // The case in play: lives for the process, reset by a new launch.
    static inline GameConst* instance = nullptr;
    static inline MOD mod = MOD::ELECTRONIC;
    /// The slot of each list that holds the current record; never changed, so always 0.
    static inline int electronicProblemIndex = 0;
    static inline int selectProblemIndex = 0;
    static inline int caseProblemIndex = 0;
    /// The hint texts in stage order.
    static inline std::array<std::string, 3> currentIpuclari{"NULL", "NULL", "NULL"};
    static inline std::string currentProblem = "NULL";
    /// The suspect is a woman.
    static inline bool currentGidiklananKadin = false;
    /// The customer is a woman.
    static inline bool currentMusteriKadin = false;
    /// The fee in coins: 300, or 500 for a special mission.
    static inline int currentMusteriFiyat = 0;

    // Persisted progress: each read and write goes straight to the key-value store (default 0).
    /// 1 while a special mission is pending for the next case.
    static inline StoredInt ozelGorevAktif{"ozelGorevAktif", 0};
    /// Cases won or skipped.
    static inline StoredInt level{"level", 0};
    static inline StoredInt coin{"coin", 0};
    /// The coin count the labels show; trails `coin` during the count-up.
    static inline StoredInt cointemp{"coint", 0};
    /// Cases finished: won, lost at the puzzle, or skipped.
    static inline StoredInt toplamOyun{"toplamOyun", 0};
    /// Entry of KrimbleManager.players last chosen as the suspect.
    static inline StoredInt krimbleCharIndex{"krimbleCharIndex", 0};
    /// The tool last chosen (a SILAH value).
    static inline StoredInt gunIndex{"gunIndex", 0};
    /// Position in davaListesi of the case to play next.
    static inline StoredInt davaIndex{"davaIndex", 0};
    /// 0 until the player has started a first case, then 1.
    static inline StoredInt firstGame{"firstGame", 0};
    /// The fee of a won case not yet collected: stored with the win, cleared by the payout that
    /// credits it (collect or five-fold), and credited once at the next start when the result
    /// screen was left without either.
    static inline StoredInt unpaidFee{"unpaidFee", 0};
    /// Counters of the upgrade shop's three lines.
    static inline StoredInt upgrade1Ad{"up1Ad", 0};
    static inline StoredInt upgrade2Ad{"up2Ad", 0};
    static inline StoredInt upgrade3Ad{"up3Ad", 0};
    /// The player's settings, 0 off and anything else on; a key never written reads as on.
    static inline StoredInt sound{"sound", 1};
    static inline StoredInt music{"music", 1};
    static inline StoredInt vibration{"vibration", 1};

    void Describe(Reflect& r) override;
    /// Reports catalogue records the puzzle and the hints cannot use: a password of fewer than
    /// three characters or with a character no key types, a question with fewer than three hints
    /// or an answerIndex outside spriteArray, a cabinet or case with nothing to reveal, a
    /// davaListesi entry that names no list or lies outside its list. One line per problem.
    void CheckContract(ContractReport& report) const override;

    /// Publishes `instance`.
    void Awake() override;
    /// Clears `instance` when it is this one, so that nothing reads a destroyed catalogue
    /// between a scene's teardown and the next load's Awake.
    void OnDestroy() override;

    /// State of tool `_index`: 2 owned, 1 offered (usable after a rewarded view), 0 locked. The
    /// finger (0) is always owned. Cost: up to two store lookups.
    static int isUnlocked(int _index);
    /// `_deger` 1 marks tool `_index` owned, 0 marks it offered; any other value writes nothing.
    /// Keys are only ever set to 1, never cleared, so owned wins over offered.
    static void SetUnlocked(int _index, int _deger);
    /// Whether the prize-item offer opens with this case: some tool of the tool bar is locked
    /// and the stored level is 1, 3, 5, 8, 10, 13, 15 or 18. Reads TouchManager's tool bar.
    static bool showItemPrize();
    /// The stored coins in decimal, without grouping.
    static std::string coinText();

    /// The current device record: entry electronicProblemIndex of listElectronicProblems.
    ProblemELECTRONIC CurrentElectronicProblem() const;
    /// Replaces that entry by a copy of `value` until the next scene load.
    void CurrentElectronicProblem(const ProblemELECTRONIC& value);
    /// The current question record: entry selectProblemIndex of listSelectProblems.
    ProblemSELECT CurrentSelectProblem() const;
    /// Replaces that entry by a copy of `value` until the next scene load.
    void CurrentSelectProblem(const ProblemSELECT& value);
    /// The current locked-case record: entry caseProblemIndex of listCaseProblems.
    ProblemCASE CurrentCaseProblem() const;
    /// Replaces that entry by a copy of `value` until the next scene load.
    void CurrentCaseProblem(const ProblemCASE& value);

    /// Authoring operation: rebuilds davaListesi with every record of the three lists once
    /// (locked cases, then devices, then questions) and shuffles it (Fisher–Yates from the
    /// front, through Random). Nothing calls it at run time.
    void RandomList();
};

}  // namespace krimble
