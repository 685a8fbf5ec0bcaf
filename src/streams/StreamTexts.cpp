#include "streams/StreamTexts.h"

#include "platform/Numeric.h"

#include <QFile>
#include <cmath>

namespace velmora {

Q_LOGGING_CATEGORY(lcStreams, "velmora.streams")

QString GeneralNumberText(float value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    return QString::number(double(value), 'g', 7);
}

float RoundAsShown(float value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = double(value) * scale;
    const double below = std::floor(scaled);
    // Only a value within the float's own precision of a half needs the decimal text to say
    // which way it goes; every other value rounds to the nearer side, as the text would.
    const double tolerance = std::abs(scaled) * 4 * double(std::numeric_limits<float>::epsilon());
    if (std::abs(scaled - below - 0.5) > tolerance)
        return Single(std::floor(scaled + 0.5) / scale);
    return Single(FormatFixed(value, 1, decimals).toDouble());
}

QString StreamIdText(float chartNumber, float diamondReference)
{
    return GeneralNumberText(chartNumber) + QStringLiteral(", ") + GeneralNumberText(diamondReference);
}

std::optional<QByteArray> ReadWholeFile(const QString &path, bool absentIsEmpty, QString *error)
{
    QFile file(path);
    if (absentIsEmpty && !file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

QString ChartDiamondId(float chartNumber, float diamondReference)
{
    return (GeneralNumberText(chartNumber) + u'-' + GeneralNumberText(diamondReference)).left(10).leftJustified(10, u' ');
}

} // namespace velmora
