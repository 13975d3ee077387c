#pragma once

#include "platform/Services.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;
class TextArea;
class imSplitter;

// A menu command handler: runs the command and tells whether it handled it.
struct MenuHandler
{
    QString name;
    std::function<bool()> run;
};

// The main window: the cover text above, the secret message below, the counter
// and the buttons. It also carries the operations that work on its two areas.
class Window1 : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 425;
    static constexpr int kTimerPeriodMs = 100;

    // `menuBar` is the application's shared menu bar; the window shows it while
    // it lives and hands it back (unparented) when it is destroyed.
    Window1(ombrelis::platform::Services& services, QMenuBar* menuBar, QWidget* parent = nullptr);
    ~Window1() override;

    // Controls, by their names.
    TextArea* TextAreaCover() const { return m_textAreaCover; }
    TextArea* TextAreaSecret() const { return m_textAreaSecret; }
    QPushButton* ButtonSave() const { return m_buttonSave; }
    QPushButton* ButtonClear() const { return m_buttonClear; }
    QLabel* lb1() const { return m_lb1; }
    QLabel* LabelCharacterCount() const { return m_labelCharacterCount; }
    imSplitter* imSplitter0() const { return m_imSplitter0; }
    QPushButton* ButtonClearMessage() const { return m_buttonClearMessage; }
    QTimer* Timer1() const { return m_timer1; }

    // Menu items of the window's menu bar, looked up by name (null if absent).
    QAction* menuItem(const QString& name) const;
    QAction* FileSaveMsg() const;
    QAction* MenuItemSpyMode() const;
    QAction* MenuItemCenter() const;
    QAction* mnuHommeThomas() const;

    // Window state.
    QString messageCache;
    QString tempMessage;
    bool dernierEtatTouche = false;
    QString voiceIdentifier;

    // The codec over the areas' text.
    static QString EncodeMessage(const QString& cover, const QString& message);
    static QString DecodeMessage(const QString& text);
    static qint64 MaxHiddenMessageSize(qint64 coverLength);
    static bool HasInvisibleChars(const QString& text);
    static QString RemoveInvisibleUnicode(const QString& text);
    // The text before the first payload character: the cover of a carrier.
    static QString CoverOfCarrier(const QString& text);

    // Carrier transfer.
    void CopySecretToClipboard();
    void PasteSecretFromClipboard();
    void SaveCarrierToFile();

    // Handlers.
    void Event_Opening();
    void TextAreaCover_Opening();
    void TextAreaSecret_Opening();
    void TextAreaCover_TextChanged();
    void TextAreaSecret_TextChanged();
    void ButtonSave_Pressed();
    void ButtonClear_Pressed();
    void Timer1_Action();

    // Window-level menu commands.
    bool _MinimizeWIndowItem_Action();
    bool _MaximizeWIndowItem_Action();
    bool _MenuItemCenter_Action();
    bool _MenuItemSpyMode_Action();
    bool _mnuHommeEddy_Action();
    bool _mnuHommeRocko_Action();
    bool _mnuHommeThomas_Action();
    bool _mnuFemmeFlo_Action();
    bool _mnuFemmeSandy_Action();
    bool _mnuFemmeShelley_Action();

    // Makes `item`, one of the six voice items, the chosen voice.
    void SetSelectedVoice(QAction* item, const QString& identifier);

    // The window-level handlers, in registration order.
    std::vector<MenuHandler> AddMenuHandlers();

    // Moves the window to the middle of the main screen.
    void centerOnMainScreen();

Q_SIGNALS:
    // Emitted first thing in the destructor, while the window is whole.
    void destroying();

private:
    void createControls();
    void wireEvents();
    void setCounter(qint64 messageLength, qint64 capacity);
    void setSaveAvailable(bool available);
    void reportSaveError(const QString& description);
    bool chooseVoice(std::size_t index);

    ombrelis::platform::Services& m_services;
    QMenuBar* m_menuBar = nullptr;

    TextArea* m_textAreaCover = nullptr;
    TextArea* m_textAreaSecret = nullptr;
    QPushButton* m_buttonSave = nullptr;
    QPushButton* m_buttonClear = nullptr;
    QLabel* m_lb1 = nullptr;
    QLabel* m_labelCharacterCount = nullptr;
    imSplitter* m_imSplitter0 = nullptr;
    QPushButton* m_buttonClearMessage = nullptr;
    QTimer* m_timer1 = nullptr;
};
