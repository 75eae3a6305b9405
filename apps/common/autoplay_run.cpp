// An autoplay run from the command line: the cases, a progress bar on a terminal, the summary
// and the report.

#include "autoplay.h"
#include "autoplay_run.h"
#include "runner_hooks.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>

namespace krimble {
namespace {

void ProgressBar(int done, int total, const CaseRecord& last) {
    constexpr int kWidth = 40;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stdout, "\r[%.*s%*s] %d/%d  level %d  coins %d ", filled,
                 "########################################", kWidth - filled, "", done, total, last.level,
                 last.coin);
    std::fflush(stdout);
}

}  // namespace

int RunAutoplay(GameHost& host, int cases, const AutoplayOptions& options, const std::string& reportDir,
                std::optional<AdBehaviour> ads) {
    AutoplayOptions botOptions = options;
    // Offers are taken through rewarded views: by default the stand-in network with a test
    // account shows each one at once.
    if (botOptions.takeOffers && !ads) ads = AdBehaviour::FILL;
    if (ads) botOptions.takeOffers = true;
    // Made first: its ledger starts with the store as found, before a launch can change it.
    Autoplay bot(host, botOptions);
    if (ads) ApplyAdBehaviour(host, *ads);
    RewardAudit audit;
    const bool tty = isatty(STDOUT_FILENO) != 0;
    std::vector<CaseRecord> records;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        records.push_back(bot.PlayCase());
        if (tty) ProgressBar(i + 1, cases, records.back());
    }
    if (tty) std::cout << "\n";
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << SummaryText(records, Totals(records, bot.simSeconds(), real));
    std::string adProblem;
    if (ads) {
        std::cout << "  ad network: " << AdBehaviourName(*ads) << "; " << audit.Line() << "\n";
        adProblem = audit.Problem(*ads);
    }
    if (!reportDir.empty()) {
        std::string error;
        if (!WriteReport(reportDir, records, error)) {
            std::cerr << "krimble-run: " << error << "\n";
            return 2;
        }
        std::cout << "  report: " << reportDir << "/cases.csv, coins.svg, level.svg, upgrades.svg\n";
    }
    if (!adProblem.empty()) {
        std::cerr << "krimble-run: " << adProblem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace krimble
