#include "names/name_data.h"
#include "names/nearest_index.h"

namespace kstrlhop {

namespace {

// The counters are single-precision numbers; a table is indexed with the
// counter rounded to the nearest integer.
std::size_t index(float counter) { return nearest_index(counter); }

}  // namespace

void load_names(NameTables& tables, DataReader& reader) {
    tables.episode_names[1] = "KNEE DEEP IN THE DEAD";
    tables.episode_names[2] = "THE SHORES OF HELL";
    tables.episode_names[3] = "INFERNO";

    for (float episode = 1; episode <= 3; episode += 1) {
        for (float level = 1; level <= 9; level += 1) {
            tables.level_names[index(episode)][index(level)] = reader.read_item();
        }
    }
    for (float skill = 1; skill <= 5; skill += 1) {
        tables.skill_names[index(skill)] = reader.read_item();
    }
}

}  // namespace kstrlhop
