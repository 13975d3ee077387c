#pragma once

#include "platform/Services.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrelis::platform {

// The passphrase dialog: one or two hidden fields, "Annuler" and "OK". OK
// stays disabled while the first field is empty. The typed text is handed
// over in guarded memory and the fields are emptied at once.
class PassphraseDialog : public QDialog
{
    Q_OBJECT

public:
    PassphraseDialog(const PassphraseRequest& request, QWidget* parent = nullptr);
    ~PassphraseDialog() override;

    // What was typed, moved to guarded memory; the fields are emptied.
    PassphraseEntry TakeEntry();
    // Empties the fields without taking anything.
    void Forget();

    QLineEdit* FieldPassphrase() const { return m_passphrase; }
    QLineEdit* FieldConfirmation() const { return m_confirmation; }
    QPushButton* ButtonOK() const { return m_ok; }
    QPushButton* ButtonCancel() const { return m_cancel; }

private:
    QLineEdit* AddField(const QString& label, const QString& objectName);
    QLabel* AddLabel(const QString& text, QLineEdit* field);
    void ShowOkAvailable();

    QLineEdit* m_passphrase = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace ombrelis::platform
