#pragma once
// A tide window loaded headless on a program folder of its own: an area file of three ports
// (1 Portsmouth, 2 Dover in zone "A", 3 a port whose low waters fall below chart datum), the
// configuration on port 1, the prediction date 31 March 2026 and the clock at 10:25 that day.
// Prints go to a PDF file in the folder; messages are scripted.

#include "tides/HarmonicConstants.h"
#include "tidewindow/frmVelmoraTides.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class QAction;

namespace velmora::test {

// The area file's ports.
QList<HarmonicConstantsRecord> TideWindowPorts();

class TideWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString AreaFile() const;
    // Opens the window on the prediction date held in State() (set it before).
    void Open();
    // Sets the prediction date and reopens the window on it.
    void OpenOn(int day, int month, int year);

    template <class T>
    T *child(const char *name) const
    {
        T *c = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(const char *label) const;
    void trigger(const char *action);

    // Waits, from inside the event loops that modal dialogs run, for a modal dialog of type D and
    // runs `action` on it once; a dialog the action leaves open is then closed, so a failing test
    // cannot hang. Cancel() stops the waiting.
    template <class D>
    struct DialogWaiter : std::enable_shared_from_this<DialogWaiter<D>> {
        std::function<void(D *)> action;
        bool ran = false;
        int tries = 1000;
        void Poll()
        {
            if (tries <= 0)
                return;
            if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
                tries = 0;
                ran = true;
                action(dialog);
                if (dialog->isVisible())
                    dialog->reject();
                return;
            }
            --tries;
            QTimer::singleShot(5, [self = this->shared_from_this()] { self->Poll(); });
        }
        void Cancel() { tries = 0; }
    };

    template <class D>
    static std::shared_ptr<DialogWaiter<D>> WhenShown(const std::function<void(D *)> &action)
    {
        auto waiter = std::make_shared<DialogWaiter<D>>();
        waiter->action = action;
        QTimer::singleShot(0, [waiter] { waiter->Poll(); });
        return waiter;
    }

    // Runs `action` on the dialog of type D that `open` shows.
    template <class D>
    static void WithDialog(const std::function<void(D *)> &action, const std::function<void()> &open)
    {
        const auto waiter = WhenShown<D>(action);
        open();
        waiter->Cancel();
        EXPECT_TRUE(waiter->ran) << "no " << D::staticMetaObject.className() << " was shown";
    }

    QString PdfPath() const { return home.filePath(QStringLiteral("printed.pdf")); }

    QTemporaryDir home;
    QString program;
    QString appData;
    ScriptedMessages messages;
    std::unique_ptr<frmVelmoraTides> window;
    QDateTime now{QDate(2026, 3, 31), QTime(10, 25)};
};

} // namespace velmora::test
