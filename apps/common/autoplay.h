#pragma once
// A bot that plays whole cases through the real game headless, with the input feed only: it
// presses bound controls at their screen points, works the suspect's body zones, types the code
// from the hints and collects the fee. The desktop app and the benchmarks reuse it.

#include "game_host.h"
#include "runner_pointing.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace krimble {

struct AutoplayOptions {
    /// Take the side offers (special mission, prize item, free coins) through the stand-in ad
    /// network, which then shows every rewarded view at once; false turns them down.
    bool takeOffers = false;
    /// Buy the cheapest affordable upgrade of each line before bringing the next customer in.
    bool buyUpgrades = true;
    /// Simulated seconds per engine frame; each frame runs its fixed steps of 0.02 s.
    double frameSeconds = 0.05;
    /// A case still running after this many simulated seconds is skipped by a reload.
    double caseLimitSeconds = 300;
    /// When set, the bot appends to this file what moves the coins, as it sees it (see Ledger).
    std::string ledgerPath;
};

enum class CaseOutcome { WON, LOST, SKIPPED };
const char* OutcomeName(CaseOutcome o);

/// The state after one case, as the progress store holds it.
struct CaseRecord {
    int number = 0;
    CaseOutcome outcome = CaseOutcome::SKIPPED;
    /// "phone", "computer", "bicycle", "cabinet", "question", "case", or "" when the case never
    /// reached its customer.
    std::string kind;
    /// Why a case was skipped (the last step the bot was waiting on); empty otherwise.
    std::string stuckAt;
    double simSeconds = 0;
    int coin = 0, level = 0, furnishing = 0, decor = 0, torture = 0;
};

/// The bot's ledger, one line each, flushed as written, so that a killed run's file ends on its
/// last whole line:
///   start coin=C unpaid=U level=L      the store as the bot found it, before anything ran
///   press ACTION expect=D              before a control that moves the coins by D if it works
///                                      (collect, x5, freecoin, buy)
///   coins D via CAUSE coin=C           the coins moved by D (CAUSE: collect, x5, freecoin, buy,
///                                      start for a fee left unpaid, or unexplained)
/// tests/reliability/kill.sh audits it across kills.
class Autoplay {
public:
    /// `host` must be prepared; the bot launches it on the first case. With a ledger, its start
    /// line is written here, before anything runs.
    Autoplay(GameHost& host, AutoplayOptions options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;
    /// Plays one case from the menu to the next scene load (or skips it at the time limit).
    /// Cost: the case's simulated time in engine frames.
    CaseRecord PlayCase();
    /// Simulated seconds so far.
    double simSeconds() const { return simSeconds_; }

private:
    enum class Phase { MENU, SHOP, INTERROGATION, PUZZLE, RESULT };
    void Frame();
    /// Appends one line to the ledger (when there is one) and flushes it.
    void Ledger(const std::string& line);
    /// Before a press of `method`: what it is to do to the coins, for the ledger.
    void ExpectCoins(const char* method);
    /// After a frame: a move of the coins, and its cause, for the ledger.
    void WatchCoins();
    bool Press(float x, float y);
    /// Presses the active control bound to Type.Method, then waits `pause` seconds (long
    /// enough for a panel's tween to settle) before the next control.
    bool PressBound(const char* type, const char* method, double pause = 0.5);
    /// With offers taken, presses the KrimbleManager offer control bound to `method` while it
    /// has been pressed fewer than a few times this case; false otherwise.
    bool TryOffer(const char* method);
    void Work();
    void Puzzle();
    bool ShopStep();
    bool CaseOffered();
    bool CallCustomer();
    std::string Kind() const;

    GameHost& host_;
    AutoplayOptions options_;
    double simSeconds_ = 0;
    int cases_ = 0;
    // Per-case state.
    double caseStart_ = 0;
    double nextAction_ = 0;
    bool fingerDown_ = false;
    bool resting_ = false;
    int zone_ = 0;
    /// Length of the stage's typed code before the last key press, and when it was made (-1: none yet).
    std::size_t digitsTyped_ = 0;
    double lastKeyPressAt_ = -1;
    int missedPresses_ = 0;
    float wiggle_ = 6.f;
    double nextFollow_ = 0;
    double fingerDownAt_ = 0;
    int shopStep_ = 0;
    bool shopDone_ = false;
    bool customerCalled_ = false;
    double customerCalledAt_ = 0;
    std::map<std::string, int> offerPresses_;
    /// The zones and controls the bot finds many times a second.
    PointingCache pointing_;
    std::string waitingOn_;
    std::string kind_;
    // The ledger.
    std::FILE* ledger_ = nullptr;
    int seenCoin_ = 0;
    int seenUnpaid_ = 0;
    std::string pending_;
    int pendingCoins_ = 0;
};

/// What an autoplay run ends with.
struct AutoplayTotals {
    int won = 0, lost = 0, skipped = 0;
    double simSeconds = 0, realSeconds = 0;
    long peakRssKb = 0;
};
AutoplayTotals Totals(const std::vector<CaseRecord>& cases, double simSeconds, double realSeconds);
/// The closing lines: cases, coins, level, upgrade levels, simulated time, speed, peak memory.
std::string SummaryText(const std::vector<CaseRecord>& cases, const AutoplayTotals& t);
/// Writes DIR/cases.csv and DIR/coins.svg, level.svg, upgrades.svg; false with `error` set
/// when the folder cannot be written.
bool WriteReport(const std::string& dir, const std::vector<CaseRecord>& cases, std::string& error);

}  // namespace krimble
