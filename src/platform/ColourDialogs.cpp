#include "platform/ColourDialogs.h"

#include <QColorDialog>
#include <utility>

namespace velmora::ColourDialogs {

namespace {
Handler g_handler;
} // namespace

std::optional<QColor> GetColour(QWidget *parent, const ColourRequest &request)
{
    if (g_handler)
        return g_handler(parent, request);
    // An invalid colour is how the dialog says it was cancelled.
    const QColor chosen = QColorDialog::getColor(request.initial, parent, request.title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

Handler SetHandler(Handler handler) { return std::exchange(g_handler, std::move(handler)); }

} // namespace velmora::ColourDialogs
