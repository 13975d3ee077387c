/*
 * Runs the invisible-character analysis of the cover text under the progress dialog, opens the
 * inspector window modally on the result, and writes back any cleaned text it returns. The
 * analysis lands in a local optional that the job captures by reference.
 */
#include "mainwindow/InvisibleInspection.h"

#include "inspectorwindow/InspectorWindow.h"
#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/LoadProgressDialog.h"
#include "mainwindow/TextArea.h"

#include <QPushButton>
#include <optional>
#include <utility>

namespace ombrelis::mainwindow {

InvisibleInspection::InvisibleInspection(TextArea& cover, platform::Dialogs& dialogs,
                                         platform::Cursors& cursors, BackgroundTextLoader& loader,
                                         QWidget& parent)
    : m_cover(cover), m_dialogs(dialogs), m_cursors(cursors), m_loader(loader), m_parent(parent)
{
}

void InvisibleInspection::InspectInvisibleCharacters()
{
    // The document is read here, on its own thread; the rest on the worker.
    const QString text = m_cover.Text();
    std::optional<inspectorwindow::InspectorWindow::Analysis> analysis;
    // The analysis reports a fraction from 0 to 1, shown as a percentage (0.42 becomes 42);
    // returning false after a cancel stops it.
    const auto job = [&analysis, &text](BackgroundTextLoader::Progress& progress) {
        analysis =
            inspectorwindow::InspectorWindow::Analyse(ToUtf8(text), [&progress](double done) {
                progress.Report(static_cast<int>(done * 100));
                return !progress.IsCancelled();
            });
    };
    // A false from Run or an empty analysis ends the command without opening the window.
    if (!m_loader.Run(LoadProgressDialog::Reading::CoverInspection(), job) || !analysis) {
        return;
    }
    // Showing a long text takes a moment too.
    m_cursors.SetApplicationCursor(platform::CursorShape::Wait);
    inspectorwindow::InspectorWindow window(std::move(*analysis), &m_parent);
    m_cursors.RestoreApplicationCursor();
    // Cleaning is offered only while the cover is editable, so it follows the edit lock.
    window.ButtonClean()->setEnabled(!m_cover.isReadOnly());
    m_dialogs.RunModal(window);
    // No cleaned text, or text equal to the current cover, leaves the area and its undo history
    // untouched.
    if (!window.CleanedText() || *window.CleanedText() == m_cover.Text()) {
        return;
    }
    // One step to undo in the cover area.
    m_cover.ReplaceText(*window.CleanedText());
}

} // namespace ombrelis::mainwindow
