#pragma once
// Harmonic-constants records and files for the tide tests and benchmark.

#include "tides/HarmonicConstants.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::test {

// Portsmouth with its published M2, S2, K1 and O1 constants (phase lags in degrees, UTC), no
// shallow-water terms and flat monthly tables (every MonthlyM2H is M2H, every DeltaZ0 0).
HarmonicConstantsRecord PortsmouthRecord();

// A port told apart by its name and number, with small made-up constants.
HarmonicConstantsRecord NamedPort(const QString &name, const QString &number = QString(), float latitude = 50.5f);

// The records, one after the other, as a file holds them.
QByteArray HarmonicFileBytes(const QList<HarmonicConstantsRecord> &records);
// Writes the records as a file (creating its folder); false on failure.
bool WriteHarmonicFile(const QString &path, const QList<HarmonicConstantsRecord> &records);

// The trimmed port names of a file, record 1 first.
QStringList PortNamesIn(const QString &path);

} // namespace velmora::test
