#pragma once
// The wind data viewers: "View Wind Data" (frmViewSmartMet) lists what the last GRIB import put
// into the wind work file, one line per grid point and time; "Form1" (frmViewWind) lists the
// grid-point file "~GrDa.tmp", which nothing in the program writes or opens today. The lines are
// made as the list shows them, so a long forecast opens at once. Each window reads its file
// once, when it opens.

#include <QAbstractListModel>
#include <QDialog>
#include <functional>

class QListView;
class QPushButton;

namespace velmora {

// A list of `count` lines, line k made by `line(k)` when it is shown.
class LinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    LinesModel(int count, std::function<QString(int)> line, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_count;
    std::function<QString(int)> m_line;
};

// A list and an OK button that closes it.
class WindDataViewer : public QDialog {
    Q_OBJECT
protected:
    WindDataViewer(const QString &name, const QString &caption, QWidget *parent);
    void SetLines(int count, std::function<QString(int)> line);

private:
    QListView *List1;
    QPushButton *cmdOK;
};

class frmViewSmartMet : public WindDataViewer {
    Q_OBJECT
public:
    // Reads the wind work file of `appDataFolder`.
    explicit frmViewSmartMet(const QString &appDataFolder, QWidget *parent = nullptr);
};

class frmViewWind : public WindDataViewer {
    Q_OBJECT
public:
    // Reads the grid-point file of `appDataFolder`.
    explicit frmViewWind(const QString &appDataFolder, QWidget *parent = nullptr);
};

} // namespace velmora
