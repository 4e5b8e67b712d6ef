/*
 * Formats a simulated progression as fixed-width text tables on a stream. The purchase tables
 * share one header and one row printer, whose format strings hold the same column widths and have
 * to change together. The hourly table reads the same purchase list, which must be in time order.
 */
#include "curve_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "model/number_format.h"

namespace balance {

namespace {

void printRow(std::ostream& out, const model::Purchase& p) {
    // snprintf cuts a row at 159 characters instead of running past the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "%9s  %-18s %5s %16s %16s\n",
                  clockText(model::tickSeconds(p.tick)).c_str(), p.name.c_str(),
                  model::formatGeneral(p.level).c_str(), model::formatGeneral(p.price).c_str(),
                  model::formatGeneral(p.ppsAfter).c_str());
    out << line;
}

void printHeader(std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "%9s  %-18s %5s %16s %16s\n", "time", "entry", "level", "price",
                  "pps after");
    out << line;
}

}  // namespace

// Drops fractions of a second and lets the hours grow without limit: 3725.9 gives 1:02:05.
std::string clockText(double seconds) {
    const long whole = static_cast<long>(std::floor(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void printFirstPurchases(std::ostream& out, const model::CurveResult& result) {
    printHeader(out);
    std::set<std::string> seen;
    for (const model::Purchase& p : result.purchases) {
        // insert reports true just for a name not seen before, so later levels are skipped.
        if (seen.insert(p.name).second) printRow(out, p);
    }
}

void printAllPurchases(std::ostream& out, const model::CurveResult& result) {
    printHeader(out);
    for (const model::Purchase& p : result.purchases) printRow(out, p);
}

// next and previous carry over from hour to hour, so a wait that crosses the boundary counts in
// full where it ends. With purchases at 3000 s and 4000 s over two hours, hour 0 shows 0:50:00 and
// hour 1 shows 0:53:20, the wait from 4000 s to 7200 s.
void printWaits(std::ostream& out, const model::CurveResult& result, double hours) {
    out << "hour  purchases  longest wait\n";
    const int wholeHours = static_cast<int>(std::ceil(hours));
    double previous = 0;
    std::size_t next = 0;
    for (int h = 0; h < wholeHours; ++h) {
        // The last row may cover part of an hour: 1.5 hours gives two rows, the second ending at
        // 5400 s.
        const double end = std::min((h + 1) * 3600.0, hours * 3600);
        double longest = 0;
        int bought = 0;
        for (; next < result.purchases.size() && model::tickSeconds(result.purchases[next].tick) <= end;
             ++next) {
            const double at = model::tickSeconds(result.purchases[next].tick);
            longest = std::max(longest, at - previous);
            previous = at;
            ++bought;
        }
        longest = std::max(longest, end - previous);  // a wait still running at the hour's end
        char line[80];
        std::snprintf(line, sizeof line, "%4d  %9d  %12s\n", h, bought, clockText(longest).c_str());
        out << line;
    }
}

}  // namespace balance
