/*
 * Shows the stored throw counts as a table with two verdict lines. open refreshes before it
 * activates the page, so the numbers are current when it appears; a throw counted while it is open
 * shows at the next refresh.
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
std::string verdictLine(const char* who, const tally::FaceCounts& c) {
    char x2[32];
    std::snprintf(x2, sizeof x2, "%.1f", tally::chiSquare(c));
    std::string line = std::string(who) + ": " + tally::verdictText(c);
    // Twelve throws give only "18 more" without a statistic; from 30 throws on the chi-square and
    // the total are added.
    if (tally::verdictOf(c) != tally::Verdict::TooFew)
        line += "  (chi-square " + std::string(x2) + " on " + std::to_string(c.total()) + " throws)";
    return line;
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
    // The order must match the rows of m_cells; the third row, the steered throws, gets no
    // verdict.
    const Thrower rows[3] = {Thrower::Player, Thrower::Computer, Thrower::Guaranteed};
    std::array<tally::FaceCounts, 3> counts;
    for (size_t r = 0; r < 3; ++r) {
        counts[r] = tally::readCounts(zk::prefs(), rows[r]);
        for (size_t f = 0; f < 7; ++f)
            if (zk::Text* cell = m_cells[r][f])
                cell->text = std::to_string(f < 6 ? counts[r].n[f] : counts[r].total());
    }
    if (m_playerVerdict) m_playerVerdict->text = verdictLine("Your throws", counts[0]);
    if (m_computerVerdict) m_computerVerdict->text = verdictLine("The computer's", counts[1]);
}

}  // namespace zarnok
