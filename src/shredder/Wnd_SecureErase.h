#pragma once

// The file shredder: pick one of the three erase methods, press the picture,
// choose a file, confirm. The erase runs on a worker thread behind a progress
// dialog that blocks this window only, so the main window stays usable; the
// engine's message, then this window's own, are shown once it has ended. The
// window stays open for the next file, and blocks no other window either.

#include "filetools/SecureErase.h"
#include "platform/Services.h"
#include "shredder/EraseJob.h"
#include "shredder/EraseProgressDialog.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QPushButton;
class QWidget;

namespace ombrelis::shredder {

class Wnd_SecureErase : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 162;
    static constexpr int kAnswerDestroy = 0;
    static constexpr int kAnswerCancel = 1;

    explicit Wnd_SecureErase(platform::Services& services, QWidget* parent = nullptr);

    // The paper shredder, 128 pixels, loaded once for the whole run.
    static QPixmap officepaperdocumentcuteshredder_128();
    // "Le fichier PATH a été traité."
    static QString ProcessedMessage(const QString& nativePath);
    // The file dialog: its title and button say what choosing leads to.
    static platform::FileDialogRequest ChooseRequest();
    // "Détruire définitivement « NAME » ? ...", "Annuler" by default.
    static platform::MessageDialogRequest ConfirmationRequest(const QString& fileName);
    // The method of the radio group's item `index`.
    static filetools::EraseMethod MethodAt(int index);

    QPushButton* BevelButton1;
    QLabel* Label1;
    QWidget* RadioGroup1 = nullptr;

    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    // Applied to the options of every erase this window starts.
    void SetEraseTuning(EraseTuning tuning) { m_tuning = std::move(tuning); }
    // The progress dialog of the erase under way, or null.
    EraseProgressDialog* Progress() const { return m_progress; }

    void BevelButton1_Pressed();

Q_SIGNALS:
    // The erase's worker is running and its progress dialog is about to be shown.
    void EraseStarted();

private:
    void BuildRadioGroup();
    void DescribeControls();
    void CenterOnMainScreen();
    struct EraseReport
    {
        // The engine's messages, in order.
        QStringList messages;
        bool cancelled = false;
    };
    // Runs the erase behind the progress dialog.
    EraseReport RunErase(filetools::EraseMethod method, const QString& path);

    platform::Services& m_services;
    QButtonGroup* m_methods = nullptr;
    EraseTuning m_tuning;
    QPointer<EraseProgressDialog> m_progress;
};

} // namespace ombrelis::shredder
