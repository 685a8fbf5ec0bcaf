/*
 * Hooks a character filter to a line edit's user edits, rewriting the text and pulling the cursor
 * back by the number of dropped characters.
 */
#include "instruments/WindowControls.h"

#include "platform/Beep.h"

#include <algorithm>

namespace velmora {

void KeepTypedCharacters(QLineEdit *box, CharacterFilter filter)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, filter = std::move(filter)](const QString &text) {
        QString kept;
        for (const QChar c : text) {
            if (const std::optional<QChar> taken = filter(c))
                kept += *taken;
        }
        if (kept == text)
            return;
        // A filter that only swaps characters keeps the size, so it neither beeps nor moves the
        // cursor.
        if (kept.size() != text.size())
            Beeps::Beep();
        const int cursor = box->cursorPosition() - int(text.size() - kept.size());
        box->setText(kept);
        box->setCursorPosition(std::max(cursor, 0));
    });
}

} // namespace velmora
