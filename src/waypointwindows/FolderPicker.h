#pragma once
// The folder picker: the user chooses a folder; its path comes back, or an empty text when the
// user cancelled.

#include <QString>

class QWidget;

namespace velmora {

QString BrowseForFolder(QWidget *owner, const QString &title);

} // namespace velmora
