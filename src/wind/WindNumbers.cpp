/*
 * Decides whether a box still holds the wind of its stored option by reading both the box and the
 * option's text with ValueOfBox and comparing the numbers.
 */
#include "wind/WindNumbers.h"

#include "records/WindSettingsRecord.h"

namespace velmora {

namespace {

template <size_t N>
bool BoxHoldsOption(const std::array<const char *, N> &texts, int index, QStringView box)
{
    // An out-of-range index, or hidden option 0 with its empty text, never matches, and neither
    // does a box that gives no value.
    if (index < 0 || size_t(index) >= N || *texts[size_t(index)] == '\0')
        return false;
    const std::optional<float> value = ValueOfBox(box);
    return value && value == ValueOfBox(QString::fromLatin1(texts[size_t(index)]));
}

} // namespace

int StrengthOptionOfBox(int storedIndex, QStringView speedBox)
{
    return BoxHoldsOption(kForceOptionTexts, storedIndex, speedBox) ? storedIndex : kNoStrengthOption;
}

int DirectionOptionOfBox(int storedIndex, QStringView directionBox)
{
    return BoxHoldsOption(kDirectionOptionTexts, storedIndex, directionBox) ? storedIndex : 0;
}

// The seven digits hide the widening to double, so 5.3f gives "5.3", not "5.30000019".
QString GeneralNumber(float value) { return QString::number(double(value), 'g', 7); }

} // namespace velmora
