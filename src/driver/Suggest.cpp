/*
 * Ranks candidate names by how near they are to a wanted one and formats short lists for messages.
 * Each candidate is compared in lower case and given a score, where lower is nearer; ties keep the
 * order of the pool.
 */
#include "driver/Suggest.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace driver {

namespace {
std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Counts the single-character inserts, deletes and replacements that turn `a` into `b`, keeping
// just two rows of the table. The swap leaves the newest row in `prev`, so the result is read
// there. "alfa" to "alpha" gives 2: replace f, insert h.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] != b[j - 1])});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}
} // namespace

std::vector<std::string> similarNames(const std::string& want, const std::vector<std::string>& pool,
                                      size_t max) {
    struct Scored {
        size_t score, order;
        std::string name;
    };
    std::vector<Scored> scored;
    std::set<std::string> seen;
    std::string w = lower(want);
    // One edit is allowed per three characters, and at least one. Swapped letters cost two, so
    // "alpah" (5 / 3 = 1) does not find "alpha".
    size_t allowed = std::max<size_t>(1, want.size() / 3);
    for (size_t i = 0; i < pool.size(); ++i) {
        const std::string& n = pool[i];
        if (n == want || !seen.insert(n).second) continue;
        std::string l = lower(n);
        // A difference in case alone scores 0, containment either way 1, and typos 1 plus their
        // number, so one typo scores 2. An empty `want` is kept out of the containment test
        // because every name contains it.
        size_t score;
        if (l == w)
            score = 0;
        else if (!w.empty() && (l.find(w) != std::string::npos || w.find(l) != std::string::npos))
            score = 1;
        else if (size_t d = editDistance(l, w); d <= allowed)
            score = 1 + d;
        else
            continue;
        scored.push_back({score, i, n});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score < b.score : a.order < b.order;
    });
    std::vector<std::string> out;
    for (size_t i = 0; i < scored.size() && i < max; ++i)
        out.push_back(scored[i].name);
    return out;
}

std::string quotedList(const std::vector<std::string>& items, size_t max) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < max; ++i) {
        if (i) out += ", ";
        out += "'" + items[i] + "'";
    }
    // Five items with `max` 3 end in "'c' and 2 more".
    if (items.size() > max) out += " and " + std::to_string(items.size() - max) + " more";
    return out;
}

} // namespace driver
