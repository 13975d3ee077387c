#pragma once

#include <QPlainTextEdit>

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

    // The area's characters; paragraph breaks come back as '\n'. Unlike
    // toPlainText() this keeps no-break spaces, which French text is full of.
    QString Text() const;
    void SetText(const QString& text);

    // Length in code points: a character outside the Basic Multilingual Plane
    // (a payload character, an emoji) counts one. Kept up to date edit by edit,
    // so asking costs nothing however long the text.
    qsizetype Length() const;

private:
    void TrackChange(int position, int removed, int added);
    void Resync();

    // The document's raw text and its surrogate pairs, in step with each edit.
    QString m_mirror;
    qsizetype m_surrogatePairs = 0;
};

} // namespace ombrelis::mainwindow
