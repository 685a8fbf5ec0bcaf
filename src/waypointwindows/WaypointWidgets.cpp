/*
 * Helpers shared by the waypoint and route windows. They name and set up controls, save a GPX
 * document, open or delete a file and report failures, read or set a list's selected row, and
 * attach key filters to text boxes. SaveGpxAs chains the save helpers in a fixed order:
 * ChosenFile, GpxPathFromChosen, OverwriteAllowed, WriteGpxFile, and ShowNothingSaved only when
 * the write fails. The key filters are created with the box as their first argument, and the new
 * object is not kept here.
 */
#include "waypointwindows/WaypointWidgets.h"

#include "core/Navigation.h"
#include "platform/Messages.h"
#include "platform/TextEditor.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

QLineEdit *NamedLineEdit(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *box = NamedBox(parent, name);
    // A zero or negative maxLength leaves the box's own default limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QRadioButton *NamedOption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

QPushButton *Tipped(QPushButton *button, const QString &toolTip)
{
    button->setToolTip(toolTip);
    return button;
}

std::optional<QString> ChosenFile(const std::optional<QString> &answer)
{
    // A cancelled dialog gives no answer. A path whose last part is blank also counts as nothing
    // chosen, for example "/maps/" or "/maps/ ", whose trimmed file name is empty.
    if (!answer || QFileInfo(*answer).fileName().trimmed().isEmpty())
        return std::nullopt;
    return answer;
}

bool OverwriteAllowed(const QString &path)
{
    // The question is asked only when a file already exists, because the || stops at the first
    // true result.
    return !FileExists(path)
           || Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) == MessageAnswer::Yes;
}

void ShowNothingSaved(const QString &reason)
{
    Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + reason);
}

void SaveGpxAs(QWidget *parent, const SaveFileRequest &request, const QByteArray &document)
{
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetSaveFileName(parent, request));
    if (!chosen)
        return;
    // The overwrite check and the write both use this adjusted path, not the raw answer from the
    // dialog.
    const QString path = GpxPathFromChosen(*chosen);
    if (!OverwriteAllowed(path))
        return;
    QString error;
    if (!WriteGpxFile(path, document, &error))
        ShowNothingSaved(error);
}

void ShowFileInEditor(const QString &path)
{
    QString reason;
    // A missing file is reported before any program is started. Only when the file exists is the
    // editor tried.
    if (!QFileInfo(path).isFile())
        reason = QStringLiteral("The file %1 does not exist").arg(path);
    else if (!TextEditor::Open(path))
        reason = QStringLiteral("No program could be started to show %1").arg(path);
    if (!reason.isEmpty())
        Messages::Show(QStringLiteral("Nothing opened, there was an error: ") + QStringLiteral("\r\n") + reason);
}

bool DeleteFileOrSay(const QString &path, const QString &what)
{
    // Checking isFile first means a folder or a missing path never reaches remove(). The message
    // then says "it is not a file" instead of QFile's error text.
    const bool isFile = QFileInfo(path).isFile();
    QFile file(path);
    if (isFile && file.remove())
        return true;
    Messages::Show(QStringLiteral("The %1 %2 could not be deleted: %3")
                       .arg(what, path, isFile ? file.errorString() : QStringLiteral("it is not a file")));
    return false;
}

int SelectedRow(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // A current item is not enough: when the current item has been deselected, the result is still
    // -1.
    return item && item->isSelected() ? list->currentRow() : -1;
}

void SelectRow(QListWidget *list, int row)
{
    // Out of range clears both the current row and the selection, so SelectedRow returns -1
    // afterwards. For example, row 5 in a five-row list, or -1, clears the list.
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(row);
    // Scrolls so the newly current row is visible.
    list->scrollToItem(list->item(row));
}

void FilterPositionKeys(QLineEdit *box, const QString &letters, bool beep)
{
    // The allowed set is whatever DigitsAnd builds from ".", the given letters and the beep flag.
    new KeyFilter(box, DigitsAnd(QStringLiteral("."), letters, beep));
}

void DropKeys(QWidget *box, const QString &characters)
{
    new KeyFilter(box, [characters](QChar c) -> std::optional<QString> {
        // A listed character is replaced by an empty string. Any other character is passed through
        // unchanged.
        return characters.contains(c) ? QString() : QString(c);
    });
}

void DropAllKeys(QWidget *box)
{
    // Every character is replaced by an empty string.
    new KeyFilter(box, [](QChar) -> std::optional<QString> { return QString(); });
}

} // namespace velmora
