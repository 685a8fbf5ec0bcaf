#pragma once
// The whole program on a home of its own: the main window with every subsystem's commands
// installed, loaded on the home, every window a command asks for recorded in place of shown,
// and every window that shows itself closed at once.

#include "InstallCommands.h"

#include "ChartWindowTestSupport.h"
#include "FakeSerialLayer.h"
#include "TestSupport.h"
#include "mainwindow/frmChart.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "records/CalculationRecords.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::test {

// Notes every window that shows itself (by object name, else class) and closes it at once, so a
// modal one returns to the command that opened it.
class ShownWindows : public QObject {
public:
    ShownWindows(QStringList &opened, const QWidget *chart) : m_opened(opened), m_chart(chart)
    {
        qApp->installEventFilter(this);
    }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow() || widget == m_chart)
            return false;
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            return false;
        m_opened << (widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                    : widget->objectName());
        // Closed as the user closes it (a progress window takes that as Stop); a window that
        // refuses is put away all the same, so nothing waits on it.
        QTimer::singleShot(0, widget, [widget] {
            widget->close();
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
            widget->hide();
        });
        return false;
    }

private:
    QStringList &m_opened;
    const QWidget *m_chart;
};

// The names asked for that nobody registered, as the window openers log them.
inline QStringList &Unregistered()
{
    static QStringList names;
    return names;
}
inline QtMessageHandler &PreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}
inline void NoteUnregistered(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "velmora.windows") == 0)
        Unregistered() << text;
    else if (PreviousHandler())
        PreviousHandler()(type, context, text);
}

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        StartProgram();
    }
    // The sample area, as the program seeds it on a fresh home; file and printer dialogs are
    // cancelled from here on.
    void SeedHome()
    {
        Unregistered().clear();
        PreviousHandler() = qInstallMessageHandler(NoteUnregistered);
        ASSERT_TRUE(SeedSampleHome(m_home, m_folders));

        const auto cancelled = [](QWidget *, const FileRequest &) -> std::optional<QString> { return std::nullopt; };
        m_previousOpen = FileDialogs::SetOpenHandler(cancelled);
        m_previousSave = FileDialogs::SetSaveHandler(cancelled);
        m_previousFolder = FileDialogs::SetFolderHandler(cancelled);
        m_previousPrinter = Printer::SetChooseHandler([this](QWidget *) {
            m_opened << QStringLiteral("printer dialog");
            return false;
        });
    }
    // The main window started on the home.
    void StartProgram()
    {
        m_chart = std::make_unique<frmChart>();
        InstallSubsystemCommands(*m_chart);
        m_chart->Form_Load(m_folders);
        m_chart->show();
        // Every registered window records that it was asked for in place of showing.
        auto &openers = ChartWindowServices().OpenWindow;
        for (auto opener = openers.begin(); opener != openers.end(); ++opener)
            opener.value() = [this, name = opener.key()] { m_opened << name; };
        m_shown = std::make_unique<ShownWindows>(m_opened, m_chart.get());
        Settle();
        m_opened.clear();
    }
    void TearDown() override
    {
        m_shown.reset();
        m_chart.reset();
        Settle();
        FileDialogs::SetOpenHandler(m_previousOpen);
        FileDialogs::SetSaveHandler(m_previousSave);
        FileDialogs::SetFolderHandler(m_previousFolder);
        Printer::SetChooseHandler(m_previousPrinter);
        ChartWindowServices() = ChartWindowHooks{};
        qInstallMessageHandler(PreviousHandler());
        // Every window a command asks for has an owner that registered it.
        EXPECT_EQ(Unregistered(), QStringList());
    }

    // Lets the windows that showed close, and those that close themselves go.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QAction *Item(const QString &name) const { return m_chart->findChild<QAction *>(name); }

    // Chooses a menu item whatever its greying: what is under test is where the item leads, and
    // the command's own checks decide the rest.
    void Choose(QAction *item)
    {
        item->setEnabled(true);
        item->trigger();
        Settle();
    }

    // Opens a toolbar group and clicks one of its buttons ("cmdFile(5)").
    void Click(const QString &button)
    {
        auto *opener = m_chart->findChild<QPushButton *>(button.section(u'(', 0, 0) + QStringLiteral("(0)"));
        auto *command = m_chart->findChild<QPushButton *>(button);
        ASSERT_TRUE(opener && command) << button.toStdString();
        opener->click();
        command->click();
        Settle();
    }

    static void LayRoute()
    {
        const GpxWaypoint points[] = {{50.5f, -1.5f, QStringLiteral("A"), {}, {}},
                                      {50.7f, -1.4f, QStringLiteral("B"), {}, {}}};
        const float speeds[] = {5.0f, 5.0f};
        MakeRouteCurrent(points, speeds);
    }
    static void SetResults(int upper) { RouteResultText() = QStringList(upper + 1, QStringLiteral("line")); }

    QTemporaryDir m_home;
    Folders m_folders;
    ScriptedMessages m_messages;
    FakeSerialLayer m_serial;
    FileDialogs::Handler m_previousOpen, m_previousSave, m_previousFolder;
    Printer::ChooseHandler m_previousPrinter;
    QStringList m_opened;
    std::unique_ptr<frmChart> m_chart;
    std::unique_ptr<ShownWindows> m_shown;
};

} // namespace velmora::test
