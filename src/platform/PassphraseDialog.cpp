/*
 * Builds the modal passphrase dialog and hands over what was typed in guarded memory. The
 * constructor creates a second password field only when the request has a confirmation label.
 * Cancel and OK are wired to reject and accept, and OK is enabled through textChanged while the
 * first field has text. After the dialog runs, the caller takes the text with TakeEntry or
 * discards it with Forget. The destructor calls Forget as well, so the fields are emptied however
 * the dialog ends.
 */
#include "platform/PassphraseDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ombrelis::platform {
namespace {

// The field's text in guarded memory. The passing copies in ordinary memory
// are wiped; Qt's own buffer is emptied by clearing the field.
protection::SecretBytes TakeText(QLineEdit* field)
{
    // A null field is the absent confirmation of a one-field dialog and yields a default
    // SecretBytes.
    if (field == nullptr) {
        return {};
    }
    QString text = field->text();
    QByteArray utf8 = text.toUtf8();
    protection::SecretBytes secret = protection::SecretBytes::CopyOf(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    protection::WipeMemory(utf8.data(), static_cast<std::size_t>(utf8.size()));
    // size() counts UTF-16 units, so the bytes to wipe are size() times sizeof(QChar).
    protection::WipeMemory(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    // Cleared only after the copy into guarded memory, so the text is never lost between the two
    // steps.
    field->clear();
    return secret;
}

} // namespace

PassphraseDialog::PassphraseDialog(const PassphraseRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"PassphraseDialog"_s);
    setWindowTitle(request.title);
    setModal(true);

    auto* form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // AddField gives the field an accessible name taken from the label, and AddLabel makes the
    // label its buddy, so the label's mnemonic focuses the field.
    m_passphrase = AddField(request.label, u"FieldPassphrase"_s);
    form->addRow(AddLabel(request.label, m_passphrase), m_passphrase);
    // With an empty confirmationLabel, m_confirmation stays null; TakeText and Forget both allow
    // for that.
    if (!request.confirmationLabel.isEmpty()) {
        m_confirmation = AddField(request.confirmationLabel, u"FieldConfirmation"_s);
        form->addRow(AddLabel(request.confirmationLabel, m_confirmation), m_confirmation);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(u"ButtonCancel"_s);
    m_cancel->setAccessibleName(m_cancel->text());
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(u"ButtonOK"_s);
    m_ok->setAccessibleName(m_ok->text());
    m_ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only the first field drives OK; the dialog itself never compares the confirmation with it.
    connect(m_passphrase, &QLineEdit::textChanged, this, &PassphraseDialog::ShowOkAvailable);
    // Run once here, so OK starts disabled on the empty field.
    ShowOkAvailable();
    m_passphrase->setFocus();
}

PassphraseDialog::~PassphraseDialog()
{
    Forget();
}

QLineEdit* PassphraseDialog::AddField(const QString& label, const QString& objectName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    // Password mode also turns off undo, drag and copying out of the field.
    field->setEchoMode(QLineEdit::Password);
    // Every colon is removed and spaces trimmed, so a label "Passphrase :" gives the accessible
    // name "Passphrase".
    field->setAccessibleName(QString(label).remove(u':').trimmed());
    field->setMinimumWidth(260);
    return field;
}

QLabel* PassphraseDialog::AddLabel(const QString& text, QLineEdit* field)
{
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    label->setAccessibleName(text);
    return label;
}

void PassphraseDialog::ShowOkAvailable()
{
    m_ok->setEnabled(!m_passphrase->text().isEmpty());
}

PassphraseEntry PassphraseDialog::TakeEntry()
{
    PassphraseEntry entry;
    // Each field is emptied as it is read, so a second TakeEntry returns empty secrets.
    entry.passphrase = TakeText(m_passphrase);
    entry.confirmation = TakeText(m_confirmation);
    return entry;
}

void PassphraseDialog::Forget()
{
    // Also run by the destructor, after TakeEntry or an earlier Forget has already emptied the
    // fields.
    m_passphrase->clear();
    if (m_confirmation != nullptr) {
        m_confirmation->clear();
    }
}

} // namespace ombrelis::platform

#include "moc_PassphraseDialog.cpp"
