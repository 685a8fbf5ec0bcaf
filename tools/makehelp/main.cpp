// makehelp: turns the help documents, written in Markdown, into the PDF files the program's
// document viewer opens.
//
//   makehelp OUTPUT.pdf INPUT.md [INPUT.md ...]
//
// Several inputs make one document in which each input starts on a new page. The PDF's title is
// the first top-level heading.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {

bool readText(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: makehelp OUTPUT.pdf INPUT.md [INPUT.md ...]\n");
        return 2;
    }

    QString markdown;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        QString text;
        if (!readText(arguments[i], text)) {
            std::fprintf(stderr, "makehelp: cannot read %s\n", qPrintable(arguments[i]));
            return 1;
        }
        markdown += text + QStringLiteral("\n\n");
    }

    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

    // Every top-level heading but the first starts a new page, and the first names the PDF.
    QString title;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (title.isEmpty()) {
            title = block.text();
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }

    QPdfWriter writer(arguments[1]);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Without a page size of its own the document lays itself out on the writer's pages with
    // 2 cm margins and numbers them.
    document.print(&writer);
    if (!QFile::exists(arguments[1])) {
        std::fprintf(stderr, "makehelp: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
