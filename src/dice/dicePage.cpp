/*
 * Fills a table of dice counts and puts the chi-square outcome into words. Opening the page calls
 * refresh, which reads the counts of three throwers from the prefs store, writes them into the
 * cells and builds a verdict and a figure line for the first two. No counts are kept between
 * calls: refresh reads the store afresh, and a widget pointer left null is skipped.
 */
#include "dice/dicePage.h"

#include <cmath>
#include <cstdio>

#include "dice/diceTally.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
/// The page's texts, each whole; %d and %.1f take the numbers.
struct Words {
    const char* fair;
    const char* unusual;
    const char* tooFew;  // %d: the throws still to come
};
constexpr Words kPlayerWords{
    "Your die looks fair so far.",
    "Your throws look unusual: some numbers come up more often than a fair die's would.",
    "%d more of your throws, and this page can tell whether your die looks fair.",
};
constexpr Words kComputerWords{
    "The computer's die looks fair so far.",
    "The computer's throws look unusual: some numbers come up more often than a fair die's would.",
    "%d more of the computer's throws, and this page can tell whether its die looks fair.",
};
constexpr const char* kFigure = "Chi-square %.1f from %d throws (unusual above %.1f)";
constexpr const char* kCounting = "%d of the %d throws the check needs";

// The pattern arrives at run time, so the values must match it in number, order and type: int for
// %d, double for %.1f. Text beyond 255 characters is cut off.
std::string formatted(const char* pattern, auto... values) {
    char out[256];
    std::snprintf(out, sizeof out, pattern, values...);
    return out;
}

std::string verdictLine(const Words& words, const tally::FaceCounts& c) {
    switch (tally::verdictOf(c)) {
        // With 12 throws counted this asks for 30 - 12 = 18 more.
        case tally::Verdict::TooFew: return formatted(words.tooFew, tally::kFewestToJudge - c.total());
        case tally::Verdict::Fair: return words.fair;
        default: return words.unusual;
    }
}

std::string figureLine(const tally::FaceCounts& c) {
    if (tally::verdictOf(c) == tally::Verdict::TooFew) return formatted(kCounting, c.total(), tally::kFewestToJudge);
    return formatted(kFigure, tally::chiSquare(c), c.total(), tally::kCritical1Percent);
}
}  // namespace

void dicePage::start() {
    if (m_page) m_page->setActive(false);
}

void dicePage::open() {
    // Refreshed first, so the page does not appear with old numbers.
    refresh();
    if (m_page) m_page->setActive(true);
}

void dicePage::close() {
    if (m_page) m_page->setActive(false);
}

void dicePage::refresh() {
    using tally::Thrower;
    // This order ties the rows to m_cells and to counts[0] and counts[1] below; the guaranteed
    // throws get no verdict, being steered on purpose.
    const Thrower rows[3] = {Thrower::Player, Thrower::Computer, Thrower::Guaranteed};
    std::array<tally::FaceCounts, 3> counts;
    for (size_t r = 0; r < 3; ++r) {
        counts[r] = tally::readCounts(zk::prefs(), rows[r]);
        for (size_t f = 0; f < 7; ++f)
            if (zk::Text* cell = m_cells[r][f])
                cell->text = std::to_string(f < 6 ? counts[r].n[f] : counts[r].total());
    }
    if (m_playerVerdict) m_playerVerdict->text = verdictLine(kPlayerWords, counts[0]);
    if (m_playerFigure) m_playerFigure->text = figureLine(counts[0]);
    if (m_computerVerdict) m_computerVerdict->text = verdictLine(kComputerWords, counts[1]);
    if (m_computerFigure) m_computerFigure->text = figureLine(counts[1]);
}

}  // namespace zarnok
