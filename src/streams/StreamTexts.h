#pragma once
// Number texts, the log category and the file reading shared by the tidal-stream code.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <optional>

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

// The whole content of a file. A file that does not exist is empty when `absentIsEmpty`, else
// an error like any file that cannot be read (nothing, with `error` set).
std::optional<QByteArray> ReadWholeFile(const QString &path, bool absentIsEmpty, QString *error = nullptr);

} // namespace velmora
