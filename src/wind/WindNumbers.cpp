#include "wind/WindNumbers.h"

namespace velmora {

QString GeneralNumber(float value) { return QString::number(double(value), 'g', 7); }

} // namespace velmora
