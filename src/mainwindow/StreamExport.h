#pragma once
// "Streams to CSV": the tidal stream at every loaded diamond, hour by hour over 34 whole days
// from 00:00 of the prediction day, written as the east-going ("-X") and north-going ("-Y")
// components into two text files per diamond in "VelmoraFiles/TidalComponents" below the data
// folder. The export steps the prediction time itself (user-set from its start) and leaves it at
// 00:00 of the day after the last exported day. The stream calculation and the file records are
// the stream subsystem's (CalculateDiamondStreams, DiamondStream, SaveStreamsText hooks).

#include "records/ProgramState.h"

#include <QString>
#include <functional>

namespace velmora {

inline constexpr int kStreamExportDays = 34;

// The texts of one record, as the component files hold them.
QString StreamLatitudeText(double lat);  // the full decimal text cut to 9 characters
QString StreamLongitudeText(double lon); // cut to 9, or 10 when negative
QString StreamValueText(float component); // "0.0000" cut to 6 characters
QString StreamDateText(int day, int month, int year); // "DD/MM/YYYY"

struct StreamExportSteps {
    std::function<void(const QString &caption)> showCaption; // "DD/MM/YYYY, HH:MM:00"
    std::function<void()> redraw;                           // after every hour
    // After every hour, with the hours done of the hours in all; false stops the run.
    std::function<bool(int done, int total)> progress;
};

enum class StreamExportResult {
    Finished,     // every hour written: the caller says "End of routine"
    FolderFailed, // the folder could not be made: nothing written, the reason in `error`
    WriteFailed,  // a write failed and was reported by the writer; the run stopped there
    Stopped,      // the user stopped the run
};

StreamExportResult ExportTidalStreams(const QString &dataFolder, const QString &programFolder, ProgramState &state,
                                      const StreamExportSteps &steps, QString *error = nullptr);

} // namespace velmora
