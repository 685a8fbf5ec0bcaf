#pragma once
// The window "Optimum Results": the optimisation's result lines and a bar graph of the passage
// time of every candidate departure, the longest and the shortest marked, an hour strip under
// it and a read-out of the bar under the pointer. It copies the lines or the graph, prints the
// lines, and opens the route-calculation window for the course to steer.

#include "passage/DepartureOptimisation.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;

namespace velmora {

// The bar graph (pctResults): x from 0 to N candidates, y from the axis' top down to 0 hours.
class OptimisationGraphView : public QWidget {
    Q_OBJECT
public:
    explicit OptimisationGraphView(QWidget *parent = nullptr);
    void SetGraph(const OptimisationGraph &graph, const QList<float> &times);
    // The pointer's place in graph units, or none before it has moved over the graph.
    std::optional<double> Pointer() const { return m_pointer; }
    int Candidates() const { return m_graph.Candidates; }
    double GraphX(double pixelX) const;

signals:
    void PointerMoved(double x);
    void RightPressed(QPoint global);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    OptimisationGraph m_graph;
    QList<float> m_times;
    std::optional<double> m_pointer;
};

// The hour strip (pctScale) under the graph.
class HourStripView : public QWidget {
    Q_OBJECT
public:
    explicit HourStripView(QWidget *parent = nullptr);
    void SetGraph(const OptimisationGraph &graph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OptimisationGraph m_graph;
};

class frmOptResults : public QDialog {
    Q_OBJECT
public:
    explicit frmOptResults(QWidget *parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pctResults_MouseMove(double x);
    void CopyAll();
    void CopySelected();
    void CopyGraph();
    void PrintResults();
    void CourseToSteer();

    OptimisationGraphView *pctResults;
    HourStripView *pctScale;
    QListWidget *lstResults;
    QLabel *lblCursor;
    QToolBar *Toolbar1;
    QMenu *mnuPopUp;
    QAction *mnuPopUpCTS;
    bool m_closing = false;
};

} // namespace velmora
