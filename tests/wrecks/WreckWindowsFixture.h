#pragma once
// What the wreck and dive-site window tests share: a program folder with an area database and
// the user's dive sites, a recording main window, scripted message boxes, and the buttons and
// modal windows driven by name.

#include "TestSupport.h"
#include "WreckFixture.h"
#include "core/ChartServices.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace velmora::test {

class RecordingChart : public ChartServices {
public:
    void RefreshChart() override { ++refreshes; }
    int refreshes = 0;
};

class WreckWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedConfig = Configuration();
        m_savedState = State();
        Configuration().WaypointFolder.setText(m_folder.path() + QStringLiteral("/VelmoraFiles/Waypoints/"));
        Configuration().WaypointFileName.setText(QStringLiteral("Sample.gpx"));
        Configuration().GPSType.setText(QStringLiteral("1"));
        Configuration().GPSPort = 0;
        SetChart(&m_chart);
    }
    void TearDown() override
    {
        SetChart(nullptr);
        Configuration() = m_savedConfig;
        State() = m_savedState;
    }

    template <typename T = QAbstractButton>
    static T *Control(QWidget *window, const char *name)
    {
        T *control = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Click(QWidget *window, const char *name)
    {
        if (QAbstractButton *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name)))
            button->click();
        else if (QAction *action = window->findChild<QAction *>(QString::fromLatin1(name)))
            action->trigger();
        else
            ADD_FAILURE() << "no control " << name;
    }

    // Runs `inside` on the next modal window that opens while `action` runs, then closes it.
    // Returns the modal window's object name (empty when none opened).
    static QString WithNextModal(const std::function<void()> &action, const std::function<void(QDialog *)> &inside)
    {
        QString seen;
        // The timer fires inside the modal window's loop; one that fires later finds the test
        // step over and does nothing.
        auto active = std::make_shared<bool>(true);
        QTimer::singleShot(0, [active, &seen, &inside] {
            if (!*active)
                return;
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                seen = dialog->objectName();
                inside(dialog);
                dialog->close();
            }
        });
        action();
        *active = false;
        return seen;
    }

    ProgramFolder m_folder;
    ScriptedMessages m_messages;
    RecordingChart m_chart;
    ConfigurationRecord m_savedConfig;
    ProgramState m_savedState;
};

} // namespace velmora::test
