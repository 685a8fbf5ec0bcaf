/*
 * Places AIS window controls from twip measures, and prints or copies a list widget line by line.
 */
#include "ais/AisWindowSupport.h"

#include "chart/Twips.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"

#include <QListWidget>
#include <QPushButton>

namespace velmora {

QRect TwipRect(int left, int top, int width, int height)
{
    // The second argument is 0 for left and width and 1 for top and height.
    return QRect(TwipsToPixels(left, 0), TwipsToPixels(top, 1), TwipsToPixels(width, 0), TwipsToPixels(height, 1));
}

QPushButton *AisButton(QWidget *window, const char *name, const QString &caption, QRect geometry)
{
    // The button is parented to the window, so Qt deletes it with the window.
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

bool PrintAisList(QListWidget *list)
{
    Printer printer;
    const double margin = RoundHalfEven(printer.Width() / 15);
    for (int i = 0; i < 6; ++i)
        printer.Print();
    for (int row = 0; row < list->count(); ++row) {
        // Selecting each row emits the list's row-change signal, so a window's selection handler
        // runs for every line as it prints.
        list->setCurrentRow(row);
        printer.SetCurrentX(margin);
        printer.Print(list->item(row)->text());
    }
    if (printer.EndDoc())
        return true;
    Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
    return false;
}

void CopyAisList(QListWidget *list)
{
    QString text;
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        text += list->item(row)->text() + QStringLiteral("\r\n");
    }
    SetClipboardText(text);
}

} // namespace velmora
