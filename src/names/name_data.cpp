// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "names/name_data.h"

namespace kstrlhop {

// Position alone gives each name its place: load_names takes nine per episode, so the tenth,
// "DEIMOS ANOMALY", becomes level_names[2][1]. The quotes keep the comma of "HEY, NOT TOO ROUGH"
// inside one item. A line end separates items as a comma does.
const std::string_view name_data =
    " \"HANGER\",\"NUCLEAR PLANT\",\"TOXIC REFINERY\",\"COMMAND CONTROL\",\"PHOBOS LAB\","
    "\"CENTRAL PROCESSING\",\"COMPUTER STATION\",\"PHOBOS ANAMOLY\",\"MILITARY BASE\"\n"
    " \"DEIMOS ANOMALY\",\"CONTAINMENT AREA\",\"REFINERY\",\"DEIMOS LAB\",\"COMMAND CENTER\","
    "\"HALLS OF THE DAMNED\",\"SPAWNING VATS\",\"TOWER OF BABEL\",\"FORTRESS OF MYSTERY\"\n"
    " \"HELL KEEP\",\"SLOUGH OF DESPAIR\",\"PANDEMONIUM\",\"HOUSE OF PAIN\",\"UNHOLY CATHEDRAL\","
    "\"MT. EREBUS\",\"GATE TO LIMBO\",\"DIS\",\"WARRENS\"\n"
    " \"I'M TOO YOUNG TO DIE\",\"HEY, NOT TOO ROUGH\",\"HURT ME PLENTY\",\"ULTRA-VIOLENCE\",\"NIGHTMARE\"\n";

}  // namespace kstrlhop
