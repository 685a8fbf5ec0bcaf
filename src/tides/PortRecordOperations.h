#pragma once
// The file operations of the harmonic-constants editor on an area file: amend or append one
// port record, insert or delete one (which renumbers every port behind it), and the two ways of
// listing the ports. Insert and delete gather the new contents in the work file "scratch.hc"
// and leave a copy there. Every write goes through a temporary file renamed over the old one,
// so a failure never leaves an area file shorter, longer or emptier than its old contents.

#include "tides/HarmonicConstants.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velmora {

// "<programFolder>/TS/scratch.hc".
QString WorkFilePath(const QString &programFolder);

// Each returns false, with `error` set and the area file as it was, when a file cannot be read
// or written. Record numbers count from 1.

// Replaces record k.
bool AmendPortRecord(const QString &areaFile, int k, const HarmonicConstantsRecord &record, QString *error = nullptr);
// Writes the record after the last one.
bool AppendPortRecord(const QString &areaFile, const HarmonicConstantsRecord &record, QString *error = nullptr);
// Inserts the record directly before record k, so that it becomes record k and the old record k
// and every one behind it move one place on. k must name a record.
bool InsertPortRecord(const QString &areaFile, const QString &workFile, int k, const HarmonicConstantsRecord &record,
                      QString *error = nullptr);
// Removes record k; the records behind it move one place up. k must name a record.
bool DeletePortRecord(const QString &areaFile, const QString &workFile, int k, QString *error = nullptr);

// One entry per record, entry i - 1 for record i: the trimmed port names ...
std::optional<QStringList> PortNameFill(const QString &areaFile, QString *error = nullptr);
// ... or the record number, two blanks and the name as stored, all 31 characters.
std::optional<QStringList> NumberedPortFill(const QString &areaFile, QString *error = nullptr);

// The record number that a port kept elsewhere (the tide window's port) has after record k was
// inserted or deleted; 0 when the port itself was deleted.
int16_t RecordNumberAfterInsert(int16_t recordNumber, int k);
int16_t RecordNumberAfterDelete(int16_t recordNumber, int k);

} // namespace velmora
