/*
 * Dialog for editing one leg of the route. It works on a copy of the route taken at opening. The
 * leg's own start and the next point's start are shown as the leg's ends. On Accept the route is
 * reset to the copy, the boxes are read and written back through ReadLegBoxes and ApplyLegEdit,
 * and the speed can be set on every point. The chart list and the caller's leg list are then
 * rebuilt and the dialog closes.
 */
#include "passage/frmCalcRouteModification.h"

#include "core/PositionText.h"
#include "passage/LegSetup.h"
#include "passage/PassageTexts.h"
#include "passage/PassageWindowSupport.h"
#include "passage/RoutePlanEditing.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "streams/StreamWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace velmora {

frmCalcRouteModification::frmCalcRouteModification(int leg, QListWidget *legList, QWidget *parent)
    : QDialog(parent), m_leg(leg), m_legList(legList)
{
    setObjectName(QStringLiteral("frmCalcRouteModification"));
    setWindowTitle(QStringLiteral("Form1"));
    Frame1 = new QGroupBox(QStringLiteral("Selected Leg Details"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtroutestartlat = NamedBox(Frame1, QStringLiteral("txtroutestartlat"));
    txtroutestartlong = NamedBox(Frame1, QStringLiteral("txtroutestartlong"));
    txtroutestartname = NamedBox(Frame1, QStringLiteral("txtroutestartname"));
    txtroutedestlat = NamedBox(Frame1, QStringLiteral("txtroutedestlat"));
    txtroutedestlong = NamedBox(Frame1, QStringLiteral("txtroutedestlong"));
    txtroutedestname = NamedBox(Frame1, QStringLiteral("txtroutedestname"));
    txtroutespeed = NamedBox(Frame1, QStringLiteral("txtroutespeed"));
    chkSpeed = new QCheckBox(QStringLiteral("Apply this speed to all legs of the route"), Frame1);
    chkSpeed->setObjectName(QStringLiteral("chkSpeed"));
    txtStoppedFor = NamedBox(Frame1, QStringLiteral("txtStoppedFor"));
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), Frame1), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), Frame1), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Point name"), Frame1), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), Frame1), 1, 0);
    grid->addWidget(txtroutestartlat, 1, 1);
    grid->addWidget(txtroutestartlong, 1, 2);
    grid->addWidget(txtroutestartname, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("To"), Frame1), 2, 0);
    grid->addWidget(txtroutedestlat, 2, 1);
    grid->addWidget(txtroutedestlong, 2, 2);
    grid->addWidget(txtroutedestname, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Leg speed"), Frame1), 3, 0);
    grid->addWidget(txtroutespeed, 3, 1);
    grid->addWidget(chkSpeed, 3, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Dive Time"), Frame1), 4, 0);
    grid->addWidget(txtStoppedFor, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("(Minutes)"), Frame1), 4, 2);
    cmdAccept = NamedButton(this, QStringLiteral("cmdAccept"), QStringLiteral("Accept"));
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Close"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(Frame1, 0, 0, 1, 2);
    layout->addWidget(cmdAccept, 1, 0);
    layout->addWidget(cmdExit, 1, 1);

    // Each latitude box gets '.' and N or S as extra keys, and each longitude box gets '.' and E
    // or W. Only the destination longitude box beeps when a key is refused.
    FilterTypedKeys(txtroutestartlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutedestlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutedestlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);
    FilterTypedKeys(txtroutestartlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Silent);
    // The stop box gets no extra keys.
    FilterTypedKeys(txtStoppedFor, QString(), QString(), RefusedKeys::Silent);
    connect(cmdAccept, &QPushButton::clicked, this, &frmCalcRouteModification::cmdAccept_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmCalcRouteModification::Form_Load()
{
    CentreOnScreen(this);
    // The copy is taken before the range check, so Accept always has a route to put back.
    m_copy = RouteLegs();
    // An out-of-range leg leaves every box empty.
    if (m_leg < 1 || m_leg + 1 >= m_copy.size())
        return;
    const RouteLeg &leg = m_copy[m_leg];
    const RouteLeg &next = m_copy[m_leg + 1];
    txtroutestartname->setText(leg.StartName);
    txtroutedestname->setText(leg.DestName);
    txtroutestartlat->setText(LatitudeToText(leg.StartLat));
    txtroutestartlong->setText(LongitudeToText(leg.StartLon));
    // The destination boxes show the next point's start, which ApplyLegEdit later updates along
    // with the leg.
    txtroutedestlat->setText(LatitudeToText(next.StartLat));
    txtroutedestlong->setText(LongitudeToText(next.StartLon));
    txtroutespeed->setText(PlainNumber(leg.LegSpeed));
    txtStoppedFor->setText(QString::number(leg.StopTime));
}

void frmCalcRouteModification::cmdAccept_Click()
{
    // The caller's list is cleared here and refilled only after a successful Accept.
    if (m_legList)
        m_legList->clear();
    QList<RouteLeg> &legs = RouteLegs();
    // The route is reset to the opening copy before the boxes are read.
    legs = m_copy;
    const std::optional<LegEdit> edit =
        ReadLegBoxes({txtroutestartlat->text(), txtroutestartlong->text(), txtroutestartname->text(),
                      txtroutedestlat->text(), txtroutedestlong->text(), txtroutedestname->text(), txtroutespeed->text(),
                      txtStoppedFor->text()});
    if (!edit)
        return;
    // One speed for every leg needs a speed to give them.
    bool digits = false;
    const float allSpeed = Single(LeadingNumber(txtroutespeed->text(), &digits));
    // The speed must be checked apart from ReadLegBoxes when the box is ticked. "6.5kn" gives 6.5,
    // while "abc" has no digits and is refused.
    if (chkSpeed->isChecked() && (!digits || !(allSpeed > 0) || !std::isfinite(allSpeed))) {
        Messages::Show(QStringLiteral("Must enter a valid speed"));
        return;
    }
    // Out-of-range legs are ignored inside ApplyLegEdit.
    ApplyLegEdit(legs, m_leg, *edit);
    RefreshChartRouteList();
    if (chkSpeed->isChecked()) {
        // The loop runs up to and including RoutePointCount, so every point from 1 takes the
        // speed.
        for (int i = 1; i <= RoutePointCount(legs); ++i)
            legs[i].LegSpeed = allSpeed;
    }
    // The `true` argument is passed on to LegListLines unchanged.
    if (m_legList)
        m_legList->addItems(LegListLines(legs, true));
    accept();
}

} // namespace velmora
