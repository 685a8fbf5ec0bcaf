#pragma once
// Harmonic constants of ports, one 197-byte record per port, in area files ("*.hc" in the
// program folder's "TS" folder) and in "Refports.hc" (the reference ports the tidal diamonds
// name, in the program folder itself). The files have no header: record n (from 1) starts at
// byte (n - 1) * 197.

#include "platform/FixedRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

struct HarmonicConstantsRecord {
    static constexpr int RecordSize = 197;

    FixedText<5> PortNumber;  // 0: as typed in the editor
    FixedText<31> PortName;   // 5
    float UserDepth = 0;      // 36: metres, set in the tide window's depth dialog
    float Latitude = 0;       // 40: degrees, north positive
    float Longitude = 0;      // 44: degrees, east positive
    FixedText<1> ZoneLetter;  // 48: "A" (+11 h) .. "L" (0) .. "W" (-11 h)
    float Z0 = 0;             // 49: mean level above chart datum, metres
    float M2g = 0;            // 53: phase lags in degrees, amplitudes in metres
    float M2H = 0;            // 57
    float S2g = 0;            // 61
    float S2H = 0;            // 65
    float K1g = 0;            // 69
    float K1H = 0;            // 73
    float O1g = 0;            // 77
    float O1H = 0;            // 81
    float f4 = 0;             // 85: quarter-diurnal shallow-water phase, degrees
    float F4 = 0;             // 89: quarter-diurnal factor (times the semidiurnal amplitude squared)
    float f6 = 0;             // 93: sixth-diurnal phase, degrees
    float F6 = 0;             // 97: sixth-diurnal factor (times the semidiurnal amplitude cubed)
    std::array<float, 12> DeltaZ0{};    // 101: monthly correction of Z0, January to December
    std::array<float, 12> MonthlyM2H{}; // 149: M2 amplitude of each month

    QByteArray ToBytes() const;
    // A short record reads its missing fields as zero numbers and blank texts.
    static HarmonicConstantsRecord FromBytes(QByteArrayView bytes);

    friend bool operator==(const HarmonicConstantsRecord &, const HarmonicConstantsRecord &) = default;
};

// Records in a file of this length: the length / 197 rounded to the nearest whole number, so a
// trailing fragment of 99 bytes or more counts as one more (zero-filled) record.
qint64 HarmonicRecordCount(qint64 fileLength);

// True when every number of the record is finite and physically possible: Z0, the amplitudes
// and their monthly values within +-100 m, the phases within +-720 degrees, the shallow-water
// factors within +-100, the latitude within +-90 and the longitude within +-360 degrees, the
// user's depth finite. Any other record is damaged: it would predict heights of NaN or of
// thousands of metres, so it gives no tide at all.
bool IsSoundHarmonicRecord(const HarmonicConstantsRecord &record);

// "Port record N of <path> is damaged".
QString DamagedPortRecordText(const QString &path, int recordNumber);
// "There is no port record N in <path>".
QString MissingPortRecordText(const QString &path, int recordNumber);

// What a read of a whole file found wrong. A damaged record is one that fails the check above
// or is cut short (a trailing fragment of 99 bytes or more, zero-filled to count as a record).
struct HarmonicFileFaults {
    QList<int> damagedRecords; // record numbers, from 1
    int ignoredFragment = 0;   // bytes of a trailing fragment too short to count as a record

    bool isEmpty() const { return damagedRecords.isEmpty() && ignoredFragment == 0; }
};

// One line per fault: DamagedPortRecordText for each damaged record (the first ten, then how
// many more there are) and "The last N bytes of <path> are too short to be a port record and are
// left out." Empty when there is none.
QString HarmonicFileFaultText(const QString &path, const HarmonicFileFaults &faults);

// Shows HarmonicFileFaultText with the title and a line break before it, leaving out each fault
// already shown in this run (the file's path, record number and fragment length tell one apart),
// so a file read again at every new day is not named again and again. Nothing when none is new.
void ShowHarmonicFileFaultsOnce(const QString &title, const QString &path, const HarmonicFileFaults &faults);

// The time-zone letter of a zone in hours: a whole number from -11 to 11 by the table
// (+11 "A" .. 0 "L" .. -11 "W"); anything else, fractions included, is "L".
QString ZoneLetterForHours(double hours);
// The hours of a stored letter, 76 minus its character code; a lower-case letter counts as its
// upper-case one, and any other character (a blank too) gives 0.
int HoursForZoneLetter(QStringView letter);

// "<programFolder>/TS" and a file in it.
QString TideFolder(const QString &programFolder);
QString AreaFilePath(const QString &programFolder, const QString &fileName);
// The area file a name from the configuration names in "TS" (cut at its first NUL, trimmed and
// matched without regard to case); empty when the name is not a plain file name, which could
// reach outside the folder.
QString ConfiguredAreaFilePath(const QString &programFolder, const QString &fileName);
// "<programFolder>/Refports.hc".
QString RefPortsFilePath(const QString &programFolder);

// The raw 197-byte records of a file, from record 1 (index 0); a trailing fragment that counts
// as a record is zero-filled. Nothing, with `error` set, when the file cannot be read; an
// empty list for a missing file only when `missingIsEmpty`. The records are not checked: the
// editor and the copy utility move them as they are, damaged ones too.
std::optional<QList<QByteArray>> ReadHarmonicRecordBytes(const QString &path, QString *error = nullptr,
                                                         bool missingIsEmpty = false);
// Every record of a file, damaged ones included as stored; `faults` (when given) receives what
// is wrong with them, for the caller to name.
std::optional<QList<HarmonicConstantsRecord>> ReadHarmonicFile(const QString &path, QString *error = nullptr,
                                                               HarmonicFileFaults *faults = nullptr);
// Record `recordNumber` (from 1) for a prediction; nothing, with `error` set, when the file or
// the record is missing, and when the record is damaged (DamagedPortRecordText); an empty path
// (a configured name that was refused) gives BadFileNameText.
std::optional<HarmonicConstantsRecord> ReadHarmonicRecord(const QString &path, int recordNumber,
                                                          QString *error = nullptr);

// One port of the current area file as the chart's ports layer draws it.
struct PortListEntry {
    QString PortNumber; // left empty by LoadPortsFile
    QString PortName;   // the stored 31 characters, padded with blanks to 35
    float Latitude = 0;
    float Longitude = 0;
    QString ZoneLetter; // left empty by LoadPortsFile
};

// The ports of the current area file: entry i is record i; entry 0 exists and stays empty.
QList<PortListEntry> &PortList();

// Rebuilds `ports` from the area file that `config.TidePortsFileName` names in the "TS" folder.
// The name is trimmed and stored back into the record (in memory). The file is only read: a
// missing file, a name that is not a plain file name ("52 = Bad file name or number") and any
// other failure show "LoadPortsFile", a line break and the reason, and leave the empty list. A
// damaged record keeps its place as an empty entry, like entry 0; the damaged records and a
// trailing fragment too short to be a record are named under "LoadPortsFile", each once a run.
void LoadPortsFile(const QString &programFolder, ConfigurationRecord &config, QList<PortListEntry> &ports);
// The same on the program's configuration and PortList().
void LoadPortsFile(const QString &programFolder);

} // namespace velmora
