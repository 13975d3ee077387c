#include "mainwindow/InvisibleInspection.h"

#include "inspector/widgets/InspectorWindow.h"
#include "mainwindow/TextArea.h"

#include <QPushButton>
#include <QTextCursor>

namespace ombrelis::mainwindow {

InvisibleInspection::InvisibleInspection(TextArea& cover, platform::Dialogs& dialogs,
                                         platform::Cursors& cursors, QWidget& parent)
    : m_cover(cover), m_dialogs(dialogs), m_cursors(cursors), m_parent(parent)
{
}

void InvisibleInspection::InspectInvisibleCharacters()
{
    // Reading a long text takes a moment (about a second for 10 MB): say so.
    m_cursors.SetApplicationCursor(platform::CursorShape::Wait);
    inspector::InspectorWindow window(m_cover.Text(), &m_parent);
    m_cursors.RestoreApplicationCursor();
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
