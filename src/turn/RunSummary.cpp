/*
 * Joins the facts of a run into one text, with "|" between the parts and ";" inside them; an empty
 * place is written as "-" so that the later ones keep their position.
 */
#include "turn/RunSummary.h"

#include <iterator>

namespace grusk {

std::string SummaryText(const RunSummary& run) {
    std::string s = std::to_string(run.namePart1) + ";" + std::to_string(run.namePart2) + "|" +
                    std::to_string(run.monsterClass) + "|";
    // One skill of type 3 at level 2 in the first place gives "3:2;-;-;-".
    for (size_t i = 0; i < run.skills.size(); ++i) {
        if (i) s += ';';
        if (const auto& k = run.skills[i])
            s += std::to_string((*k)[0]) + ":" + std::to_string((*k)[1]);
        else
            s += '-';
    }
    s += '|';
    for (size_t i = 0; i < run.items.size(); ++i) {
        if (i) s += ';';
        if (const auto& it = run.items[i])
            s += std::to_string((*it)[0]) + "#" + std::to_string((*it)[1]) + "#" +
                 std::to_string((*it)[2]);
        else
            s += '-';
    }
    s += '|';
    s += run.causeOfDeath;
    s += '|';
    // The text carries no field names, so this order is what gives each number its meaning.
    const int counters[] = {run.wave,  run.turn, run.kills, run.gold,  run.loot,
                            run.level, run.xp,   run.armor, run.health};
    for (size_t i = 0; i < std::size(counters); ++i) {
        if (i) s += ';';
        s += std::to_string(counters[i]);
    }
    return s;
}

}  // namespace grusk
