/*
 * Carries out the standard editing commands on a Qt text widget. It casts the widget to
 * QPlainTextEdit, QTextEdit or QLineEdit and calls the matching widget method through one
 * template. ItemNames lists the names App registers as standard handlers, and IsTextControl is
 * their availability test. The widget types accepted by IsTextControl and Run must therefore stay
 * the same.
 */
#include "app/EditCommands.h"

#include "commands/MenuItemNames.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <type_traits>

namespace ombrelis::app::editing {

namespace {

namespace item = commands::item;

template <typename Editor> void DeleteSelection(Editor* editor)
{
    // A read-only editor deletes nothing.
    if (editor->isReadOnly()) {
        return;
    }
    if constexpr (std::is_same_v<Editor, QLineEdit>) {
        // QLineEdit::del removes the selection, or the character after the cursor when nothing is
        // selected.
        editor->del();
    } else {
        // For the text editors, only the selection is removed. The cursor is copied, edited and
        // set back so that the change reaches the document.
        QTextCursor cursor = editor->textCursor();
        cursor.removeSelectedText();
        editor->setTextCursor(cursor);
    }
}

template <typename Editor> bool RunOn(Editor* editor, const QString& name)
{
    if (name == item::kEditUndo) {
        editor->undo();
    } else if (name == item::kEditRedo) {
        editor->redo();
    } else if (name == item::kEditCut) {
        editor->cut();
    } else if (name == item::kEditCopy) {
        editor->copy();
    } else if (name == item::kEditPaste) {
        editor->paste();
    } else if (name == item::kEditSelectAll) {
        editor->selectAll();
    } else if (name == item::kEditClear) {
        DeleteSelection(editor);
    } else {
        // A name outside the editing commands is refused, so Run returns false.
        return false;
    }
    return true;
}

} // namespace

bool IsTextControl(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr;
}

bool Run(const QString& itemName, QWidget* target)
{
    // A null target fails every cast and ends in false.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        return RunOn(plain, itemName);
    }
    if (auto* rich = qobject_cast<QTextEdit*>(target)) {
        return RunOn(rich, itemName);
    }
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        return RunOn(line, itemName);
    }
    return false;
}

const QStringList& ItemNames()
{
    // Built once, in the order the items appear in the Edit menu.
    static const QStringList kNames{item::kEditUndo,     item::kEditRedo,  item::kEditCut,
                                    item::kEditCopy,     item::kEditPaste, item::kEditClear,
                                    item::kEditSelectAll};
    return kNames;
}

} // namespace ombrelis::app::editing
