#pragma once
// Number texts and the log category shared by the tidal-stream code.

#include <QLoggingCategory>
#include <QString>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcStreams)

// A number in its shortest form: at most seven significant digits, no trailing zeros, no
// decimal point for a whole value ("4.3", "4", "-0.25"); always "." as separator.
QString GeneralNumberText(float value);

// The value a fixed format with `decimals` digits shows ("0.0" for 1), read back: halves away
// from zero, judged on the value's shortest decimal text, as FormatFixed does.
float RoundAsShown(float value, int decimals);

// A diamond named as the stream computations name it ("9999, 3") and as the chart shows it
// ("9999-3").
QString StreamIdText(float chartNumber, float diamondReference);
QString ChartDiamondId(float chartNumber, float diamondReference);

} // namespace velmora
