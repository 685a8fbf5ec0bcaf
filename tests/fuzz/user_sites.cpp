// "My Sites.mdb" files as a damaged disk or another program might leave them, through the
// chart's load of the dive sites and the site editor's load and moves.

#include "FuzzSupport.h"
#include "records/ProgramState.h"
#include "wrecks/SiteEditor.h"
#include "wrecks/UserDiveSites.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velmora;
    fuzz::Initialise();
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("My Sites.mdb"));
    // A Jet file's conversion keeps the original beside; the next input must find no copy there.
    QFile::remove(path + QStringLiteral(".jet"));

    QList<UserSiteRecord> sites;
    ReadUserSites(path, sites);

    SiteCursor cursor;
    if (cursor.open(path)) {
        ProgramState state;
        for (cursor.moveFirst(); cursor.onRow() && cursor.position() < 64; cursor.moveNext()) {
            if (const std::optional<SiteCursor::Row> row = cursor.current())
                ShowSiteRow(*row, state);
        }
        cursor.moveLast();
        cursor.save(SiteBoxes{QStringLiteral("Name"), QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"),
                              {}, {}, {}, {}, {}, {}});
        cursor.add(SiteBoxes{QStringLiteral("New"), {}, {}, {}, {}, {}, {}, {}, {}});
    }
    fuzz::TakeMessageCount();
    return 0;
}
