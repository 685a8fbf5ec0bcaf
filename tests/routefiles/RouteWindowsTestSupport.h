#pragma once
// A user-file folder, answered file dialogs and a recording main window for the route and
// waypoint windows.

#include "TestSupport.h"
#include "core/ChartServices.h"
#include "platform/FileDialogs.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"

#include <QDir>
#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace velmora::test {

// Records what a window asked of the main window.
class RecordingChart : public ChartServices {
public:
    void UpdateStatusBar() override { calls << "UpdateStatusBar"; }
    void UpdateRouteCombo() override { calls << "UpdateRouteCombo"; }
    void RouteReplaced() override { calls << "RouteReplaced"; }
    void EnableRouteMenus() override { calls << "EnableRouteMenus"; }
    void SetRouteListVisible(bool visible) override { calls << (visible ? "ShowRouteList" : "HideRouteList"); }
    void SetRouteListEnabled(bool enabled) override { calls << (enabled ? "EnableRouteList" : "DisableRouteList"); }
    void ClearRouteList() override { calls << "ClearRouteList"; }
    void SetMenuEnabled(const QString &name, bool enabled) override
    {
        calls << name + (enabled ? " on" : " off");
    }
    void RefreshChart() override { calls << "RefreshChart"; }

    QStringList calls;
};

// A data folder with the user-file folders, the configured waypoint folder pointing into it,
// file dialogs answered from scripts, and the main window replaced by a recorder.
class RouteWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedStartup = Startup();
        m_savedConfig = Configuration();
        Startup().DataFolder = m_dir.path();
        for (const char *sub : {"Routes", "Waypoints", "Tracks", "Google Earth"})
            QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles/") + QString::fromLatin1(sub));
        Configuration().WaypointFolder.setText(folder("Waypoints"));
        Configuration().VesselSpeed = 5.0f;
        SetChart(&chart);
        m_oldOpen = FileDialogs::SetOpenHandler([this](QWidget *, const OpenFileRequest &request) {
            openRequests.append(request);
            return next(openAnswers);
        });
        m_oldSave = FileDialogs::SetSaveHandler([this](QWidget *, const SaveFileRequest &request) {
            saveRequests.append(request);
            return next(saveAnswers);
        });
    }
    void TearDown() override
    {
        FileDialogs::SetOpenHandler(m_oldOpen);
        FileDialogs::SetSaveHandler(m_oldSave);
        SetChart(nullptr);
        Startup() = m_savedStartup;
        Configuration() = m_savedConfig;
    }

    // "<data>/VelmoraFiles/<sub>/".
    QString folder(const char *sub) const
    {
        return m_dir.path() + QStringLiteral("/VelmoraFiles/") + QString::fromLatin1(sub) + u'/';
    }

    static std::optional<QString> next(std::deque<std::optional<QString>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Clicks the entry of a list that shows `text`, as the user would.
    static void clickItem(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    QTemporaryDir m_dir;
    RecordingChart chart;
    ScriptedMessages messages;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    QList<OpenFileRequest> openRequests;
    QList<SaveFileRequest> saveRequests;

private:
    StartupValues m_savedStartup;
    ConfigurationRecord m_savedConfig;
    FileDialogs::OpenHandler m_oldOpen;
    FileDialogs::SaveHandler m_oldSave;
};

template <typename T>
T *Find(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The route the route save tests start from: three points, the middle one unnamed. The route in
// use before is put back afterwards.
class ThreePointRouteFixture : public RouteWindowFixture {
protected:
    void SetUp() override
    {
        RouteWindowFixture::SetUp();
        m_savedRoute = RouteLegs();
        const QList<GpxWaypoint> points{{50.5f, -1.25f, QStringLiteral("Start"), {}, {}},
                                        {50.6f, -1.3f, {}, {}, {}},
                                        {50.7f, -1.4f, QStringLiteral("End"), {}, {}}};
        RouteLegs() = BuildRouteFromPoints(points, 5, 14, 292);
    }
    void TearDown() override
    {
        RouteLegs() = m_savedRoute;
        RouteWindowFixture::TearDown();
    }
    QList<RouteLeg> m_savedRoute;
};

} // namespace velmora::test
