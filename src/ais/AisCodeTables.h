#pragma once
// The texts of the AIS codes as the AIS windows and chart labels show them. The wording is the
// program's own (close to, not the same as, ITU-R M.1371) and is reproduced exactly, including
// "reserved" in lower case for 1 to 19 and the trailing space of aid type 27.

#include <QString>
#include <cstdint>

namespace velmora {

// Navigation status; 1 (the status stored for class B targets, which send none) is empty and
// 100 is the status stored for aids to navigation.
QString NavStatusText(int16_t code);

// Ship and cargo type; 55 shows the number itself.
QString ShipTypeText(int32_t code);

// Aid-to-navigation type 0 to 31; empty for any other code.
QString AtoNTypeText(int16_t code);

} // namespace velmora
