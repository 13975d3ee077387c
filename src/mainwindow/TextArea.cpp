#include "mainwindow/TextArea.h"

#include "mainwindow/CarrierText.h"

#include <QTextDocument>

namespace ombrelis::mainwindow {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);

    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    // No visible selection without the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
}

QString TextArea::Text() const
{
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

void TextArea::SetText(const QString& text)
{
    setPlainText(text);
}

qsizetype TextArea::Length() const
{
    // A paragraph break is one character either way: no need to rewrite it.
    return CodePointCount(document()->toRawText());
}

} // namespace ombrelis::mainwindow
