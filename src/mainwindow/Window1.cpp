/*
 * Builds the main window in three steps. CreateControls places and lays out the areas, splitter,
 * counter and buttons. CreateFeatures makes the feature objects that hold the state and behaviour.
 * WireEvents connects the controls' signals to those features and the features' state signals back
 * to the Show methods, each step using the pointers the previous one filled. Menu items are found
 * by object name on the shared menu bar, so each menu update is skipped when the bar or the item
 * is absent. Opening resets spy mode, places the window and copies the current state into the
 * menus; the destructor hands the bar back unparented.
 */
#include "mainwindow/Window1.h"

#include "commands/MenuItemNames.h"
#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/CarrierTransfer.h"
#include "mainwindow/Composition.h"
#include "mainwindow/CoverImport.h"
#include "mainwindow/EditLock.h"
#include "mainwindow/FileCleaner.h"
#include "mainwindow/FileDrops.h"
#include "mainwindow/InterfaceText.h"
#include "mainwindow/InvisibleInspection.h"
#include "mainwindow/MessageProtection.h"
#include "mainwindow/SpyMode.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/WindowPlacement.h"
#include "sources/LoremIpsum.h"
#include "speech/FrenchVoices.h"
#include "speech/MessageSpeech.h"
#include "spelling/AreaSpellChecking.h"
#include "spelling/SpellChecker.h"
#include "splitter/MainWindowSplitter.h"
#include "splitter/imSplitter.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

namespace {

namespace item = commands::item;

// The built caption, three spaces and the key that reveals: Linux keyboards
// say "Alt" where the Mac shows its Option sign.
QString SpyModeCaption()
{
    // Passed through tr() so a translation can replace the caption; Event_Opening puts it on the
    // spy mode item.
    return Window1::tr("Masquer le message caché   Alt");
}

// Creates the control as a child of parent, so Qt's parent ownership deletes it with the content
// widget; the geometry is only a design position until LayOut puts the control in a layout.
template <typename Control> Control* Place(QWidget* parent, QLatin1StringView name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

void SetTextColour(QLabel& label, const QColor& colour)
{
    // Copies the label's own palette so every other role keeps its value, and changes only
    // WindowText, the role the label's text is drawn in.
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, colour);
    label.setPalette(colours);
}

// The counter's red: pure red on a light background, a lighter red that stays
// readable on a dark one.
QColor OverCapacityRed(const QPalette& colours)
{
    // Lightness runs from 0 to 255, and below 128 counts as a dark background: a window colour of
    // lightness 40 gives the lighter red, one of 240 gives pure red.
    return colours.color(QPalette::Window).lightness() < 128 ? QColor(0xFF, 0x6B, 0x6B)
                                                             : QColor(0xFF, 0, 0);
}

// Design distances of the rows under the areas, in pixels.
constexpr int kMargin = 20;
constexpr int kBottomMargin = 19;
constexpr int kAreasToCounter = 7;
constexpr int kCounterToButtons = 17;
constexpr int kLabelToCounter = 2;
constexpr int kButtonGap = 26;
// Minimum width of each of the three buttons; a caption that needs more, as with a large font,
// still widens its button.
constexpr int kButtonWidth = 150;

// The counter's bare accessible name, which ShowCounter also puts in front of the counter's text.
QString CounterName()
{
    return Window1::tr("Compteur de caractères");
}

// The plain title, which ShowProtection restores when protection turns off; it is also the
// window's accessible name.
const QString kTitle = u"Ombrelis"_s;

} // namespace

// CustomizeWindowHint turns off the default title-bar decorations, so the listed hints name each
// button the window keeps.
Window1::Window1(platform::Services& services, QMenuBar* menuBar, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(services), m_menuBar(menuBar)
{
    setObjectName(u"Window1"_s);
    setWindowTitle(kTitle);
    // Without a shared bar, every MenuItem lookup returns null and the menu updates are skipped.
    if (m_menuBar != nullptr) {
        setMenuBar(m_menuBar);
    }
    // The order matters: the features take references to the controls, the wiring needs both, and
    // the opening steps read the features' state.
    CreateControls();
    CreateFeatures();
    WireEvents();
    TextAreaCover_Opening();
    TextAreaSecret_Opening();
    Event_Opening();
}

Window1::~Window1()
{
    // Emitted before anything is torn down, so listeners can still reach the window and its
    // features.
    Q_EMIT Destroying();
    // The menu bar is shared with any later main window: take it back before
    // QMainWindow deletes its children.
    if (m_menuBar != nullptr) {
        m_menuBar->hide();
        m_menuBar->setParent(nullptr);
    }
}

void Window1::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(u"content"_s);
    setCentralWidget(content);

    // These rectangles are design positions in the 600 by 425 content; once LayOut runs, the
    // layout sets the geometry instead.
    m_textAreaCover = Place<TextArea>(content, "TextAreaCover"_L1, {20, 20, 560, 190});
    m_textAreaSecret = Place<TextArea>(content, "TextAreaSecret"_L1, {20, 229, 560, 113});

    m_buttonSave = Place<QPushButton>(content, "ButtonSave"_L1, {430, 386, 150, 20});
    m_buttonSave->setText(tr("Enregistrer..."));
    m_buttonSave->setDefault(true);
    // Save starts disabled until Composition's SaveAvailableChanged, or ShowStateInMenus, enables
    // it.
    m_buttonSave->setEnabled(false);

    m_buttonClear = Place<QPushButton>(content, "ButtonClear"_L1, {254, 386, 150, 20});
    m_buttonClear->setText(tr("Effacer"));

    m_lb1 = Place<QLabel>(content, "lb1"_L1, {20, 349, 153, 20});
    m_lb1->setText(tr("Nombre de caractères :"));
    m_labelCharacterCount = Place<QLabel>(content, "LabelCharacterCount"_L1, {175, 349, 376, 20});
    // Both labels are for display only, with no text selection, and each is a single line to begin
    // with.
    for (QLabel* label : {m_lb1, m_labelCharacterCount}) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setWordWrap(false);
    }
    // One line, unless the window is too narrow for it with a large font:
    // then it takes two rather than lose its end.
    m_labelCharacterCount->setWordWrap(true);

    m_imSplitter0 = Place<imSplitter>(content, "imSplitter0"_L1, {20, 215, 560, 10});
    splitter::ApplyMainWindowSettings(*m_imSplitter0);
    // Grip lines in the text colour of the scheme in use.
    m_imSplitter0->HandlesColor = palette().color(QPalette::WindowText);

    m_buttonCleanFile = Place<QPushButton>(content, "ButtonClearMessage"_L1, {20, 386, 150, 20});
    m_buttonCleanFile->setText(tr("Nettoyer..."));

    // Layout, accessibility texts and helps come after every control exists, since they refer to
    // all of them; ShowHelps reuses the descriptions that DescribeControls sets.
    LayOut(*content);
    DescribeControls();
    ShowHelps();

    // Runs from construction on, every kTimerPeriodMs (100 ms); WireEvents connects its timeout to
    // Timer1_Action.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(kTimerPeriodMs);
    m_timer1->start();

    // Reading order: down the window, then the buttons from left to right.
    setTabOrder(m_textAreaCover, m_imSplitter0);
    setTabOrder(m_imSplitter0, m_textAreaSecret);
    setTabOrder(m_textAreaSecret, m_buttonCleanFile);
    setTabOrder(m_buttonCleanFile, m_buttonClear);
    setTabOrder(m_buttonClear, m_buttonSave);
}

void Window1::LayOut(QWidget& content)
{
    // The rows below the areas take the height their font needs; the areas
    // and their splitter share the rest (AreasRegion), so the window can take
    // any size the desktop gives it.
    auto* rows = new QVBoxLayout(&content);
    // 20 pixels on three sides and 19 at the bottom; spacing 0 so that only the explicit spacings
    // below separate the rows.
    rows->setContentsMargins(kMargin, kMargin, kMargin, kBottomMargin);
    rows->setSpacing(0);
    // One layout item for both areas and the splitter; it gets whatever height the counter and
    // button rows leave.
    rows->addItem(new splitter::AreasRegion(*m_imSplitter0, *m_textAreaCover, *m_textAreaSecret));
    rows->addSpacing(kAreasToCounter);

    auto* counterRow = new QHBoxLayout;
    counterRow->setSpacing(kLabelToCounter);
    counterRow->addWidget(m_lb1);
    // Stretch 1 gives the counter all the spare width, while lb1 keeps its own width.
    counterRow->addWidget(m_labelCharacterCount, 1);
    rows->addLayout(counterRow);
    rows->addSpacing(kCounterToButtons);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(kButtonGap);
    buttonRow->addWidget(m_buttonCleanFile);
    // The stretch pushes Clear and Save to the right edge and keeps Clean at the left, as in the
    // design positions.
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_buttonClear);
    buttonRow->addWidget(m_buttonSave);
    rows->addLayout(buttonRow);
    for (QPushButton* button : {m_buttonCleanFile, m_buttonClear, m_buttonSave}) {
        button->setMinimumWidth(kButtonWidth);
    }
    // The labels never shrink below their text.
    m_lb1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Window1::DescribeControls()
{
    // What a screen reader says of each control: its name, and what it does
    // where the name alone does not tell.
    setAccessibleName(kTitle);
    setAccessibleDescription(
        tr("Cache un message secret dans un texte de couverture avec des caractères invisibles."));
    m_textAreaCover->setAccessibleName(tr("Texte de couverture"));
    m_textAreaCover->setAccessibleDescription(
        tr("Texte visible qui porte le message secret ; "
           "collez ici un texte reçu pour lire son message."));
    m_textAreaSecret->setAccessibleName(tr("Message secret"));
    m_textAreaSecret->setAccessibleDescription(
        tr("Message caché dans le texte de couverture par des caractères invisibles."));
    m_imSplitter0->setAccessibleName(tr("Séparateur entre le texte de couverture et le message"));
    m_imSplitter0->setAccessibleDescription(
        tr("Faites-le glisser, ou utilisez les flèches haut et bas, pour partager la hauteur entre "
           "les deux zones de texte."));
    m_lb1->setAccessibleName(tr("Nombre de caractères"));
    // A label's accessible name replaces its text: ShowCounter keeps both in step.
    m_labelCharacterCount->setAccessibleName(CounterName());
    m_labelCharacterCount->setAccessibleDescription(
        tr("Longueur du message et nombre maximal de caractères que le texte de couverture peut "
           "cacher."));
    // The buttons are named by their captions.
    for (QPushButton* button : {m_buttonSave, m_buttonClear, m_buttonCleanFile}) {
        // The captions are already set, so each accessible name is the caption text as
        // constructed.
        button->setAccessibleName(button->text());
    }
    m_buttonSave->setAccessibleDescription(
        tr("Enregistre le texte de couverture avec son message caché dans un fichier."));
    m_buttonClear->setAccessibleDescription(
        tr("Vide le texte de couverture, le message et le presse-papiers."));
    m_buttonCleanFile->setAccessibleDescription(
        tr("Retire les caractères invisibles d'un fichier texte choisi."));
}

void Window1::ShowHelps()
{
    // The placeholders are kept untranslated in the header and translated here, when shown.
    m_textAreaCover->setPlaceholderText(Translated<Window1>(kCoverPlaceholder));
    m_textAreaSecret->setPlaceholderText(Translated<Window1>(kSecretPlaceholder));
    // The buttons' tooltips say what their descriptions say to a screen reader.
    for (QPushButton* button : {m_buttonSave, m_buttonClear, m_buttonCleanFile}) {
        // Relies on DescribeControls having run first; a button without a description would get an
        // empty tooltip.
        button->setToolTip(button->accessibleDescription());
    }
}

void Window1::CreateFeatures()
{
    // Made in dependency order: the loader before the transfer, import and inspection that take
    // it; spy mode before speech and import; protection last, then handed to the transfer and the
    // import.
    m_composition = std::make_unique<Composition>(*m_textAreaCover, *m_textAreaSecret);
    m_loader = std::make_unique<BackgroundTextLoader>(m_services.dialogs, m_services.cursors, this);
    m_transfer = std::make_unique<CarrierTransfer>(
        *m_textAreaCover, *m_textAreaSecret, m_services.dialogs, m_services.clipboard, *m_loader);
    m_spyMode = std::make_unique<SpyMode>(*m_textAreaSecret, m_services.keyboard);
    m_editLock = std::make_unique<EditLock>(*m_textAreaCover, *m_textAreaSecret);
    // Speech calls these at speaking time, not now: whether spy mode is on, the message spy mode
    // keeps, the secret area's text, and how to show a message to the user.
    speech::MessageSpeech::Inputs speechInputs{
        [this] { return m_spyMode->IsOn(); },
        [this] { return m_spyMode->messageCache; },
        [this] { return m_textAreaSecret->Text(); },
        [this](const QString& text) { m_services.dialogs.ShowMessage(text); },
    };
    m_speech = std::make_unique<speech::MessageSpeech>(m_services.speech, std::move(speechInputs));
    m_coverImport = std::make_unique<CoverImport>(*m_textAreaCover, *m_textAreaSecret, *m_spyMode,
                                                  m_services.dialogs, *m_loader);
    m_fileCleaner = std::make_unique<FileCleaner>(m_services.dialogs);
    m_inspection = std::make_unique<InvisibleInspection>(*m_textAreaCover, m_services.dialogs,
                                                         m_services.cursors, *m_loader, *this);
    m_protection = std::make_unique<MessageProtection>(m_services.dialogs, m_services.passphrases,
                                                       m_services.cursors);
    m_transfer->UseProtection(*m_protection);
    m_coverImport->UseProtection(*m_protection);
}

void Window1::WireEvents()
{
    connect(m_textAreaCover, &QPlainTextEdit::textChanged, this,
            &Window1::TextAreaCover_TextChanged);
    connect(m_textAreaSecret, &QPlainTextEdit::textChanged, this,
            &Window1::TextAreaSecret_TextChanged);
    connect(m_buttonSave, &QPushButton::clicked, this, &Window1::ButtonSave_Pressed);
    connect(m_buttonClear, &QPushButton::clicked, this, &Window1::ButtonClear_Pressed);
    connect(m_buttonCleanFile, &QPushButton::clicked, this, &Window1::ButtonClearMessage_Pressed);
    connect(m_timer1, &QTimer::timeout, this, &Window1::Timer1_Action);

    connect(m_composition.get(), &Composition::SaveAvailableChanged, this,
            &Window1::ShowSaveAvailable);
    connect(m_composition.get(), &Composition::CounterChanged, this, &Window1::ShowCounter);
    connect(m_spyMode.get(), &SpyMode::OnChanged, this, &Window1::ShowSpyMode);
    connect(m_editLock.get(), &EditLock::LockedChanged, this, &Window1::ShowEditLock);
    connect(m_protection.get(), &MessageProtection::OnChanged, this, &Window1::ShowProtection);
    // The counter counts what protection adds to the message, from the switch on.
    connect(m_protection.get(), &MessageProtection::OnChanged, this, [this] {
        m_composition->SetMessageOverhead(m_protection->MessageOverhead());
        TextAreaSecret_TextChanged();
    });
    connect(m_speech.get(), &speech::MessageSpeech::CheckMarkChanged, this,
            &Window1::ShowVoiceCheckMark);

    connect(m_imSplitter0, &imSplitter::Opening, this, &Window1::imSplitter0_Opening);
    connect(m_imSplitter0, &imSplitter::Docked, this, &Window1::imSplitter0_Docked);
    connect(m_imSplitter0, &imSplitter::Undocked, this, &Window1::imSplitter0_Undocked);
    connect(m_imSplitter0, &imSplitter::DoublePressed, this, &Window1::imSplitter0_DoublePressed);
    connect(m_imSplitter0, &imSplitter::SplitterMoved, this, &Window1::imSplitter0_SplitterMoved);
    // Attaches the areas now, so that the splitter works before the first show.
    m_imSplitter0->Open();
}

// --- Menu items show the state ---------------------------------------------------------

QAction* Window1::MenuItem(const QString& name) const
{
    // No bar means no items, and each caller then skips its update.
    if (m_menuBar == nullptr) {
        return nullptr;
    }
    // Searches every descendant of the bar for an action with this object name.
    return m_menuBar->findChild<QAction*>(name);
}

QAction* Window1::FileSaveMsg() const
{
    return MenuItem(item::kFileSaveMsg);
}

QAction* Window1::EditAllowModif() const
{
    return MenuItem(item::kEditAllowModif);
}

QAction* Window1::MenuItemSpyMode() const
{
    return MenuItem(item::kMenuItemSpyMode);
}

QAction* Window1::MenuItemPassphrase() const
{
    return MenuItem(item::kMenuItemPassphrase);
}

QAction* Window1::MenuItemCenter() const
{
    return MenuItem(item::kMenuItemCenter);
}

QAction* Window1::mnuHommeThomas() const
{
    return MenuItem(item::kMnuHommeThomas);
}

QAction* Window1::MenuItemVocalMsg() const
{
    return MenuItem(item::kMenuItemVocalMsg);
}

void Window1::ShowStateInMenus()
{
    // Pulls each feature's current state rather than waiting for a signal, because the shared bar
    // may still show another window's marks.
    ShowSaveAvailable(m_composition->IsSaveAvailable());
    ShowSpyMode(m_spyMode->IsOn());
    ShowEditLock(m_editLock->IsLocked());
    ShowProtection(m_protection->IsOn());
    // Each voice index from 0 to kVoiceCount minus one is set, so voices that are not chosen lose
    // any old check mark too.
    for (std::size_t voice = 0; voice < speech::kVoiceCount; ++voice) {
        ShowVoiceCheckMark(voice, m_speech->IsChecked(voice));
    }
}

void Window1::ShowSaveAvailable(bool available)
{
    // The button is always updated; the menu item only when the bar has it.
    m_buttonSave->setEnabled(available);
    if (QAction* save = FileSaveMsg()) {
        save->setEnabled(available);
    }
}

void Window1::ShowSpyMode(bool on)
{
    if (QAction* spyMode = MenuItemSpyMode()) {
        spyMode->setChecked(on);
    }
}

void Window1::ShowProtection(bool on)
{
    if (QAction* protect = MenuItemPassphrase()) {
        protect->setChecked(on);
    }
    // Protection changes what is written: the title says so while it is on.
    setWindowTitle(on ? tr("Ombrelis — message protégé") : kTitle);
}

void Window1::ShowEditLock(bool locked)
{
    if (QAction* lock = EditAllowModif()) {
        // A caption rather than a check mark: the item's text switches between EditLock's two
        // captions.
        lock->setText(EditLock::CaptionFor(locked));
    }
}

void Window1::ShowVoiceCheckMark(std::size_t voice, bool checked)
{
    // The index selects an entry of the voice table, and that entry's item name is the menu item
    // looked up.
    if (QAction* item = MenuItem(QLatin1StringView(speech::FrenchVoices().at(voice).itemName))) {
        item->setChecked(checked);
    }
}

void Window1::ShowCounter(const QString& text, bool overCapacity)
{
    m_labelCharacterCount->setText(text);
    // For example, a text of "12 / 40" gives the name "Compteur de caractères : 12 / 40"; an empty
    // text leaves the bare name.
    m_labelCharacterCount->setAccessibleName(
        text.isEmpty() ? CounterName()
                       : tr("%1 : %2", "counter's name and text").arg(CounterName(), text));
    // Kept so a palette change can recolour the counter without a new count.
    m_overCapacity = overCapacity;
    ShowCounterColour();
}

void Window1::ShowCounterColour()
{
    // The palette's text colour unless the message is too long.
    if (m_overCapacity) {
        SetTextColour(*m_labelCharacterCount, OverCapacityRed(palette()));
    } else {
        // An empty palette makes the label inherit its parent's again, so it follows later scheme
        // changes.
        m_labelCharacterCount->setPalette(QPalette());
    }
}

void Window1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The null check covers a palette change that arrives before CreateControls has made the
    // splitter.
    if (event->type() == QEvent::PaletteChange && m_imSplitter0 != nullptr) {
        // A dark or light scheme chosen while the window is open.
        m_imSplitter0->HandlesColor = palette().color(QPalette::WindowText);
        m_imSplitter0->update();
        ShowCounterColour();
    }
}

void Window1::closeEvent(QCloseEvent* event)
{
    // The placement is written only once RememberPlacementIn has supplied preferences; otherwise
    // nothing is kept.
    if (m_preferences != nullptr) {
        WindowPlacement::Write(*m_preferences, *this);
    }
    QMainWindow::closeEvent(event);
}

// --- Codec over QString ---------------------------------------------------------

QString Window1::EncodeMessage(const QString& cover, const QString& message)
{
    // The qualified name calls the namespace-level codec, not this static member, which would call
    // itself.
    return mainwindow::EncodeMessage(cover, message);
}

QString Window1::DecodeMessage(const QString& text)
{
    return mainwindow::DecodeMessage(text);
}

// --- Opening ----------------------------------------------------------------------

void Window1::TextAreaCover_Opening()
{
    // Plain text only; dropped files are read by the import, never inserted
    // as their paths.
    m_textAreaCover->setAcceptDrops(true);
    // Drops on the viewport, where the text edit receives them, go to TextAreaCover_DropObject and
    // from there to CoverImport.
    new FileDrops(*m_textAreaCover->viewport(),
                  [this](const QMimeData& item) { TextAreaCover_DropObject(item); });
}

void Window1::TextAreaSecret_Opening()
{
    // Plain text only: the area never takes styled text.
}

void Window1::Event_Opening()
{
    ShowWhetherPlacingWorks();
    // Spy mode always starts off, whatever an earlier window left.
    m_spyMode->SetOn(false);
    if (QAction* spyMode = MenuItemSpyMode()) {
        spyMode->setText(SpyModeCaption());
    }
    // An empty Kept opens the window at StartingSize in the middle of the screen;
    // RememberPlacementIn may reopen it at a kept place afterwards.
    OpenAt(WindowPlacement::Kept{});
    // The shared menu bar may still show an earlier window's state.
    ShowStateInMenus();
}

void Window1::AttachSpellChecking(spelling::SpellChecker& checker)
{
    spelling::AttachSpellChecking(*m_textAreaCover, checker);
    spelling::AttachSpellChecking(*m_textAreaSecret, checker);
    connect(&checker, &spelling::SpellChecker::PersonalListNotSaved, this,
            [this](const QString& reason) {
                m_services.dialogs.ShowMessage(
                    spelling::SpellChecker::PersonalListNotSavedMessage(reason));
            });
}

void Window1::ShowWhetherPlacingWorks()
{
    QAction* center = MenuItemCenter();
    // There is nothing to explain when the item is absent or when the window can be placed.
    if (center == nullptr || m_services.system.CanPlaceWindows()) {
        return;
    }
    // No handler is registered for it, so the menu shows it disabled; its
    // tooltip says why.
    center->setToolTip(Translated<Window1>(kCannotCentre));
    // Menus hide their items' tooltips unless told otherwise, so each menu that holds the item is
    // told to show them.
    for (QObject* holder : center->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            menu->setToolTipsVisible(true);
        }
    }
}

// For example, if the content's minimum size hint is 640 by 400, the result is 640 by 425: each
// dimension takes the larger value.
QSize Window1::StartingSize() const
{
    // The design size, or what the font needs where that is more.
    return QSize(kDesignWidth, kDesignHeight).expandedTo(centralWidget()->minimumSizeHint());
}

QSize Window1::Chrome() const
{
    // The desktop's title bar is not known before the first show.
    const QSize frame = isVisible() ? frameGeometry().size() - size()
                                    : QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // Uses the bar's size hint rather than its current height, so the bar is counted before it has
    // been shown.
    const int menuHeight = m_menuBar != nullptr ? m_menuBar->sizeHint().height() : 0;
    return frame + QSize(0, menuHeight);
}

void Window1::OpenAt(const WindowPlacement::Kept& kept)
{
    // Sizes and places are the content's, as the window's design gives them;
    // the menu bar and the frame come on top.
    const int menuHeight = m_menuBar != nullptr ? m_menuBar->sizeHint().height() : 0;
    // A kept geometry is the whole window, menu bar included, so the bar's height comes off to get
    // the content: kept 600 by 450 with a 25 pixel bar wants 600 by 425.
    const QSize wanted =
        kept.geometry ? kept.geometry->size() - QSize(0, menuHeight) : StartingSize();
    std::optional<QPoint> place;
    // A kept position is used only where the application may place windows; otherwise
    // OpeningGeometry gets no place.
    if (kept.geometry && m_services.system.CanPlaceWindows()) {
        place = kept.geometry->topLeft();
    }
    const QRect opening = WindowPlacement::OpeningGeometry(
        wanted, place, m_services.system.MainScreenAvailableArea(), Chrome());
    // The menu height is added back because the window's size includes its menu bar.
    resize(opening.size() + QSize(0, menuHeight));
    if (m_services.system.CanPlaceWindows()) {
        move(opening.topLeft());
    }
    // Maximising comes last, after the normal size and place have been set.
    if (kept.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void Window1::RememberPlacementIn(platform::Preferences& preferences)
{
    // Stored before reading, so closeEvent later writes to the same preferences.
    m_preferences = &preferences;
    const WindowPlacement::Kept kept = WindowPlacement::Read(preferences);
    // With nothing kept, the window stays where Event_Opening put it.
    if (kept.geometry || kept.maximised) {
        OpenAt(kept);
    }
}

void Window1::CenterOnMainScreen()
{
    if (!m_services.system.CanPlaceWindows()) {
        return;
    }
    // Centres the content size, which is the window's size less the bar's current height, while
    // Chrome adds the bar and the frame back.
    move(WindowPlacement::Centred(size() - QSize(0, m_menuBar != nullptr ? m_menuBar->height() : 0),
                                  m_services.system.MainScreenAvailableArea(), Chrome()));
}

// --- Live composition -------------------------------------------------------------

void Window1::TextAreaCover_TextChanged()
{
    // Each change goes to Composition along with spy mode's state; Composition's signals then
    // update the counter and Save.
    m_composition->CoverChanged(m_spyMode->IsOn());
}

void Window1::TextAreaSecret_TextChanged()
{
    m_composition->MessageChanged(m_spyMode->IsOn());
}

void Window1::ButtonClear_Pressed()
{
    // Each area's text can be brought back with "Annuler".
    m_textAreaCover->ReplaceText(QString());
    m_textAreaSecret->ReplaceText(QString());
    // The messages spy mode keeps are dropped too, and the clipboard is emptied.
    m_spyMode->ForgetMessages();
    m_services.clipboard.SetText(QString());
}

// --- Carrier transfer ---------------------------------------------------------------

void Window1::CopySecretToClipboard()
{
    m_transfer->CopySecretToClipboard();
}

void Window1::PasteSecretFromClipboard()
{
    m_transfer->PasteSecretFromClipboard();
}

void Window1::SaveCarrierToFile()
{
    m_transfer->SaveCarrierToFile();
}

void Window1::ButtonSave_Pressed()
{
    // Takes the same path as the Save menu command.
    m_transfer->SaveCarrierToFile();
}

// --- Cover sources ---------------------------------------------------------------------

void Window1::OpenFileTxt(const QString& file)
{
    m_coverImport->OpenFileTxt(file);
}

void Window1::ExtractTextFromRTF(const QString& file)
{
    m_coverImport->ExtractTextFromRTF(file);
}

void Window1::TextAreaCover_DropObject(const QMimeData& item)
{
    m_coverImport->DropObject(item);
}

QString Window1::GenerateLoremIpsum(int count)
{
    // The generator's UTF-8 text becomes a QString here.
    return FromUtf8(sources::GenerateLoremIpsum(count));
}

// --- File cleaner --------------------------------------------------------------------------

void Window1::CleanFileOfInvisibleUnicode()
{
    m_fileCleaner->CleanFileOfInvisibleUnicode();
}

void Window1::ButtonClearMessage_Pressed()
{
    // The button's own cursor: it shows while the pointer is over it.
    m_services.cursors.SetWidgetCursor(*m_buttonCleanFile, platform::CursorShape::Wait);
    CleanFileOfInvisibleUnicode();
    m_services.cursors.SetWidgetCursor(*m_buttonCleanFile, platform::CursorShape::Arrow);
}

// --- Spy mode ---------------------------------------------------------------------------

void Window1::Timer1_Action()
{
    // Called on every timer timeout; SpyMode decides what each tick does.
    m_spyMode->Tick();
}

bool Window1::MenuItemSpyMode_Action()
{
    // Menu handlers return true to mark the command as handled.
    m_spyMode->Switch();
    return true;
}

bool Window1::MenuItemPassphrase_Action()
{
    m_protection->Switch();
    return true;
}

// --- Splitter -----------------------------------------------------------------------------

void Window1::imSplitter0_Opening()
{
    splitter::AttachMainWindowAreas(*m_imSplitter0, m_textAreaCover, m_textAreaSecret);
}

void Window1::imSplitter0_Docked(bool /*before*/) {}

void Window1::imSplitter0_Undocked(bool /*wasBefore*/) {}

void Window1::imSplitter0_DoublePressed(int /*x*/, int /*y*/) {}

void Window1::imSplitter0_SplitterMoved(int /*left*/, int /*top*/) {}

// --- Window menu ----------------------------------------------------------------------------

bool Window1::MinimizeWIndowItem_Action()
{
    showMinimized();
    return true;
}

bool Window1::MaximizeWIndowItem_Action()
{
    showMaximized();
    return true;
}

bool Window1::MenuItemCenter_Action()
{
    // CenterOnMainScreen also returns at once where windows cannot be placed.
    CenterOnMainScreen();
    return true;
}

// --- Speech ----------------------------------------------------------------------------------

void Window1::SaySomething()
{
    m_speech->SaySomething();
}

bool Window1::MenuItemVocalMsg_Action()
{
    SaySomething();
    return true;
}

void Window1::SetSelectedVoice(const QAction* item, const QString& identifier)
{
    // The item counts by its name: the bar has exactly one item of each name.
    const std::size_t none = speech::FrenchVoices().size();
    const std::size_t index =
        item != nullptr ? speech::FindVoiceItem(item->objectName()).value_or(none) : none;
    m_speech->SetSelectedVoice(index, identifier);
}

bool Window1::ChooseVoiceItem(QLatin1StringView itemName)
{
    // Found by name, so that the voice table's order wires no item.
    if (const auto voice = speech::FindVoiceItem(itemName)) {
        // An unknown name changes nothing but still counts as handled.
        m_speech->ChooseVoice(*voice);
    }
    return true;
}

bool Window1::mnuHommeEddy_Action()
{
    return ChooseVoiceItem(item::kMnuHommeEddy);
}

bool Window1::mnuHommeRocko_Action()
{
    return ChooseVoiceItem(item::kMnuHommeRocko);
}

bool Window1::mnuHommeThomas_Action()
{
    return ChooseVoiceItem(item::kMnuHommeThomas);
}

bool Window1::mnuFemmeFlo_Action()
{
    return ChooseVoiceItem(item::kMnuFemmeFlo);
}

bool Window1::mnuFemmeSandy_Action()
{
    return ChooseVoiceItem(item::kMnuFemmeSandy);
}

bool Window1::mnuFemmeShelley_Action()
{
    return ChooseVoiceItem(item::kMnuFemmeShelley);
}

std::vector<commands::MenuHandler> Window1::AddMenuHandlers()
{
    // Each entry pairs a menu item's name with the handler that runs its command.
    std::vector<commands::MenuHandler> handlers{
        {item::kMinimizeWIndowItem, [this] { return MinimizeWIndowItem_Action(); }},
        {item::kMaximizeWIndowItem, [this] { return MaximizeWIndowItem_Action(); }},
        {item::kMenuItemCenter, [this] { return MenuItemCenter_Action(); }},
        {item::kMenuItemSpyMode, [this] { return MenuItemSpyMode_Action(); }},
        {item::kMenuItemPassphrase, [this] { return MenuItemPassphrase_Action(); }},
        {item::kMenuItemVocalMsg, [this] { return MenuItemVocalMsg_Action(); }},
        {item::kMnuHommeEddy, [this] { return mnuHommeEddy_Action(); }},
        {item::kMnuHommeRocko, [this] { return mnuHommeRocko_Action(); }},
        {item::kMnuHommeThomas, [this] { return mnuHommeThomas_Action(); }},
        {item::kMnuFemmeFlo, [this] { return mnuFemmeFlo_Action(); }},
        {item::kMnuFemmeSandy, [this] { return mnuFemmeSandy_Action(); }},
        {item::kMnuFemmeShelley, [this] { return mnuFemmeShelley_Action(); }},
    };
    // Where the desktop alone places windows, "Centrer" could only do nothing:
    // without a handler it shows disabled.
    if (!m_services.system.CanPlaceWindows()) {
        std::erase_if(handlers, [](const commands::MenuHandler& handler) {
            return handler.name == item::kMenuItemCenter;
        });
    }
    return handlers;
}

} // namespace ombrelis::mainwindow

#include "moc_Window1.cpp"
