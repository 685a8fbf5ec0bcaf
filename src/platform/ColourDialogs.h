#pragma once
// The colour dialog. The windows ask through here; tests install an answer in place of the
// dialog, so no dialog ever blocks a test.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct ColourRequest {
    QString title;
    QColor initial; // the colour the dialog starts from
};

namespace ColourDialogs {

// The chosen colour, or nothing when the user cancelled.
using Handler = std::function<std::optional<QColor>(QWidget *parent, const ColourRequest &request)>;

std::optional<QColor> GetColour(QWidget *parent, const ColourRequest &request);

// Answers the colour dialog from now on; an empty handler restores the real dialog. Returns the
// handler it replaces.
Handler SetHandler(Handler handler);

} // namespace ColourDialogs

} // namespace velmora
