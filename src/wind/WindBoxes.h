#pragma once
// The pieces the wind windows share: number boxes that filter the keys typed into them, and
// arrays of option buttons named as control arrays ("optDirTrue(4)").

#include <QLineEdit>
#include <QList>
#include <QString>

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace velmora {

// A box that accepts the keys of its kind (the ASCII digits "0" to "9" and the characters it
// names, never the digits of other scripts); any other key that would type a printable character
// is dropped with a beep, whatever modifier is held. Keys that type nothing (arrows, Delete, Tab,
// Backspace) and the editing shortcuts (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z) pass; a paste (Ctrl+V,
// Shift+Insert) goes in only when every character of it would pass as a key and it fits the limit.
// The limit holds for typing and pasting only: texts the window sets itself are kept whole.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Accepts { Digits, DigitsAndPoints }; // "." and "," as well
    NumberBox(const QString &objectName, Accepts accepts, int typingLimit, QWidget *parent = nullptr);
    // Digits and the characters of `others`.
    NumberBox(const QString &objectName, const QString &others, int typingLimit, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool Takes(QChar c) const;
    void Paste();

    QString m_others;
    int m_limit;
};

// Option buttons `name(0)` to `name(count - 1)` with the captions, in one exclusive group whose
// id is the index.
QList<QRadioButton *> OptionArray(QWidget *parent, const QString &name, const QStringList &captions,
                                  QButtonGroup *group);

} // namespace velmora
