#include "app/EditCommands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace EditCommands {

namespace {

template <typename Editor> bool runOn(Editor* editor, const QString& name)
{
    if (name == u"EditUndo"_s)
        editor->undo();
    else if (name == u"EditCut"_s)
        editor->cut();
    else if (name == u"EditCopy"_s)
        editor->copy();
    else if (name == u"EditPaste"_s)
        editor->paste();
    else if (name == u"EditSelectAll"_s)
        editor->selectAll();
    else if (name == u"EditClear"_s) {
        if (editor->isReadOnly())
            return true;
        if constexpr (std::is_same_v<Editor, QLineEdit>) {
            editor->del();
        } else {
            QTextCursor cursor = editor->textCursor();
            cursor.removeSelectedText();
            editor->setTextCursor(cursor);
        }
    } else {
        return false;
    }
    return true;
}

} // namespace

bool isTextControl(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QLineEdit*>(widget);
}

bool run(const QString& itemName, QWidget* target)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        return runOn(plain, itemName);
    if (auto* rich = qobject_cast<QTextEdit*>(target))
        return runOn(rich, itemName);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        return runOn(line, itemName);
    return false;
}

const QStringList& itemNames()
{
    static const QStringList names{u"EditUndo"_s,  u"EditCut"_s,   u"EditCopy"_s,
                                   u"EditPaste"_s, u"EditClear"_s, u"EditSelectAll"_s};
    return names;
}

} // namespace EditCommands
