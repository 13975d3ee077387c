#include "mainwindow/InvisibleInspection.h"

#include "inspector/widgets/InspectorWindow.h"
#include "mainwindow/TextArea.h"

#include <QPushButton>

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
    // One step to undo in the cover area.
    m_cover.ReplaceText(*window.CleanedText());
}

} // namespace ombrelis::mainwindow
