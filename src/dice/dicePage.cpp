#include "dice/dicePage.h"

#include <cmath>
#include <cstdio>

#include "dice/diceTally.h"
#include "platform/catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
/// The page's texts, each whole; {n} and the other names take the numbers.
struct Words {
    const char* fair;
    const char* unusual;
    const char* tooFew;  // {n}: the throws still to come
};
constexpr Words kPlayerWords{
    "Your die looks fair so far.",
    "Your throws look unusual: some numbers come up more often than a fair die's would.",
    "{n} more of your throws, and this page can tell whether your die looks fair.",
};
constexpr Words kComputerWords{
    "The computer's die looks fair so far.",
    "The computer's throws look unusual: some numbers come up more often than a fair die's would.",
    "{n} more of the computer's throws, and this page can tell whether its die looks fair.",
};

std::string verdictLine(const Words& words, const tally::FaceCounts& c) {
    switch (tally::verdictOf(c)) {
        case tally::Verdict::TooFew:
            return zk::trn(words.tooFew, words.tooFew, static_cast<uint64_t>(tally::kFewestToJudge - c.total()));
        case tally::Verdict::Fair: return zk::tr(words.fair);
        default: return zk::tr(words.unusual);
    }
}

std::string figureLine(const tally::FaceCounts& c) {
    if (tally::verdictOf(c) == tally::Verdict::TooFew)
        return zk::fill(zk::tr("{n} of the {need} throws the check needs"),
                        {{"n", std::to_string(c.total())}, {"need", std::to_string(tally::kFewestToJudge)}});
    char x2[32], limit[32];
    std::snprintf(x2, sizeof x2, "%.1f", tally::chiSquare(c));
    std::snprintf(limit, sizeof limit, "%.1f", tally::kCritical1Percent);
    return zk::fill(zk::trn("Chi-square {x2} from {n} throws (unusual above {limit})",
                            "Chi-square {x2} from {n} throws (unusual above {limit})", static_cast<uint64_t>(c.total())),
                    {{"x2", x2}, {"limit", limit}});
}
}  // namespace

void dicePage::start() {
    if (m_page) m_page->setActive(false);
}

void dicePage::open() {
    refresh();
    if (m_page) m_page->setActive(true);
}

void dicePage::close() {
    if (m_page) m_page->setActive(false);
}

void dicePage::refresh() {
    using tally::Thrower;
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
