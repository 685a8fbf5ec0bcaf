/*
 * Extends the polar store fixture with a beep counter that lives from SetUp to TearDown. It also
 * adds helpers that look widgets up by object name and turn a picture box's kept shapes into lists
 * or text that a test can compare.
 */
#pragma once
// The polar editor window opened on the test's polar database and driven by its control names;
// beeps are counted, drawings read back from the picture boxes in user units.

#include "platform/Beep.h"
#include "platform/PictureBox.h"
#include "polareditor/frmEditPlot.h"
#include "wind/PolarDatabase.h"

#include "PolarEditorFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace velmora::test {

// Each test starts from the emptied polar store and editor state that PolarStoreTest sets up, and
// every beep adds one to beeps.
class EditPlotTest : public PolarStoreTest {
protected:
    void SetUp() override
    {
        PolarStoreTest::SetUp();
        Beeps::SetHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes.
        Beeps::SetHandler({});
        PolarStoreTest::TearDown();
    }

    std::unique_ptr<frmEditPlot> open()
    {
        // Builds the window on the shared polar store and shows it; the test owns the window,
        // which closes when the pointer is released.
        auto w = std::make_unique<frmEditPlot>(Polars());
        w->show();
        return w;
    }

    template <typename T>
    static T *child(QWidget *w, const QString &name)
    {
        // A missing widget is recorded as a test failure naming it, and null is returned.
        T *found = w->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static PictureBox *box(QWidget *w, const char *name) { return child<PictureBox>(w, QLatin1String(name)); }
    static QLineEdit *edit(QWidget *w, const char *name) { return child<QLineEdit>(w, QLatin1String(name)); }
    static QLineEdit *speedBox(QWidget *w, int k) { return child<QLineEdit>(w, QStringLiteral("txtEditSpeed(%1)").arg(k)); }
    static QString label(QWidget *w, const char *name) { return child<QLabel>(w, QLatin1String(name))->text(); }
    static QRadioButton *option(QWidget *w, int i)
    {
        return child<QRadioButton>(w, QStringLiteral("optWindPlot(%1)").arg(i));
    }
    static QStringList speedBoxes(QWidget *w)
    {
        QStringList texts;
        // The speed boxes are named txtEditSpeed(0) to txtEditSpeed(30).
        for (int k = 0; k < 31; ++k)
            texts << speedBox(w, k)->text();
        return texts;
    }
    // The lines a box keeps, of one colour.
    static QList<PictureBox::Shape> lines(PictureBox *b, const QColor &colour)
    {
        QList<PictureBox::Shape> found;
        for (const PictureBox::Shape &s : b->persistentShapes()) {
            if (s.kind == PictureBox::Shape::Line && s.colour == colour)
                found << s;
        }
        return found;
    }
    // Everything a box keeps, as comparable text.
    static QStringList picture(PictureBox *b)
    {
        QStringList shapes;
        // Each shape becomes its kind, both end points, radius, text and colour name, so two
        // drawings compare as lists of text.
        for (const PictureBox::Shape &s : b->persistentShapes())
            shapes << QStringLiteral("%1 %2,%3 %4,%5 %6 %7 %8")
                          .arg(int(s.kind))
                          .arg(s.a.x())
                          .arg(s.a.y())
                          .arg(s.b.x())
                          .arg(s.b.y())
                          .arg(s.radius)
                          .arg(s.text, s.colour.name());
        return shapes;
    }

    int beeps = 0;
};

} // namespace velmora::test
