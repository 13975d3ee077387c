#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <memory>
#include <vector>

class QThread;

namespace ombrelis::mainwindow {

// A multi-line plain-text area as the main window uses it: text in and out
// exactly as typed (no character is rewritten on the way), white background,
// black text, Tab moves the focus, and the selection is hidden while another
// control has the focus.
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
    };
    Settings DocumentSettings() const;
    // Safe on any thread; the document belongs to the area's thread.
    static PreparedText Prepare(const QString& text, const Settings& settings);
    // Shows `prepared` in place of the area's text, as SetText(QString) does.
    void SetText(PreparedText prepared);

    // Length in code points: a character outside the Basic Multilingual Plane
    // (a payload character, an emoji) counts one. Kept up to date edit by edit,
    // so asking costs nothing however long the text.
    qsizetype Length() const;

private:
    void TrackChange(int position, int removed, int added);
    void Resync();
    // Records the pairs of `text` found at `position` and after.
    void AddPairs(QStringView text, int position);

    // Where the document's surrogate pairs start, in order, kept edit by
    // edit. A copy of the text would do too, but would double the memory a
    // large text takes.
    std::vector<int> m_pairs;
    qsizetype m_size = 0;               // the document's characters, UTF-16 units
    const QString* m_newText = nullptr; // while SetText replaces the text
};

} // namespace ombrelis::mainwindow
