#pragma once

#include <QKeyEvent>
#include <initializer_list>

namespace orvin {

// Whether the event is a fresh press of one of keys, with no modifier but the keypad's: the keys
// that activate a focused button or link, not held down and not part of a shortcut.
inline bool isActivationPress(const QKeyEvent *event, std::initializer_list<int> keys)
{
    if (event->modifiers() & ~Qt::KeypadModifier || event->isAutoRepeat())
        return false;
    for (const int key : keys)
        if (event->key() == key)
            return true;
    return false;
}

} // namespace orvin
