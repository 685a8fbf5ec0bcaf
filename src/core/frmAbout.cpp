/*
 * Builds the about dialog: the application icon, a larger bold title and the version compiled in
 * from VELMORA_VERSION, with OK accepting the dialog.
 */
#include "core/frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION is set by the build from the project's version"
#endif

namespace velmora {

QString frmAbout::ProgramTitle() { return QStringLiteral("Velmora"); }

// VELMORA_VERSION must expand to a string literal, because QStringLiteral pastes it into one.
QString frmAbout::ProgramVersion() { return QStringLiteral(VELMORA_VERSION); }

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(48, 48));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // The title is 1.6 times the label's point size, so 9 points becomes 14.4.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    // AlignTop keeps the icon level with the title when the text column is taller.
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line1);
    layout->addLayout(buttons);

    setWindowTitle(QStringLiteral("About"));
    lblTitle->setText(ProgramTitle());
    lblVersion->setText(QStringLiteral("Version ") + ProgramVersion());

    // The size is set before the move, because the centring below uses width() and height().
    resize(360, 170);
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->geometry();
    // The box is centred on the parent's screen, or on the primary one: on a 1920×1080 screen at
    // the origin it sits at (780, 455).
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

} // namespace velmora
