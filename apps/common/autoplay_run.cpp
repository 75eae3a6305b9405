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

int RunAutoplay(GameHost& host, int cases, const AutoplayOptions& options, const std::string& reportDir) {
    if (options.takeOffers) {
        // Offers are taken through rewarded views: the stand-in network with a test account
        // shows each one at once. The ad service reads the account as the game starts.
        host.Launch();
        RunAdsCommand({"account", "test"});
        host.Relaunch();
        RunAdsCommand({"auto", "on"});
    }
    const bool tty = isatty(STDOUT_FILENO) != 0;
    Autoplay bot(host, options);
    std::vector<CaseRecord> records;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        records.push_back(bot.PlayCase());
        if (tty) ProgressBar(i + 1, cases, records.back());
    }
    if (tty) std::cout << "\n";
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << SummaryText(records, Totals(records, bot.simSeconds(), real));
    if (!reportDir.empty()) {
        std::string error;
        if (!WriteReport(reportDir, records, error)) {
            std::cerr << "krimble-run: " << error << "\n";
            return 2;
        }
        std::cout << "  report: " << reportDir << "/cases.csv, coins.svg, level.svg, upgrades.svg\n";
    }
    return 0;
}

}  // namespace krimble
