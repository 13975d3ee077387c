#pragma once

#include "inspectorwindow/DisplayCuts.h"

#include <QFont>
#include <QPlainTextEdit>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QThread;

namespace ombrelis::mainwindow {

// A multi-line plain-text area as the main window uses it: text in and out
// exactly as typed (no character is rewritten on the way), the colour
// scheme's background and text, Tab moves the focus, and the selection is
// hidden while another control has the focus.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextArea(QWidget* parent = nullptr);
    // Stops following its document first: the document outlives this part of
    // the area and reports changes (its underlines going) while it goes.
    ~TextArea() override;

    // The area's characters; paragraph breaks come back as '\n'. Unlike
    // toPlainText() this keeps no-break spaces, which French text is full of.
    QString Text() const;

    // A stretch without a line break never makes a paragraph of more than
    // this many UTF-16 units: longer, it is cut by display breaks where
    // inspectorwindow::DisplayCuts says, as the inspector's view cuts it. A display
    // break is in the document only: Text(), Length(), a copy and the edits
    // around it never see it.
    static constexpr qsizetype kShownParagraphChars = inspectorwindow::kShownParagraphChars;
    static constexpr qsizetype kDisplayCutWindow = inspectorwindow::kDisplayCutWindow;
    // Replaces the whole text in one change: the text-changed handlers run
    // once, and the new text is not checked or copied again to count it.
    void SetText(const QString& text);

    // A large text costs the document most of the time it takes to show:
    // a paragraph at a time. So it can be built on a worker thread with
    // Prepare, from the area's Settings taken beforehand, and shown with
    // SetText in one step.
    struct Settings
    {
        QFont font;
        qreal documentMargin = 0;
        QThread* thread = nullptr;
    };
    struct PreparedText
    {
        std::unique_ptr<QTextDocument> document;
        std::vector<int> pairs;
        std::vector<int> displayBreaks;
        // Lines joined into paragraphs, as PrepareJoined makes them.
        bool linesJoined = false;
    };
    Settings DocumentSettings() const;
    // Safe on any thread; the document belongs to the area's thread.
    static PreparedText Prepare(const QString& text, const Settings& settings);

    // A paragraph costs the document and its layout a few hundred bytes,
    // which for a large text of short lines is several times the text. So
    // PrepareJoined gathers the lines of `utf8` into paragraphs of at least
    // `paragraphBytes`, joined by line separators (U+2028): shown, edited
    // and read back by Text() as line breaks. A line separator of the text's
    // own is kept as such. Checks `keepGoing` with the share read so far
    // (0 to 1) now and then: nothing once it says stop. Safe on any thread.
    static constexpr std::size_t kJoinedParagraphBytes = 4096;
    // A line longer than this is read a piece of this size at a time, so
    // that it is never held whole beside its document.
    static constexpr std::size_t kLongLinePieceBytes = std::size_t{256} << 10;
    static std::optional<PreparedText>
    PrepareJoined(std::string_view utf8, const Settings& settings,
                  const std::function<bool(double)>& keepGoing,
                  std::size_t paragraphBytes = kJoinedParagraphBytes);
    // Shows `prepared` in place of the area's text, as SetText(QString) does.
    void SetText(PreparedText prepared);
    // Replaces the whole text as one edit, a single step to undo.
    void ReplaceText(const QString& text);
    // The same with a prepared text. A text whose lines were joined (from
    // 1 MiB on) is shown in one step instead, as SetText does, without a step
    // to undo: copied in as an edit, it would hold the window for as long as
    // preparing it off the interface thread saves.
    void ReplaceText(PreparedText prepared);

    // Length in code points: a character outside the Basic Multilingual Plane
    // (a payload character, an emoji) counts one. Kept up to date edit by edit,
    // so asking costs nothing however long the text.
    qsizetype Length() const;
    // How many of those are payload characters (U+E0100..U+E01EF), kept the
    // same way.
    qsizetype PayloadLength() const { return static_cast<qsizetype>(m_payloads.size()); }

protected:
    // The selection as Text() reads it: display breaks left out, the text's
    // own characters (no-break spaces, line separators) kept.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The document's characters from `from` to `to` as Text() reads them.
    QString TextBetween(int from, int to) const;
    bool IsDisplayBreak(int position) const;
    // Inserts `text` at `cursor`, its own line separators marked as such
    // when the lines are joined, its long lines cut by display breaks.
    void InsertText(QTextCursor& cursor, const QString& text) const;
    // Whether pasting `text` at the cursor needs InsertText rather than Qt's
    // own insertion.
    bool PastesMarking(const QString& text) const;
    // A key that edits around a display break as if it were not there;
    // false when Qt's own handling will do.
    bool EditAroundDisplayBreak(QKeyEvent* event);
    // Types `text` at the cursor, as one edit, when its line separators need
    // their mark; false when Qt's own typing will do.
    bool TypeMarking(const QString& text);
    void TrackChange(int position, int removed, int added);
    void Resync();
    // Records the pairs of `text` found at `position` and after.
    void AddPairs(QStringView text, int position);

    // Where the document's surrogate pairs start, in order, kept edit by
    // edit. A copy of the text would do too, but would double the memory a
    // large text takes.
    std::vector<int> m_pairs;
    // Those of the pairs that are payload characters.
    std::vector<int> m_payloads;
    // Where the document's display breaks are, in order, kept the same way.
    std::vector<int> m_displayBreaks;
    qsizetype m_size = 0;               // the document's characters, UTF-16 units
    const QString* m_newText = nullptr; // while SetText replaces the text
    // The document's line separators are line breaks, but for those marked
    // as the text's own (PrepareJoined).
    bool m_linesJoined = false;
};

} // namespace ombrelis::mainwindow
