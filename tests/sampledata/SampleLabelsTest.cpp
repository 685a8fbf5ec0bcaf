// The sample area as a new user first sees it: on every chart at the zoom a chart opens at
// (50 %, the view of a first start), the names the program writes beside wrecks, obstructions and
// the sample waypoints stand clear of each other, of the chart's title block and of its printed
// diamonds.
//
// The label boxes are the program's own: its label font, its conversion of image pixels to the
// view, and the text box its labels are written in. What the chart carries is read from the
// image itself: the title block (and the warning) are the only white on a sample chart, the
// diamonds the only magenta, and their letters the only black outside the title block.

#include "chart/ChartMarkers.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/StartupValues.h"
#include "routefiles/GpxWriter.h"

#include "SampleFixture.h"
#include "TestSupport.h"

#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::SampleFile;
using test::SampleHome;

constexpr double kOpeningZoom = 0.5;

struct Label {
    QString what;
    QRect box; // view pixels
};

// What the chart's own print is at an image pixel, if anything a label must not cover.
const char *PrintAt(const QImage &chart, int x, int y)
{
    const QRgb p = chart.pixel(x, y);
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r >= 200 && b >= 200 && g <= 100)
        return "a diamond";
    if (std::max({r, g, b}) <= 20)
        return "a diamond's letter or the title";
    if (std::min({r, g, b}) >= 250)
        return "the title block or the warning";
    return nullptr;
}

class SampleLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        Startup().DataFolder = SampleHome();
        Configuration() = DefaultConfiguration(SampleHome(), SampleHome());
        ReadChartsTable();
        LoadWrecksForDisplay();
        ResetGpxSet(waypoints);
        ASSERT_EQ(ReadGpxDocument(SampleWaypointDocument(), waypoints).status, GpxReadStatus::Read);
        QImage canvas(1, 1, QImage::Format_RGB32);
        QPainter dc(&canvas);
        font = SelectFont(dc, QStringLiteral("Arial"), int16_t(Configuration().WaypointTextSize));
    }
    void TearDown() override { EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString(); }

    // The labels the painters write on `chart`, placed as the view at the opening zoom puts them.
    QList<Label> labelsOn(const ChartRecord &chart, const ChartView &view) const
    {
        const QFontMetrics metrics(font);
        const double ppd = PixelsPerDegreeLonOf(chart);
        const auto place = [&](float lat, float lon) {
            return view.ImageToViewer(QPoint(LonToX(chart, ppd, lon), LatToY(chart, lat)));
        };
        const auto inside = [&](float lat, float lon) {
            return chart.LeftLon < lon && lon < chart.rightLon && chart.LowerLat < lat && lat < chart.UpperLat;
        };
        QList<Label> labels;
        const QList<WreckRecord> &wrecks = ChartWrecks();
        for (int i = 1; i < wrecks.size(); ++i) {
            const WreckRecord &w = wrecks[i];
            // A wreck whose name holds "UNK" goes unlabelled; an obstruction never does.
            if (!inside(w.latitude, w.longitude) || (w.IsWreck == -1 && w.name.contains(QStringLiteral("UNK"))))
                continue;
            const QString text = w.name.trimmed();
            labels.append({text, QRect(place(w.latitude, w.longitude), QSize(metrics.horizontalAdvance(text), metrics.height()))});
        }
        for (const GpxWaypoint &w : waypoints.waypoints) {
            if (w.name.isEmpty() || !WithinMarkerMargins(chart, w.lat, w.lon))
                continue;
            // The name, and its description ten pixels lower, make one block.
            const QPoint at = place(w.lat, w.lon);
            QRect box(at, QSize(metrics.horizontalAdvance(TrimAtNul(w.name).trimmed()), metrics.height()));
            const QString desc = TrimAtNul(w.desc).trimmed();
            if (!desc.isEmpty())
                box |= QRect(at + QPoint(0, 10), QSize(metrics.horizontalAdvance(desc), metrics.height()));
            labels.append({QStringLiteral("waypoint ") + w.name, box});
        }
        return labels;
    }

    GpxSet waypoints;
    QFont font;
    test::ScriptedMessages messages;
};

TEST_F(SampleLabels, NoLabelCoversAnotherTheTitleBlockOrADiamond)
{
    ASSERT_GE(ChartCatalogue().size(), 4);
    ASSERT_GT(ChartWrecks().size(), 100);
    for (const ChartRecord &chart : ChartCatalogue()) {
        SCOPED_TRACE(chart.chartNumber.toStdString());
        QImageReader reader(SampleFile(QStringLiteral("Charts/") + chart.chartNumber + QStringLiteral(".l55")));
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();

        ChartView view;
        view.resize(image.size() * kOpeningZoom + QSize(40, 40));
        view.show();
        view.SetImage(image);
        view.SetZoom(kOpeningZoom);
        const QRect onView = view.ImageOnViewer();
        ASSERT_TRUE(QRect(QPoint(0, 0), view.viewport()->size()).contains(onView));

        const QList<Label> labels = labelsOn(chart, view);
        EXPECT_GT(labels.size(), 5);
        int printSeen = 0;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            for (qsizetype k = i + 1; k < labels.size(); ++k)
                EXPECT_FALSE(labels[i].box.intersects(labels[k].box))
                    << labels[i].what.toStdString() << " and " << labels[k].what.toStdString();

            // The image pixels under the label's box.
            const QRect box = labels[i].box.translated(-onView.topLeft());
            const QRect under(QPoint(int(box.left() / kOpeningZoom), int(box.top() / kOpeningZoom)),
                              QPoint(int((box.right() + 1) / kOpeningZoom) - 1, int((box.bottom() + 1) / kOpeningZoom) - 1));
            const QRect pixels = under & image.rect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    if (const char *print = PrintAt(image, x, y)) {
                        ADD_FAILURE() << labels[i].what.toStdString() << " covers " << print << " at " << x << ", " << y;
                        y = pixels.bottom();
                        break;
                    }
                }
            }
        }
        // The oracle sees the chart's print: title block, warning, diamonds and their letters.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                printSeen += PrintAt(image, x, y) != nullptr;
        EXPECT_GT(printSeen, 1000);
    }
}

} // namespace
} // namespace velmora
