#pragma once
// The words for the coded attributes of a wreck or obstruction in the area database's table
// wrecks: one lookup per attribute, by exact code. A code a table does not list gives that
// table's own fall-through text ("Un categorised", "Uncategorised", "Not classified",
// "Not Specified", "No Data", "unknown", or the empty text), which the wreck details show as it
// is. None keeps state or fails.

#include <QString>
#include <cstdint>

namespace velmora {

QString WreckCategoryText(int32_t code);       // wreck_category
QString ObstructionCategoryText(int32_t code); // obstruction_category
QString WreckStatusText(int32_t code);         // status; 505 dead and 506 lifted are the dead items
QString PositionMethodText(int32_t code);      // position_method, shown as "Position quality"
QString SoundingTechniqueText(int16_t code);   // depth_method
QString SoundingQualityText(int16_t code);     // depth_quality
QString WaterLevelEffectText(int16_t code);    // water_level_effect
QString VerticalDatumText(int16_t code);       // vertical_datum
QString SeabedText(int16_t code);              // bottom_texture
QString MagneticAnomalyText(int16_t code);     // magnetic_anomaly
// Flag: the two-letter country code exactly as stored (no trimming, no case folding).
QString FlagCountryText(const QString &code);

} // namespace velmora
