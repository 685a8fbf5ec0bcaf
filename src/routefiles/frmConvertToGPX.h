#pragma once
// The two converters of the files kept before GPX: a click on a ".way" or ".rte" file shows it
// as a GPX document, which the user may edit (a description, say) and then save.

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class LegacyConverterWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Waypoints, Route };

protected:
    LegacyConverterWindow(Kind kind, QWidget *parent);

private:
    void Form_Load();
    QString ListFolder() const;
    void fillist_Click();
    void cmdSave_Click();

    Kind m_kind;
    QListWidget *fillist;
    QLabel *Label7;
    QLabel *Label6;
    QPlainTextEdit *Text1;
    QPlainTextEdit *txtgpx;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QString m_chosenFile;
};

// "Convert Existing Velmora waypoint file to GPX format".
class frmConvertWayToGPX : public LegacyConverterWindow {
    Q_OBJECT
public:
    explicit frmConvertWayToGPX(QWidget *parent = nullptr);
};

// "Convert Existing Velmora Route File to GPX format".
class frmConvertRouteToGPX : public LegacyConverterWindow {
    Q_OBJECT
public:
    explicit frmConvertRouteToGPX(QWidget *parent = nullptr);
};

} // namespace velmora
