#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The standard editing commands (undo, cut, copy, paste, delete, select all),
// carried out by the text control that has the focus.
namespace ombrelis::app::editing {

// Whether `widget` is a text control that takes these commands.
bool IsTextControl(const QWidget* widget);

// Runs the command named by its menu item on `target`; false when `target` is
// no text control or the name is not an editing command.
bool Run(const QString& itemName, QWidget* target);

// The menu item names of the editing commands, in menu order.
const QStringList& ItemNames();

} // namespace ombrelis::app::editing
