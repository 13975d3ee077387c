/*
 * Adds spell checking to a QPlainTextEdit. A SpellingHighlighter underlines words in the document.
 * An event filter on both the area and its viewport replaces the context menu with the standard
 * one plus, for a misspelled word under the pointer or caret, suggestions and "Ignorer" and
 * "Ajouter au dictionnaire" items. AttachSpellChecking creates the object as a child of the area,
 * so it is destroyed along with the area.
 */
#include "spelling/AreaSpellChecking.h"

#include "spelling/SpellChecker.h"
#include "spelling/SpellingHighlighter.h"
#include "spelling/WordFinder.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace ombrelis::spelling {

namespace {

// Hunspell may offer more; a long menu hides the editing items.
constexpr qsizetype kMostSuggestions = 8;

// Replaces the word selected by `cursor` with `replacement`, if the word is
// still there. Payload characters inside the word are kept, after it: a
// spelling fix must not lose any part of a hidden message.
bool IsEditable(const QPlainTextEdit& area)
{
    // An area that is read-only, or lacks the TextEditable flag, gets disabled suggestions, and
    // ReplaceWord leaves it unchanged.
    return !area.isReadOnly() && area.textInteractionFlags().testFlag(Qt::TextEditable);
}

void ReplaceWord(QPlainTextEdit& area, QTextCursor cursor, const QString& original,
                 const QString& replacement)
{
    // The cursor was taken when the menu opened. If the text under it has changed since, it no
    // longer matches original and nothing is replaced.
    if (!IsEditable(area) || cursor.selectedText() != original) {
        return;
    }
    // The edit block makes the replacement a single undo step.
    cursor.beginEditBlock();
    cursor.insertText(replacement + PayloadOf(original));
    cursor.endEditBlock();
}

} // namespace

AreaSpellChecking::AreaSpellChecking(QPlainTextEdit& area, SpellChecker& checker)
    : QObject(&area), m_area(area), m_checker(&checker),
      m_highlighter(new SpellingHighlighter(area.document(), checker))
{
    // Owned by this object, so it survives a document swap and FollowDocument can move it to the
    // new document.
    m_highlighter->setParent(this);
    // Mouse requests reach the viewport, keyboard ones the area itself.
    area.viewport()->installEventFilter(this);
    area.installEventFilter(this);
    // A large text may come as a whole new document: the underlines follow.
    connect(&area, &QPlainTextEdit::textChanged, this, [this] {
        if (m_highlighter->document() != m_area.document()) {
            m_highlighter->FollowDocument(m_area.document());
        }
    });
}

bool AreaSpellChecking::eventFilter(QObject* watched, QEvent* event)
{
    // Only context-menu events are handled, and only when checking is enabled and the area uses
    // its default menu; every other event passes on untouched.
    if (event->type() != QEvent::ContextMenu || !m_checker || !m_checker->IsEnabled() ||
        m_area.contextMenuPolicy() != Qt::DefaultContextMenu) {
        return QObject::eventFilter(watched, event);
    }
    auto* request = static_cast<QContextMenuEvent*>(event);
    QPoint position = request->pos();
    // Events on the area carry area coordinates; they are mapped to the viewport coordinates that
    // cursorForPosition and createStandardContextMenu expect.
    if (watched == &m_area) {
        position = m_area.viewport()->mapFrom(&m_area, position);
    }
    // A menu opened from the keyboard uses the caret's position, not the mouse's.
    if (request->reason() == QContextMenuEvent::Keyboard) {
        position = m_area.cursorRect().center();
    }
    QMenu* menu = CreateContextMenu(position);
    // popup returns at once, so the menu deletes itself when it closes. Returning true keeps the
    // area from opening its own menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request->globalPos());
    request->accept();
    return true;
}

QMenu* AreaSpellChecking::CreateContextMenu(QPoint viewportPosition)
{
    QMenu* menu = m_area.createStandardContextMenu(viewportPosition);
    if (m_checker && m_checker->IsEnabled()) {
        AddSpellingItems(*menu, viewportPosition);
    }
    return menu;
}

void AreaSpellChecking::AddSpellingItems(QMenu& menu, QPoint viewportPosition)
{
    const QTextCursor pointer = m_area.cursorForPosition(viewportPosition);
    const QTextBlock block = pointer.block();
    const std::optional<Word> word = WordAt(block.text(), pointer.positionInBlock());
    // No word at the position, or a correctly spelled word, leaves only the standard items.
    if (!word || m_checker->IsCorrect(word->text)) {
        return;
    }

    // Converts block offsets to document positions. For example, a word at offset 4 with length 5,
    // in a block starting at 100, spans positions 104 to 109.
    QTextCursor selection(m_area.document());
    selection.setPosition(block.position() + int(word->position));
    selection.setPosition(block.position() + int(word->position + word->length),
                          QTextCursor::KeepAnchor);
    const QString original = selection.selectedText();

    // Null when the menu has no items; insertAction then appends, so the spelling items still
    // appear, in insertion order.
    QAction* first = menu.actions().value(0);
    const auto insert = [&](QAction* action) { menu.insertAction(first, action); };

    const QStringList suggestions = m_checker->Suggestions(word->text);
    for (const QString& suggestion :
         suggestions.first(qMin(suggestions.size(), kMostSuggestions))) {
        auto* action = new QAction(suggestion, &menu);
        action->setEnabled(IsEditable(m_area));
        QPlainTextEdit* area = &m_area;
        // Copies of the cursor and strings are captured. The connection is tied to the area, so it
        // goes away with the area.
        connect(action, &QAction::triggered, area, [area, selection, original, suggestion] {
            ReplaceWord(*area, selection, original, suggestion);
        });
        insert(action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(tr("Aucune suggestion"), &menu);
        none->setEnabled(false);
        insert(none);
    }
    menu.insertSeparator(first);

    const QString text = word->text;
    // A QPointer, so that a checker deleted while the menu is open is skipped, not called.
    QPointer<SpellChecker> checker = m_checker;
    auto* ignore = new QAction(tr("Ignorer"), &menu);
    connect(ignore, &QAction::triggered, this, [checker, text] {
        if (checker) {
            checker->Ignore(text);
        }
    });
    insert(ignore);
    auto* add = new QAction(tr("Ajouter au dictionnaire"), &menu);
    connect(add, &QAction::triggered, this, [checker, text] {
        if (checker) {
            checker->AddToPersonalDictionary(text);
        }
    });
    insert(add);
    // The trailing separator is added only when standard items follow.
    if (first != nullptr) {
        menu.insertSeparator(first);
    }
}

AreaSpellChecking* AttachSpellChecking(QPlainTextEdit& area, SpellChecker& checker)
{
    return new AreaSpellChecking(area, checker);
}

} // namespace ombrelis::spelling

#include "moc_AreaSpellChecking.cpp"
