#pragma once
// The diamond-file choice of the chart's F8 key: "Load TidalStream (l25)" asks for a ".l25"
// file, starting in the configured chart folder, and keeps the choice in StreamFileName for
// the chart window to load when this window has closed.

#include <QDialog>

class QPushButton;

namespace velmora {

class frmSelectL25 : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectL25(QWidget *parent = nullptr);

private:
    void cmdLoadStream_Click();

    QPushButton *cmdLoadStream;
    QPushButton *Command1;
};

} // namespace velmora
