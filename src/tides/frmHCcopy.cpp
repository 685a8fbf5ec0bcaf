/*
 * Builds the port copy dialog, which lists the .hc files of the tide folder twice: once as sources
 * and once as destinations. Clicking a source fills List1 with its port names and remembers its
 * path in m_sourcePath. Each later click on a port appends that record's bytes to the work file
 * and shows its name in List2. Clicking a destination copies its name into the name box. Save then
 * appends every gathered record to the named file, after its last whole record, and closes the
 * dialog. The work file is removed on each opening, so a gathering lasts only as long as one
 * opening of the dialog.
 */
#include "tides/frmHCcopy.h"

#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "tides/HarmonicConstants.h"
#include "tides/PortRecordOperations.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

// Plain files matching *.hc, sorted by name without regard to case; the filter has no
// QDir::CaseSensitive flag, so ".HC" names match too. A missing folder gives an empty list.
QStringList HarmonicFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.hc")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// A destination is a bare file name inside the "TS" folder.
bool IsBareFileName(const QString &name)
{
    // ".." is refused anywhere in the name, not only as a path step, so a name such as
    // "east..west" is refused as well.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."))
           && !HasControlCharacter(name);
}

void ShowFailure(const QString &error)
{
    Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error, Messages::DefaultTitle(),
                   MessageIcon::Warning);
}

} // namespace

// Every widget is parented to the dialog, so Qt deletes them along with it.
frmHCcopy::frmHCcopy(const QString &programFolder, QWidget *tideWindow)
    : QDialog(tideWindow), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmHCcopy"));
    setWindowTitle(QStringLiteral(" Ports Copy Utility"));

    auto makeList = [this](const QString &name) {
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        return list;
    };
    auto makeLabel = [this](const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        return label;
    };
    fillist = makeList(QStringLiteral("fillist"));
    List1 = makeList(QStringLiteral("List1"));
    List2 = makeList(QStringLiteral("List2"));
    fileDestName = makeList(QStringLiteral("fileDestName"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    cmdCopy = new QPushButton(QStringLiteral("Save"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    // Without auto-default neither button becomes the dialog's default, so pressing Enter in the
    // name box does not click Save or Cancel.
    cmdCopy->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    // Four columns, in order: source files, the chosen source's ports, the ports gathered so far,
    // and destination files. The name box sits below the destinations and the buttons on the
    // bottom row.
    auto *grid = new QGridLayout(this);
    grid->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("Click on flename to display location names")), 0, 0);
    grid->addWidget(fillist, 1, 0);
    grid->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("Click on an entry to copy to destination file")), 0, 1);
    grid->addWidget(List1, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral("To Edit entries use Maintenance -> Correct menu")), 0, 2);
    grid->addWidget(List2, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Label5"),
                              QStringLiteral("Click on a filename to which ports will be added or type a new file "
                                             "name (omit the .HC extension)")),
                    0, 3);
    grid->addWidget(fileDestName, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("Save as file name")), 2, 3);
    grid->addWidget(txtName, 3, 3);
    grid->addWidget(cmdCopy, 4, 2);
    grid->addWidget(cmdCancel, 4, 3);

    connect(fillist, &QListWidget::itemClicked, this, &frmHCcopy::fillist_Click);
    // List1_Click takes no item and reads the list's current row instead; Qt lets a slot take
    // fewer arguments than the signal sends.
    connect(List1, &QListWidget::itemClicked, this, &frmHCcopy::List1_Click);
    connect(fileDestName, &QListWidget::itemClicked, this, &frmHCcopy::fileDestName_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmHCcopy::cmdCopy_Click);
    // Cancel leaves the gathered records in the work file and the destination untouched; the next
    // opening removes the work file.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Lie exactly over the tide window.
    if (tideWindow)
        setGeometry(tideWindow->geometry());

    // Every opening starts a new gathering; a work file that cannot be removed is left alone.
    QFile::remove(WorkFilePath(m_programFolder));
    const QStringList files = HarmonicFiles(TideFolder(m_programFolder));
    fillist->addItems(files);
    fileDestName->addItems(files);
}

void frmHCcopy::fillist_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    // The path is set before the read, so after a failed read, port clicks still refer to this
    // file, while List1 stays empty because it was cleared first.
    m_sourcePath = AreaFilePath(m_programFolder, item->text().trimmed());
    List1->clear();
    QString error;
    const auto names = PortNameFill(m_sourcePath, &error);
    if (!names) {
        Messages::Show(QStringLiteral("Cannot read ") + item->text().trimmed() + u'\n' + error,
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    List1->addItems(*names);
}

void frmHCcopy::List1_Click()
{
    // The row is used as the record index, which relies on PortNameFill giving one name per
    // record, in file order.
    const int row = List1->currentRow();
    if (row < 0) {
        Messages::Show(QStringLiteral("No data"));
        return;
    }
    QString error;
    const auto source = ReadHarmonicRecordBytes(m_sourcePath, &error);
    // The whole source is read again on every click; a row past its last record is reported as a
    // read failure.
    if (!source || row >= source->size()) {
        Messages::Show(QStringLiteral("Cannot read ") + m_sourcePath + u'\n' + error, Messages::DefaultTitle(),
                       MessageIcon::Warning);
        return;
    }
    const QString workFile = WorkFilePath(m_programFolder);
    const auto gathered = ReadHarmonicRecordBytes(workFile, &error, true);
    // The record is written at the index equal to the work file's current record count, that is,
    // just after the records already gathered.
    if (!gathered || !WriteRecordSafely(workFile, gathered->size(), source->at(row), &error)) {
        ShowFailure(error);
        return;
    }
    List2->addItem(HarmonicConstantsRecord::FromBytes(source->at(row)).PortName.text());
}

void frmHCcopy::fileDestName_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    // The ports gathered so far stay in the work file and are still copied.
    List2->clear();
    const QString name = item->text().trimmed();
    // The text up to the first dot, so "Solent.hc" gives "Solent" and "a.b.hc" gives "a". A name
    // with no dot gives indexOf -1, and left(-1) keeps the whole name.
    txtName->setText(name.left(name.indexOf(u'.')));
}

void frmHCcopy::cmdCopy_Click()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("No file name"));
        return;
    }
    if (!IsBareFileName(name)) {
        Messages::Show(QStringLiteral("Please type the file name alone: it may not contain \"/\", \"\\\" or \"..\"."),
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    // The extension is always added, so the user types only the bare name; the name box never
    // carries it.
    const QString destination = AreaFilePath(m_programFolder, name + QStringLiteral(".hc"));
    QString error;
    const auto gathered = ReadHarmonicRecordBytes(WorkFilePath(m_programFolder), &error, true);
    if (!gathered) {
        ShowFailure(error);
        return;
    }
    QFile existing(destination);
    QByteArray content;
    // A destination that does not exist yet leaves content empty, so the records start at offset
    // 0.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            ShowFailure(existing.errorString());
            return;
        }
        content = existing.readAll();
        existing.close();
    }
    bool written = true;
    // With nothing gathered and an existing destination, nothing is written but the dialog still
    // closes. With nothing gathered and a new name, an empty file is created.
    if (!gathered->isEmpty() || !existing.exists()) {
        // The ports go behind the destination's last record; a trailing fragment too short to
        // count as a record is overwritten.
        const qint64 end = HarmonicRecordCount(content.size()) * HarmonicConstantsRecord::RecordSize;
        // Truncates content to the end of its last whole record before the gathered records are
        // appended.
        content.resize(end, '\0');
        for (const QByteArray &record : *gathered)
            content += record;
        written = WriteFileSafely(destination, content, &error);
    }
    if (!written) {
        ShowFailure(error);
        return;
    }
    // The dialog closes only once the write has succeeded or was not needed; the work file is not
    // removed here.
    accept();
}

} // namespace velmora
