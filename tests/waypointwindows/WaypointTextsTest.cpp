// The check every window that takes a waypoint name or description makes of it.

#include "waypointwindows/WaypointTexts.h"

#include "routefiles/GpxWriter.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A text is taken only when the waypoint file gives it back as it was typed (trimmed, as every
// window stores it): control characters other than a tab or a line feed are refused with one message.
TEST(WaypointEntry, ControlCharactersOtherThanATabAreRefused)
{
    const struct {
        const char *what;
        QString text;
        bool refused;
    } cases[] = {
        {"plain", QStringLiteral("Bass & Co <East>"), false},
        {"a tab inside", QStringLiteral("Bass\tEast"), false},
        {"other scripts", QStringLiteral("\u00C6r\u00F8 \u6771 \u0391"), false},
        {"a line end after it, trimmed as blanks are", QStringLiteral("Bass\n"), false},
        {"BEL", QStringLiteral("Bass\aEast"), true},
        {"ESC", QStringLiteral("\x1B[31mRed"), true},
        {"NUL", QStringLiteral("Bass") + QChar(0) + QStringLiteral("East"), true},
        {"a line feed inside", QStringLiteral("Bass\nEast"), false},
        {"a carriage return inside", QStringLiteral("Bass\rEast"), true},
        {"DEL", QStringLiteral("Bass\x7F"), true},
        {"a C1 control (NEL) inside", QStringLiteral("Bass\u0085East"), true},
    };
    const QString message =
        QStringLiteral("A waypoint name or description cannot hold control characters (only a tab may stay).");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const EntryFault expected = c.refused ? EntryFault::ControlCharacter : EntryFault::None;
        EXPECT_EQ(CheckEntryLengths(c.text), expected);
        EXPECT_EQ(CheckEntryLengths(QStringLiteral("Bass"), c.text), expected);
        EXPECT_EQ(CheckWaypointEntry(QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"), c.text), expected);
        if (c.refused) {
            EXPECT_EQ(EntryFaultText(expected), message);
            continue;
        }
        // What is taken reads back from the file as it was stored.
        const GpxWaypoint stored{50, -1, c.text.trimmed(), c.text.trimmed(), {}};
        GpxSet read;
        ResetGpxSet(read);
        ASSERT_EQ(ReadGpxDocument(WaypointGpxDocument(QList<GpxWaypoint>{stored}), read).status,
                  GpxReadStatus::Read);
        ASSERT_EQ(read.waypoints.size(), 2);
        EXPECT_EQ(read.waypoints[1].name, stored.name);
        EXPECT_EQ(read.waypoints[1].desc, stored.desc);
    }
}

} // namespace
} // namespace velmora
