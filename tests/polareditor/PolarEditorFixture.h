#pragma once
// What the polar editor's tests start from: a polar database written by the sqlite3 program in a
// temporary folder, opened into Polars() with one set-up selected, the editor's picked angle
// cleared, and scripted messages. What the editor writes is read back with the sqlite3 program.

#include "PolarFixture.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::test {

class PolarStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.path() + QStringLiteral("/Polars.mdb"); }

    // Writes the database, opens it and selects `setUp`; fails the test when that fails.
    void Open(const QStringList &setUps, const QList<PolarTable> &tables, const QString &setUp);
    // "Main and Genoa", the standard table, selected.
    void OpenStandard();
    // Runs statements on the file with the sqlite3 program.
    void Sql(const QString &sql) const;
    // One column of a table as the sqlite3 program reads it (quote(): NULL, 6.2, 'text'), row by
    // row in stored order.
    QStringList Column(const QString &table, const QString &column) const;

    ScriptedMessages messages;

private:
    QTemporaryDir m_dir;
};

// The rows of a table as JSON arrays of their cells (null for a NULL cell), for the tools that
// write or check tables outside the program.
QJsonArray PolarRowsJson(const PolarTable &table);

// The default locale for a scope.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_previous;
};

} // namespace velmora::test
