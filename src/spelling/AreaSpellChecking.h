#pragma once

// Spell checking for one plain-text area: the red underline of misspelt words
// and, in the area's context menu, the dictionary's suggestions for the word
// under the pointer, "Ignorer" and "Ajouter au dictionnaire", followed by the
// area's usual editing items.
//
// The area keeps its behaviour otherwise: a read-only area shows its
// underlines and offers "Ignorer" and "Ajouter au dictionnaire", but its
// suggestions are disabled, as they would change its text. An area whose
// context-menu policy is not the default one keeps its own menu.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMenu;
class QPlainTextEdit;

namespace ombrelis::spelling {

class SpellChecker;
class SpellingHighlighter;

class AreaSpellChecking : public QObject
{
    Q_OBJECT

public:
    // Owned by `area`; `checker` may be shared by several areas and should
    // outlive them (it is watched, so a checker that goes first only ends
    // spell checking).
    AreaSpellChecking(QPlainTextEdit& area, SpellChecker& checker);

    // The context menu for the point `viewportPosition` of the area's
    // viewport; the caller owns it. Shown by the area on its own on a context
    // menu request.
    QMenu* CreateContextMenu(QPoint viewportPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddSpellingItems(QMenu& menu, QPoint viewportPosition);

    QPlainTextEdit& m_area;
    QPointer<SpellChecker> m_checker;
    SpellingHighlighter* m_highlighter; // owned by this object
};

// Turns spell checking on for `area`; the returned object belongs to the area.
AreaSpellChecking* AttachSpellChecking(QPlainTextEdit& area, SpellChecker& checker);

} // namespace ombrelis::spelling
