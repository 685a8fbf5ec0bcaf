/*
 * Each viewer reads its file once in its constructor and turns the records into lines that are
 * made only when the list draws them. `LinesModel` keeps a row count and a line-making function.
 * `WindDataViewer` puts that model into its list view through `SetLines`. The count stops at the
 * first record that yields no line, so the function is only ever asked for rows whose records have
 * one. If the file cannot be read, a warning is logged and the list is left without a model, so it
 * shows nothing.
 */
#include "wind/frmViewSmartMet.h"

#include "platform/WindowSupport.h"
#include "wind/WindDataLines.h"
#include "wind/WindLog.h"

#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace velmora {

LinesModel::LinesModel(int count, std::function<QString(int)> line, QObject *parent)
    : QAbstractListModel(parent), m_count(count), m_line(std::move(line))
{
}

// A flat list: only the root has rows, and any valid parent has no children.
int LinesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

QVariant LinesModel::data(const QModelIndex &index, int role) const
{
    // Other roles, and rows at or past `m_count`, get an empty QVariant, so `m_line` is only
    // called for rows 0 to `m_count - 1`.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return {};
    return m_line(index.row());
}

WindDataViewer::WindDataViewer(const QString &name, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setUniformItemSizes(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 480);
    CentreOnScreen(this);
}

void WindDataViewer::SetLines(int count, std::function<QString(int)> line)
{
    // The model is parented to the dialog, so it is deleted with the window; the view does not
    // take ownership of it.
    List1->setModel(new LinesModel(count, std::move(line), this));
}

namespace {

// The records up to the first that has no line: the list stops there.
template <typename Record, typename Listable>
int ListedCount(const std::vector<Record> &records, Listable listable)
{
    // For records with a line, a line, none, and a line, `stop` is the third record and the count
    // is 2, so the fourth is not listed.
    const auto stop = std::find_if_not(records.begin(), records.end(), listable);
    return int(stop - records.begin());
}

} // namespace

frmViewSmartMet::frmViewSmartMet(const QString &appDataFolder, QWidget *parent)
    : WindDataViewer(QStringLiteral("frmViewSmartMet"), QStringLiteral("View Wind Data"), parent)
{
    QString error;
    const auto records = WindWorkFileRecords(WindWorkFilePath(appDataFolder), &error);
    if (!records) {
        qCWarning(lcWind) << "the wind work file cannot be read:" << error;
        return;
    }
    // The lambda keeps its own handle on the records, so they outlive this constructor; `k` stays
    // below the listed count, so the index is inside the records.
    SetLines(ListedCount(*records, HasWindDataLine), [records](int k) { return WindDataLine((*records)[size_t(k)]).value_or(QString()); });
}

frmViewWind::frmViewWind(const QString &appDataFolder, QWidget *parent)
    : WindDataViewer(QStringLiteral("frmViewWind"), QStringLiteral("Form1"), parent)
{
    QString error;
    auto read = ReadGribPointFile(appDataFolder, &error);
    if (!read) {
        qCWarning(lcWind) << "the grid-point file cannot be read:" << error;
        return;
    }
    // The records move into a shared const vector, so the line lambda copies only a pointer and
    // the vector lives as long as the model keeps the lambda.
    const auto records = std::make_shared<const std::vector<GribPointRecord>>(std::move(*read));
    SetLines(ListedCount(*records, [](const GribPointRecord &r) { return GribPointLine(r).has_value(); }), [records](int k) { return GribPointLine((*records)[size_t(k)]).value_or(QString()); });
}

} // namespace velmora
