#pragma once
// What every wind window test starts from: a program folder with a polar database of two set-ups
// ("Main and Genoa" and "No Table", which has no table), an application-data folder with its
// VelmoraFiles, the default configuration, the first-run wind settings, an empty route and
// scripted messages.

#include "TestSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {

class WindWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString appData() const { return m_appData.path(); }
    QString program() const { return m_program.path(); }
    // The bytes of "WindConfig.cfg".
    QByteArray windFile() const;
    // Lays points 1 to n of the route (and their names on the chart), each leg at 5 knots.
    void LayRoute(const QList<QPair<float, float>> &points);

    template <typename T>
    static T *Child(QWidget *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    ScriptedMessages messages;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_appData;
};

// Closes the modal window that opens next, after `check` has looked at it.
void CloseNextModal(std::function<void(QWidget *)> check = {});

} // namespace velmora::test
