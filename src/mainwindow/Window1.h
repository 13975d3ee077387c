#pragma once

#include "commands/CommandRouter.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

#include <QMainWindow>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QMimeData;
class QPushButton;
class QTimer;
class imSplitter;

namespace ombrelis::spelling {
class SpellChecker;
}

namespace ombrelis::speech {
class MessageSpeech;
}

namespace ombrelis::mainwindow {

class CarrierTransfer;
class Composition;
class BackgroundTextLoader;
class CoverImport;
class FileCleaner;
class InvisibleInspection;
class EditLock;
class MessageProtection;
class SpyMode;
class TextArea;

// The main window: the cover text above, the secret message below, the counter
// and the buttons. It owns the controls, lays them out and wires their events
// to the features, which own the state and the behaviour. Menu items only show
// that state: a window without a menu bar works the same.
class Window1 : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 425;
    static constexpr int kTimerPeriodMs = 100;
    // Shown by an empty area: what goes where. French sources, shown through tr().
    static inline const QString kCoverPlaceholder = QStringLiteral(QT_TR_NOOP(
        "Texte de couverture : tapez ou collez ici le texte visible qui portera le message."));
    static inline const QString kSecretPlaceholder = QStringLiteral(
        QT_TR_NOOP("Message secret : tapez ici le message à cacher dans le texte ci-dessus."));
    // Why "Centrer" is disabled where the desktop alone places windows.
    static inline const QString kCannotCentre =
        QStringLiteral(QT_TR_NOOP("Sous Wayland, c'est le bureau qui place les fenêtres."));

    // `menuBar` is the application's shared menu bar, or null; the window shows
    // it while it lives and hands it back (unparented) when it is destroyed.
    Window1(platform::Services& services, QMenuBar* menuBar, QWidget* parent = nullptr);
    ~Window1() override;

    // Controls, by their names.
    TextArea* TextAreaCover() const { return m_textAreaCover; }
    TextArea* TextAreaSecret() const { return m_textAreaSecret; }
    QPushButton* ButtonSave() const { return m_buttonSave; }
    QPushButton* ButtonClear() const { return m_buttonClear; }
    QLabel* lb1() const { return m_lb1; }
    QLabel* LabelCharacterCount() const { return m_labelCharacterCount; }
    imSplitter* imSplitter0() const { return m_imSplitter0; }
    QPushButton* ButtonClearMessage() const { return m_buttonCleanFile; }
    QTimer* Timer1() const { return m_timer1; }

    // Features.
    Composition& Composer() const { return *m_composition; }
    SpyMode& Spy() const { return *m_spyMode; }
    EditLock& Lock() const { return *m_editLock; }
    // Speaking the message and the chosen voice.
    speech::MessageSpeech& Voices() const { return *m_speech; }
    CoverImport& Import() const { return *m_coverImport; }
    FileCleaner& Cleaner() const { return *m_fileCleaner; }
    InvisibleInspection& Inspection() const { return *m_inspection; }
    // The passphrase that protects written carriers, and reading protected ones.
    MessageProtection& Protection() const { return *m_protection; }

    // Menu items of the window's menu bar, looked up by name (null if absent).
    QAction* MenuItem(const QString& name) const;
    QAction* FileSaveMsg() const;
    QAction* EditAllowModif() const;
    QAction* MenuItemSpyMode() const;
    QAction* MenuItemPassphrase() const;
    QAction* MenuItemCenter() const;
    QAction* mnuHommeThomas() const;
    QAction* MenuItemVocalMsg() const;

    // The codec over the areas' text.
    static QString EncodeMessage(const QString& cover, const QString& message);
    static QString DecodeMessage(const QString& text);

    // Carrier transfer.
    void CopySecretToClipboard();
    void PasteSecretFromClipboard();
    void SaveCarrierToFile();

    // Cover sources.
    void OpenFileTxt(const QString& file);
    void ExtractTextFromRTF(const QString& file);
    void TextAreaCover_DropObject(const QMimeData& item);
    static QString GenerateLoremIpsum(int count);

    // The file cleaner.
    void CleanFileOfInvisibleUnicode();
    void ButtonClearMessage_Pressed();

    // Handlers.
    void Event_Opening();
    void TextAreaCover_Opening();
    void TextAreaSecret_Opening();
    void TextAreaCover_TextChanged();
    void TextAreaSecret_TextChanged();
    void ButtonSave_Pressed();
    void ButtonClear_Pressed();
    void Timer1_Action();
    void imSplitter0_Opening();
    // The window reacts to none of these: the areas follow the splitter by
    // themselves.
    void imSplitter0_Docked(bool before);
    void imSplitter0_Undocked(bool wasBefore);
    void imSplitter0_DoublePressed(int x, int y);
    void imSplitter0_SplitterMoved(int left, int top);

    // Window-level menu commands.
    bool MinimizeWIndowItem_Action();
    bool MaximizeWIndowItem_Action();
    bool MenuItemCenter_Action();
    bool MenuItemSpyMode_Action();
    bool MenuItemPassphrase_Action();
    bool MenuItemVocalMsg_Action();
    bool mnuHommeEddy_Action();
    bool mnuHommeRocko_Action();
    bool mnuHommeThomas_Action();
    bool mnuFemmeFlo_Action();
    bool mnuFemmeSandy_Action();
    bool mnuFemmeShelley_Action();

    // Speaks the message with the chosen voice, without waiting.
    void SaySomething();
    // Makes `item`, one of the six voice items, the chosen voice.
    void SetSelectedVoice(const QAction* item, const QString& identifier);

    // The window-level handlers, in registration order.
    std::vector<commands::MenuHandler> AddMenuHandlers();

    // Moves the window to the middle of the main screen.
    void CenterOnMainScreen();
    // Opens the window with the size and place it had when it was last
    // closed, kept in `preferences`, and keeps them there when it closes.
    // The preferences outlive the window.
    void RememberPlacementIn(platform::Preferences& preferences);

    // Underlines misspelt words in both text areas and offers corrections in
    // their context menus. The checker is shared and outlives the window.
    void AttachSpellChecking(spelling::SpellChecker& checker);

Q_SIGNALS:
    // Emitted first thing in the destructor, while the window is whole.
    void Destroying();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void LayOut(QWidget& content);
    void DescribeControls();
    // Placeholders of the areas and tooltips of the buttons.
    void ShowHelps();
    void CreateFeatures();
    void WireEvents();
    // The menu items show the features' state.
    void ShowStateInMenus();
    void ShowSaveAvailable(bool available);
    void ShowSpyMode(bool on);
    void ShowEditLock(bool locked);
    void ShowProtection(bool on);
    void ShowVoiceCheckMark(std::size_t voice, bool checked);
    // Chooses the voice of the voice item with this name.
    bool ChooseVoiceItem(QLatin1StringView itemName);
    void ShowCounter(const QString& text, bool overCapacity);
    void ShowCounterColour();
    void ShowWhetherPlacingWorks();
    // The content's design size, grown to what the font needs.
    QSize StartingSize() const;
    // What the menu bar and the desktop's frame add to the content's size.
    QSize Chrome() const;
    // Sizes and places the window as `kept` says, or at its starting size in
    // the middle of the screen, within the screen's free area.
    void OpenAt(const WindowPlacement::Kept& kept);

    platform::Services& m_services;
    QMenuBar* m_menuBar = nullptr;
    platform::Preferences* m_preferences = nullptr;
    bool m_overCapacity = false;

    TextArea* m_textAreaCover = nullptr;
    TextArea* m_textAreaSecret = nullptr;
    QPushButton* m_buttonSave = nullptr;
    QPushButton* m_buttonClear = nullptr;
    QLabel* m_lb1 = nullptr;
    QLabel* m_labelCharacterCount = nullptr;
    imSplitter* m_imSplitter0 = nullptr;
    QPushButton* m_buttonCleanFile = nullptr;
    QTimer* m_timer1 = nullptr;

    // Declared after the controls' pointers and destroyed before the
    // controls, which QWidget deletes after this class's members.
    std::unique_ptr<Composition> m_composition;
    // Reads large texts (a file opened, the clipboard pasted) off this thread.
    std::unique_ptr<BackgroundTextLoader> m_loader;
    std::unique_ptr<CarrierTransfer> m_transfer;
    std::unique_ptr<SpyMode> m_spyMode;
    std::unique_ptr<EditLock> m_editLock;
    std::unique_ptr<speech::MessageSpeech> m_speech;
    std::unique_ptr<CoverImport> m_coverImport;
    std::unique_ptr<FileCleaner> m_fileCleaner;
    std::unique_ptr<InvisibleInspection> m_inspection;
    std::unique_ptr<MessageProtection> m_protection;
};

} // namespace ombrelis::mainwindow
