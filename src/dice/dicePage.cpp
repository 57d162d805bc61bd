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
/// The verdict in the player's language (tally::verdictText's English words).
std::string verdictWords(const tally::FaceCounts& c) {
    switch (tally::verdictOf(c)) {
        case tally::Verdict::TooFew:
            return zk::trn("too few throws to tell: {n} more", "too few throws to tell: {n} more",
                           static_cast<uint64_t>(tally::kFewestToJudge - c.total()));
        case tally::Verdict::Fair: return zk::tr("fair so far");
        default: return zk::tr("unusual at the 1 % level");
    }
}

std::string verdictLine(const char* who, const tally::FaceCounts& c) {
    char x2[32];
    std::snprintf(x2, sizeof x2, "%.1f", tally::chiSquare(c));
    std::string line = zk::fill(zk::tr("{who}: {verdict}"), {{"who", zk::tr(who)}, {"verdict", verdictWords(c)}});
    if (tally::verdictOf(c) != tally::Verdict::TooFew)
        line += zk::fill(zk::trn("  (chi-square {x2} on {n} throws)", "  (chi-square {x2} on {n} throws)",
                                 static_cast<uint64_t>(c.total())),
                         {{"x2", x2}});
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
