// The end of an autoplay run: the summary lines, the per-case CSV and the SVG line plots.

#include "autoplay.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace krimble {
namespace {

// One line of a plot: values[i] belongs to the case at index i. The name and colour go into the
// SVG unescaped, so they must hold no markup characters.
struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values;
};

/// A line plot of `series` over the case numbers, axes with the extreme values marked.
std::string LinePlot(const std::string& title, const std::vector<Series>& series) {
    // The margins leave a plot area of 560 by 280, with its origin at (60, 320).
    constexpr double W = 640, H = 360, L = 60, R = 20, T = 40, B = 40;
    std::size_t n = 0;
    // Starting at 1 keeps py from dividing by zero when all values are 0 or there are none.
    double top = 1;
    for (const Series& s : series) {
        n = std::max(n, s.values.size());
        for (double v : s.values) top = std::max(top, v);
    }
    // The longest series spans the full width: five cases give a step of 560 / 4 = 140, so the
    // third is drawn at x = 60 + 280 = 340. A single case has no step and sits on the left axis.
    const double dx = n > 1 ? (W - L - R) / static_cast<double>(n - 1) : 0;
    auto px = [&](std::size_t i) { return L + dx * static_cast<double>(i); };
    // SVG y grows downwards, so values are subtracted from the base line: with top 200, a value of
    // 50 lands at 320 - 280 * 50 / 200 = 250, and 200 itself at 40.
    auto py = [&](double v) { return H - B - (H - T - B) * v / top; };
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << L << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n"
      << "<line x1=\"" << L << "\" y1=\"" << H - B << "\" x2=\"" << W - R << "\" y2=\"" << H - B
      << "\" stroke=\"black\"/>\n"
      << "<line x1=\"" << L << "\" y1=\"" << T << "\" x2=\"" << L << "\" y2=\"" << H - B << "\" stroke=\"black\"/>\n"
      << "<text x=\"" << L - 6 << "\" y=\"" << T + 4 << "\" text-anchor=\"end\">" << top << "</text>\n"
      << "<text x=\"" << L - 6 << "\" y=\"" << H - B + 4 << "\" text-anchor=\"end\">0</text>\n"
      << "<text x=\"" << W - R << "\" y=\"" << H - B + 18 << "\" text-anchor=\"end\">case " << n << "</text>\n"
      << "<text x=\"" << L << "\" y=\"" << H - B + 18 << "\">case 1</text>\n";
    // The legend keeps to the right of the top line, clear of the title.
    constexpr double kLegendStep = 90;
    // One 90-wide slot per series, ending at the right margin: three series start at 350, 440 and
    // 530, a single one at 530.
    double legendX = W - R - kLegendStep * static_cast<double>(series.size());
    for (const Series& s : series) {
        o << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"2\" points=\"";
        for (std::size_t i = 0; i < s.values.size(); ++i) o << px(i) << "," << py(s.values[i]) << " ";
        o << "\"/>\n<text x=\"" << legendX << "\" y=\"24\" fill=\"" << s.colour << "\">" << s.name << "</text>\n";
        legendX += kLegendStep;
    }
    o << "</svg>\n";
    return o.str();
}

// A failed open leaves the stream failed and the write then does nothing, so the one check after
// it covers both. `error` is touched only on failure.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

}  // namespace

// Any outcome other than WON or LOST counts as skipped, so the three counts add up to the number
// of cases.
AutoplayTotals Totals(const std::vector<CaseRecord>& cases, double simSeconds, double realSeconds) {
    AutoplayTotals t;
    for (const CaseRecord& c : cases) {
        if (c.outcome == CaseOutcome::WON) ++t.won;
        else if (c.outcome == CaseOutcome::LOST) ++t.lost;
        else ++t.skipped;
    }
    t.simSeconds = simSeconds;
    t.realSeconds = realSeconds;
    rusage usage{};
    // The peak covers the whole process since it started, not just the run. If the call fails, the
    // field keeps its initial value.
    if (getrusage(RUSAGE_SELF, &usage) == 0) t.peakRssKb = usage.ru_maxrss;  // kilobytes on Linux
    return t;
}

std::string SummaryText(const std::vector<CaseRecord>& cases, const AutoplayTotals& t) {
    // The progress lines show the state after the last case; an empty run prints a default record,
    // since back() needs an element.
    const CaseRecord last = cases.empty() ? CaseRecord{} : cases.back();
    char speed[64];
    // Formatted apart so that the ratio prints as a whole number without changing how the stream
    // prints the real seconds: 3600 s simulated in 12 s gives 300. A real time of zero gives 0
    // instead of a division by zero.
    std::snprintf(speed, sizeof speed, "%.0f", t.realSeconds > 0 ? t.simSeconds / t.realSeconds : 0.0);
    std::ostringstream o;
    o << "autoplay: " << cases.size() << " cases: " << t.won << " won, " << t.lost << " lost, " << t.skipped
      << " skipped\n"
      << "  coins " << last.coin << ", level " << last.level << "\n"
      << "  upgrades: furniture " << last.furnishing << ", decor " << last.decor << ", tables " << last.torture
      << "\n"
      << "  simulated " << static_cast<long>(t.simSeconds) << " s in " << t.realSeconds << " s real: " << speed
      << " x real time\n"
      << "  peak memory " << t.peakRssKb / 1024 << " MB\n";
    for (const CaseRecord& c : cases)
        if (c.outcome == CaseOutcome::SKIPPED) o << "  case " << c.number << " skipped at: " << c.stuckAt << "\n";
    return o.str();
}

bool WriteReport(const std::string& dir, const std::vector<CaseRecord>& cases, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Only the error code is tested, because create_directories also returns false when the folder
    // already exists.
    if (ec) {
        error = "cannot make the report folder " + dir + ": " + ec.message();
        return false;
    }
    const std::filesystem::path root(dir);
    std::ostringstream csv;
    csv << "case,outcome,kind,sim_seconds,coin,level,furniture,decor,tables,stuck_at\n";
    Series coins{"coins", "#d4a017", {}}, level{"level", "#2060c0", {}};
    Series f{"furniture", "#8b4513", {}}, d{"decor", "#2e8b57", {}}, tb{"tables", "#b22222", {}};
    // One pass fills the CSV and all five series, so row i of the table and point i of each plot
    // come from the same case.
    for (const CaseRecord& c : cases) {
        csv << c.number << "," << OutcomeName(c.outcome) << "," << c.kind << "," << c.simSeconds << "," << c.coin
            << "," << c.level << "," << c.furnishing << "," << c.decor << "," << c.torture << "," << c.stuckAt
            << "\n";
        coins.values.push_back(c.coin);
        level.values.push_back(c.level);
        f.values.push_back(c.furnishing);
        d.values.push_back(c.decor);
        tb.values.push_back(c.torture);
    }
    // The chain stops at the first file that fails, so `error` names that one; files written
    // before it stay in the folder.
    return WriteFile(root / "cases.csv", csv.str(), error) &&
           WriteFile(root / "coins.svg", LinePlot("Coins after each case", {coins}), error) &&
           WriteFile(root / "level.svg", LinePlot("Level after each case", {level}), error) &&
           WriteFile(root / "upgrades.svg", LinePlot("Upgrade levels after each case", {f, d, tb}), error);
}

}  // namespace krimble
