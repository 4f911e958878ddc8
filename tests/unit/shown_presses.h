#pragma once
// Key presses as text, so a failing comparison shows which fields differ.

#include <sstream>
#include <string>
#include <vector>

#include "console/key_press.h"

namespace kstrlhop {

inline std::string shown(const std::vector<KeyPress>& presses) {
    std::ostringstream out;
    for (const KeyPress& p : presses) {
        out << "{";
        for (unsigned char c : p.text) out << static_cast<int>(c) << " ";
        out << "key " << static_cast<int>(p.key) << " mods " << static_cast<int>(p.modifiers)
            << (p.unmappable ? " unmappable" : "") << (p.break_key ? " break" : "") << "} ";
    }
    return out.str();
}

}  // namespace kstrlhop
