#pragma once
// The help documents the program ships, kept in the "PDF" folder of the program folder where
// the document viewer opens them by file name.

#include <QString>
#include <QStringList>

namespace velmora {

namespace HelpDocuments {
inline const QString kOverview = QStringLiteral("Overview.pdf");
inline const QString kMouseAndKeyboard = QStringLiteral("Mouse Screen and Keyboard.pdf");
inline const QString kToolbar = QStringLiteral("Toolbar.pdf");
inline const QString kWaypoints = QStringLiteral("Waypoints.pdf");
inline const QString kOperationWithGps = QStringLiteral("Operation With GPS.pdf");
// The full manual, named after the product.
inline const QString kFullManual = QStringLiteral("Velmora.pdf");

// Every document above, the full manual first.
QStringList All();
} // namespace HelpDocuments

// Copies each help PDF of `helpFolder` that the program folder's "PDF" folder lacks into it,
// creating that folder when needed. Documents already there are left alone, so a user's own
// copy is never overwritten. Returns false only when a copy failed; an empty or missing
// `helpFolder` is not a failure.
bool SeedHelpDocuments(const QString &programFolder, const QString &helpFolder);

} // namespace velmora
