#include "mainwindow/InvisibleInspection.h"

#include "inspector/widgets/InspectorWindow.h"
#include "mainwindow/TextArea.h"

#include <QPushButton>
#include <QTextCursor>

namespace ombrelis::mainwindow {

InvisibleInspection::InvisibleInspection(TextArea& cover, platform::Dialogs& dialogs,
                                         QWidget& parent)
    : m_cover(cover), m_dialogs(dialogs), m_parent(parent)
{
}

void InvisibleInspection::InspectInvisibleCharacters()
{
    inspector::InspectorWindow window(m_cover.Text(), &m_parent);
    window.ButtonClean()->setEnabled(!m_cover.isReadOnly());
    m_dialogs.RunModal(window);
    if (!window.CleanedText() || *window.CleanedText() == m_cover.Text()) {
        return;
    }
    // One edit block: one undo step in the cover area.
    QTextCursor cursor(m_cover.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(*window.CleanedText());
    cursor.endEditBlock();
}

} // namespace ombrelis::mainwindow
