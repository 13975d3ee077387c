#include "mainwindow/Window1.h"

#include "codec/Codec.h"
#include "filetools/AtomicFile.h"
#include "mainwindow/TextArea.h"
#include "splitter/imSplitter.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kSpyModeCaptionSuffix = u"   \u2325"_s;

struct Voice
{
    QString itemName;
    QString identifier;
};

// The voice items, in menu order, and the system voice each one names.
const std::array<Voice, 6>& voices()
{
    static const std::array<Voice, 6> table{{
        {u"mnuHommeEddy"_s, u"com.apple.eloquence.fr-FR.Eddy"_s},
        {u"mnuHommeRocko"_s, u"com.apple.eloquence.fr-FR.Rocko"_s},
        {u"mnuHommeThomas"_s, u"com.apple.eloquence.fr-FR.Thomas"_s},
        {u"mnuFemmeFlo"_s, u"com.apple.eloquence.fr-FR.Flo"_s},
        {u"mnuFemmeSandy"_s, u"com.apple.eloquence.fr-FR.Sandy"_s},
        {u"mnuFemmeShelley"_s, u"com.apple.eloquence.fr-FR.Shelley"_s},
    }};
    return table;
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Control> Control* place(QWidget* parent, const char* name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

Window1::Window1(ombrelis::platform::Services& services, QMenuBar* menuBar, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_services(services), m_menuBar(menuBar)
{
    setObjectName(u"Window1"_s);
    setWindowTitle(u"Ombrelis"_s);
    if (m_menuBar)
        setMenuBar(m_menuBar);
    createControls();
    wireEvents();
    TextAreaCover_Opening();
    TextAreaSecret_Opening();
    Event_Opening();
}

Window1::~Window1()
{
    Q_EMIT destroying();
    // The menu bar is shared with any later main window: take it back before
    // QMainWindow deletes its children.
    if (m_menuBar) {
        m_menuBar->hide();
        m_menuBar->setParent(nullptr);
    }
}

void Window1::createControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(u"content"_s);
    content->setFixedSize(kDesignWidth, kDesignHeight);
    setCentralWidget(content);
    // Not resizable: the window keeps the size of its menu bar and content.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_textAreaCover = place<TextArea>(content, "TextAreaCover", {20, 20, 560, 190});
    m_textAreaSecret = place<TextArea>(content, "TextAreaSecret", {20, 229, 560, 113});

    m_buttonSave = place<QPushButton>(content, "ButtonSave", {430, 386, 150, 20});
    m_buttonSave->setText(u"Enregistrer..."_s);
    m_buttonSave->setDefault(true);
    m_buttonSave->setEnabled(false);

    m_buttonClear = place<QPushButton>(content, "ButtonClear", {254, 386, 150, 20});
    m_buttonClear->setText(u"Effacer"_s);

    m_lb1 = place<QLabel>(content, "lb1", {20, 349, 153, 20});
    m_lb1->setText(u"Nombre de caractères :"_s);
    m_labelCharacterCount = place<QLabel>(content, "LabelCharacterCount", {175, 349, 376, 20});
    for (QLabel* label : {m_lb1, m_labelCharacterCount}) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setWordWrap(false);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(colours);
    }

    m_imSplitter0 = place<imSplitter>(content, "imSplitter0", {20, 215, 560, 10});

    m_buttonClearMessage = place<QPushButton>(content, "ButtonClearMessage", {20, 386, 150, 20});
    m_buttonClearMessage->setText(u"Nettoyer..."_s);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(kTimerPeriodMs);
    m_timer1->start();

    setTabOrder(m_textAreaCover, m_textAreaSecret);
    setTabOrder(m_textAreaSecret, m_buttonSave);
    setTabOrder(m_buttonSave, m_buttonClear);
    setTabOrder(m_buttonClear, m_buttonClearMessage);
}

void Window1::wireEvents()
{
    connect(m_textAreaCover, &QPlainTextEdit::textChanged, this,
            &Window1::TextAreaCover_TextChanged);
    connect(m_textAreaSecret, &QPlainTextEdit::textChanged, this,
            &Window1::TextAreaSecret_TextChanged);
    connect(m_buttonSave, &QPushButton::clicked, this, &Window1::ButtonSave_Pressed);
    connect(m_buttonClear, &QPushButton::clicked, this, &Window1::ButtonClear_Pressed);
    connect(m_timer1, &QTimer::timeout, this, &Window1::Timer1_Action);
}

// --- Menu items ---------------------------------------------------------------

QAction* Window1::menuItem(const QString& name) const
{
    return m_menuBar ? m_menuBar->findChild<QAction*>(name) : nullptr;
}

QAction* Window1::FileSaveMsg() const
{
    return menuItem(u"FileSaveMsg"_s);
}

QAction* Window1::MenuItemSpyMode() const
{
    return menuItem(u"MenuItemSpyMode"_s);
}

QAction* Window1::MenuItemCenter() const
{
    return menuItem(u"MenuItemCenter"_s);
}

QAction* Window1::mnuHommeThomas() const
{
    return menuItem(u"mnuHommeThomas"_s);
}

// --- Codec over QString ---------------------------------------------------------

QString Window1::EncodeMessage(const QString& cover, const QString& message)
{
    return fromUtf8(ombrelis::codec::EncodeMessage(toUtf8(cover), toUtf8(message)));
}

QString Window1::DecodeMessage(const QString& text)
{
    return fromUtf8(ombrelis::codec::DecodeMessage(toUtf8(text)));
}

qint64 Window1::MaxHiddenMessageSize(qint64 coverLength)
{
    return ombrelis::codec::MaxHiddenMessageSize(coverLength);
}

bool Window1::HasInvisibleChars(const QString& text)
{
    return ombrelis::codec::HasInvisibleChars(toUtf8(text));
}

QString Window1::RemoveInvisibleUnicode(const QString& text)
{
    return fromUtf8(ombrelis::codec::RemoveInvisibleUnicode(toUtf8(text)));
}

QString Window1::CoverOfCarrier(const QString& text)
{
    const std::string utf8 = toUtf8(text);
    return fromUtf8(std::string_view(utf8).substr(0, ombrelis::codec::PayloadStart(utf8)));
}

// --- Opening ----------------------------------------------------------------------

void Window1::TextAreaCover_Opening()
{
    // Plain text only; dropped text files are taken by the import.
    m_textAreaCover->setAcceptDrops(true);
}

void Window1::TextAreaSecret_Opening()
{
    // Plain text only: the area never takes styled text.
}

void Window1::Event_Opening()
{
    const std::optional<int> major = m_services.system.osMajorVersion();
    if (major && *major >= 15) {
        if (QAction* center = MenuItemCenter())
            center->setVisible(false);
    }
    if (QAction* spyMode = MenuItemSpyMode()) {
        spyMode->setChecked(false);
        spyMode->setText(u"Masquer le message caché"_s + kSpyModeCaptionSuffix);
    }
    centerOnMainScreen();
    if (QAction* thomas = mnuHommeThomas())
        thomas->setChecked(true);
}

void Window1::centerOnMainScreen()
{
    const QSize screen = m_services.system.mainScreenSize();
    move((screen.width() - kDesignWidth) / 2, (screen.height() - kDesignHeight) / 2);
}

// --- Live composition -------------------------------------------------------------

void Window1::setSaveAvailable(bool available)
{
    m_buttonSave->setEnabled(available);
    if (QAction* save = FileSaveMsg())
        save->setEnabled(available);
}

void Window1::TextAreaCover_TextChanged()
{
    setSaveAvailable(!m_textAreaCover->document()->isEmpty());
}

void Window1::TextAreaSecret_TextChanged()
{
    const qint64 capacity = MaxHiddenMessageSize(m_textAreaCover->length());
    const qint64 messageLength = m_textAreaSecret->length();
    const QAction* spyMode = MenuItemSpyMode();
    if (spyMode && spyMode->isChecked())
        return;
    setCounter(messageLength, capacity);
}

void Window1::setCounter(qint64 messageLength, qint64 capacity)
{
    m_labelCharacterCount->setText(QString::number(messageLength) + u" caractères saisis sur "_s +
                                   QString::number(capacity) + u" max."_s);
    QPalette colours = m_labelCharacterCount->palette();
    colours.setColor(QPalette::WindowText,
                     capacity < messageLength ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    m_labelCharacterCount->setPalette(colours);
}

void Window1::ButtonClear_Pressed()
{
    m_textAreaCover->setText(QString());
    m_textAreaSecret->setText(QString());
    messageCache.clear();
    tempMessage.clear();
    m_services.clipboard.setText(QString());
}

// --- Carrier transfer ---------------------------------------------------------------

void Window1::CopySecretToClipboard()
{
    m_services.clipboard.setText(EncodeMessage(m_textAreaCover->text(), m_textAreaSecret->text()));
    m_services.dialogs.showMessage(u"Texte avec message caché copié dans le presse-papier !"_s);
}

void Window1::PasteSecretFromClipboard()
{
    const QString clipboard = m_services.clipboard.text();
    if (clipboard.isEmpty()) {
        m_services.dialogs.showMessage(
            u"Le presse-papier est vide ou ne contient pas de texte valide."_s);
        return;
    }
    const QString message = DecodeMessage(clipboard);
    if (message.isEmpty()) {
        m_services.dialogs.showMessage(
            u"Aucun message caché trouvé dans le contenu du presse-papier."_s);
        return;
    }
    m_textAreaCover->setText(CoverOfCarrier(clipboard));
    m_textAreaSecret->setText(message);
    m_services.dialogs.showMessage(u"Le message a été collé et décodé avec succès."_s);
}

void Window1::SaveCarrierToFile()
{
    const QString cover = m_textAreaCover->text();
    const QString message = m_textAreaSecret->text();
    const qint64 capacity = MaxHiddenMessageSize(codePointCount(cover));
    if (capacity < codePointCount(message)) {
        m_services.dialogs.showMessage(u"Le message secret dépasse la taille maximale de "_s +
                                       QString::number(capacity) + u" caractères."_s);
        return;
    }
    const std::string carrier = ombrelis::codec::EncodeMessage(toUtf8(cover), toUtf8(message));

    ombrelis::platform::FileDialogRequest request;
    request.suggestedName = u"message.txt"_s;
    request.filters = {{u"Texte"_s, {u"txt"_s}}};
    const std::optional<QString> path = m_services.dialogs.saveFileName(request);
    if (!path)
        return;

    const auto result =
        ombrelis::filetools::WriteFileAtomically(QFile::encodeName(*path).toStdString(), carrier);
    if (!result.ok)
        reportSaveError(QString::fromLocal8Bit(result.error));
}

void Window1::reportSaveError(const QString& description)
{
    m_services.dialogs.showMessage(u"Erreur lors de l'enregistrement du fichier : "_s +
                                   description);
}

void Window1::ButtonSave_Pressed()
{
    SaveCarrierToFile();
}

// --- Spy mode ---------------------------------------------------------------------------

void Window1::Timer1_Action()
{
    const QAction* spyMode = MenuItemSpyMode();
    if (!spyMode || !spyMode->isChecked())
        return;
    const bool altDown = m_services.keyboard.isAltDown();
    if (altDown == dernierEtatTouche)
        return;
    dernierEtatTouche = altDown;
    if (altDown) {
        tempMessage = m_textAreaSecret->text();
        m_textAreaSecret->setText(messageCache);
    } else {
        m_textAreaSecret->setText(tempMessage);
    }
}

// --- Window-level menu commands ------------------------------------------------------------

bool Window1::_MinimizeWIndowItem_Action()
{
    showMinimized();
    return true;
}

bool Window1::_MaximizeWIndowItem_Action()
{
    showMaximized();
    return true;
}

bool Window1::_MenuItemCenter_Action()
{
    centerOnMainScreen();
    return true;
}

bool Window1::_MenuItemSpyMode_Action()
{
    if (QAction* spyMode = MenuItemSpyMode())
        spyMode->setChecked(!spyMode->isChecked());
    return true;
}

// --- Voice choice --------------------------------------------------------------------------

void Window1::SetSelectedVoice(QAction* item, const QString& identifier)
{
    for (const Voice& voice : voices()) {
        if (QAction* candidate = menuItem(voice.itemName))
            candidate->setChecked(candidate == item);
    }
    voiceIdentifier = identifier;
}

bool Window1::chooseVoice(std::size_t index)
{
    const Voice& voice = voices().at(index);
    SetSelectedVoice(menuItem(voice.itemName), voice.identifier);
    return true;
}

bool Window1::_mnuHommeEddy_Action()
{
    return chooseVoice(0);
}

bool Window1::_mnuHommeRocko_Action()
{
    return chooseVoice(1);
}

bool Window1::_mnuHommeThomas_Action()
{
    return chooseVoice(2);
}

bool Window1::_mnuFemmeFlo_Action()
{
    return chooseVoice(3);
}

bool Window1::_mnuFemmeSandy_Action()
{
    return chooseVoice(4);
}

bool Window1::_mnuFemmeShelley_Action()
{
    return chooseVoice(5);
}

std::vector<MenuHandler> Window1::AddMenuHandlers()
{
    return {
        {u"MinimizeWIndowItem"_s, [this] { return _MinimizeWIndowItem_Action(); }},
        {u"MaximizeWIndowItem"_s, [this] { return _MaximizeWIndowItem_Action(); }},
        {u"MenuItemCenter"_s, [this] { return _MenuItemCenter_Action(); }},
        {u"MenuItemSpyMode"_s, [this] { return _MenuItemSpyMode_Action(); }},
        {u"mnuHommeEddy"_s, [this] { return _mnuHommeEddy_Action(); }},
        {u"mnuHommeRocko"_s, [this] { return _mnuHommeRocko_Action(); }},
        {u"mnuHommeThomas"_s, [this] { return _mnuHommeThomas_Action(); }},
        {u"mnuFemmeFlo"_s, [this] { return _mnuFemmeFlo_Action(); }},
        {u"mnuFemmeSandy"_s, [this] { return _mnuFemmeSandy_Action(); }},
        {u"mnuFemmeShelley"_s, [this] { return _mnuFemmeShelley_Action(); }},
    };
}
