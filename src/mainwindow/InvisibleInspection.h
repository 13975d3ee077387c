#pragma once

#include "platform/Services.h"

class QWidget;

namespace ombrelis::mainwindow {

class BackgroundTextLoader;
class TextArea;

// Opens "Caractères invisibles" on the cover area's text, read on the window's
// worker thread (`loader`: a long text shows its progress and can be given up).
// "Nettoyer" there puts the text without the chosen kinds back into the cover
// area as one edit, so a single undo brings the original back. While the
// areas are locked the window only shows.
class InvisibleInspection
{
public:
    InvisibleInspection(TextArea& cover, platform::Dialogs& dialogs, platform::Cursors& cursors,
                        BackgroundTextLoader& loader, QWidget& parent);

    void InspectInvisibleCharacters();

private:
    TextArea& m_cover;
    platform::Dialogs& m_dialogs;
    platform::Cursors& m_cursors;
    BackgroundTextLoader& m_loader;
    QWidget& m_parent;
};

} // namespace ombrelis::mainwindow
