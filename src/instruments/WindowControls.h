#pragma once
// Small pieces the instrument windows build their controls with.

#include <QChar>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// The control under its control name, so tests and the menus find it.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A push button that Enter in a text box does not press.
inline QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

// What a box takes of a typed character: itself, another in its place (a capital), or nothing.
using CharacterFilter = std::function<std::optional<QChar>(QChar)>;

// Applies the filter to typed and pasted text alike; a dropped character beeps.
void KeepTypedCharacters(QLineEdit *box, CharacterFilter filter);

} // namespace velmora
