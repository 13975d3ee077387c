/*
 * Builds the shredder window: a picture button, an instruction label and a radio group with one
 * button per entry of kMethods. Pressing the picture asks for a file, then asks for confirmation,
 * then calls RunErase. RunErase keeps an EraseJob and an EraseProgressDialog on its stack,
 * connects the two, and runs the dialog modally until the job's queued Finished closes it. The
 * engine's messages gathered during the erase are shown afterwards, followed by the processed
 * notice unless the erase was cancelled. m_progress points at the dialog only while RunErase runs.
 */
#include "shredder/Wnd_SecureErase.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <string>

using namespace Qt::StringLiterals;

namespace ombrelis::shredder {

using filetools::EraseMethod;
using filetools::EraseOptions;
using filetools::EraseOutcome;

namespace {

// The order of this array gives the button ids in the radio group, and MethodAt maps an id back
// through it.
constexpr std::array kMethods{EraseMethod::OnePass, EraseMethod::DoD, EraseMethod::Schneier};

std::filesystem::path FileSystemPath(const QString& path)
{
    // Converts the path into the file system's byte encoding; using the explicit size copies every
    // byte.
    const QByteArray encoded = QFile::encodeName(path);
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

} // namespace

Wnd_SecureErase::Wnd_SecureErase(platform::Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(services)
{
    setObjectName(u"Wnd_SecureErase"_s);
    setWindowTitle(tr("Broyeur de fichiers"));
    // The same constants are used when centring the window, so the two agree.
    setFixedSize(kWidth, kHeight);
    // Modal to no window: the main window stays usable while files are erased.
    setWindowModality(Qt::WindowModal);

    BevelButton1 = new QPushButton(this);
    BevelButton1->setGeometry(20, 10, 136, 142);
    BevelButton1->setIcon(officepaperdocumentcuteshredder_128());
    BevelButton1->setIconSize(QSize(128, 128));
    BevelButton1->setAutoDefault(false);
    connect(BevelButton1, &QPushButton::clicked, this, &Wnd_SecureErase::BevelButton1_Pressed);

    Label1 = new QLabel(tr("Cliquez sur l'icône pour nettoyer un fichier définitivement."), this);
    Label1->setGeometry(184, 13, 198, 52);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BuildRadioGroup();
    DescribeControls();
    CenterOnMainScreen();
}

void Wnd_SecureErase::BuildRadioGroup()
{
    RadioGroup1 = new QWidget(this);
    RadioGroup1->setGeometry(184, 59, 216, 75);
    m_methods = new QButtonGroup(RadioGroup1);
    auto* layout = new QVBoxLayout(RadioGroup1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t index = 0; index < kMethods.size(); ++index) {
        auto* item = new QRadioButton(MethodLabel(kMethods.at(index)), RadioGroup1);
        m_methods->addButton(item, static_cast<int>(index));
        layout->addWidget(item);
    }
    // Starts with the first method checked. An id that has no button is ignored by
    // SetSelectedIndex.
    SetSelectedIndex(0);
}

void Wnd_SecureErase::DescribeControls()
{
    setAccessibleName(windowTitle());
    BevelButton1->setAccessibleName(tr("Choisir le fichier à broyer..."));
    BevelButton1->setAccessibleDescription(
        tr("Ouvre le choix d'un fichier, puis l'efface définitivement avec la méthode choisie."));
    Label1->setAccessibleName(Label1->text());
    RadioGroup1->setAccessibleName(tr("Méthode d'effacement"));
    RadioGroup1->setAccessibleDescription(
        tr("Plus la méthode fait de passes, plus l'effacement est long."));
    for (QAbstractButton* item : m_methods->buttons()) {
        item->setAccessibleName(item->text());
        // Each radio button is described by the group's name, so a screen reader also announces
        // what it is choosing.
        item->setAccessibleDescription(RadioGroup1->accessibleName());
    }
}

void Wnd_SecureErase::CenterOnMainScreen()
{
    const QSize screen = m_services.system.MainScreenSize();
    // For example, a 1920×1080 main screen puts the window at (750, 459). A screen smaller than
    // the window gives negative coordinates.
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
}

QPixmap Wnd_SecureErase::officepaperdocumentcuteshredder_128()
{
    // Kept as an image: a pixmap must not outlive the application object.
    static const QImage image(u":/shredder/officepaperdocumentcuteshredder_128.png"_s);
    return QPixmap::fromImage(image);
}

QString Wnd_SecureErase::ProcessedMessage(const QString& nativePath)
{
    return tr("Le fichier %1 a été traité.").arg(nativePath);
}

platform::FileDialogRequest Wnd_SecureErase::ChooseRequest()
{
    platform::FileDialogRequest request;
    request.title = tr("Choisir le fichier à détruire");
    request.acceptCaption = tr("Choisir");
    return request;
}

platform::MessageDialogRequest Wnd_SecureErase::ConfirmationRequest(const QString& fileName)
{
    platform::MessageDialogRequest request;
    request.message =
        tr("Détruire définitivement « %1 » ? Cette opération est irréversible.").arg(fileName);
    request.buttonCaptions = {tr("Détruire"), tr("Annuler")};
    // Making Annuler both the default and the cancel button means Enter or Escape leaves the file
    // untouched.
    request.defaultButton = kAnswerCancel;
    request.cancelButton = kAnswerCancel;
    return request;
}

EraseMethod Wnd_SecureErase::MethodAt(int index)
{
    // An index out of range, such as the -1 checkedId gives when no button is checked, falls back
    // to the first method.
    if (index < 0 || static_cast<std::size_t>(index) >= kMethods.size()) {
        return kMethods.front();
    }
    return kMethods.at(static_cast<std::size_t>(index));
}

int Wnd_SecureErase::SelectedIndex() const
{
    return m_methods->checkedId();
}

void Wnd_SecureErase::SetSelectedIndex(int index)
{
    if (QAbstractButton* item = m_methods->button(index)) {
        item->setChecked(true);
    }
}

void Wnd_SecureErase::BevelButton1_Pressed()
{
    const std::optional<QString> chosen = m_services.dialogs.OpenFileName(ChooseRequest());
    if (!chosen) {
        m_services.dialogs.ShowMessage(tr("Aucun fichier sélectionné."));
        return;
    }
    const QString path = *chosen;
    const QString name = QFileInfo(path).fileName();
    // Any answer other than Détruire stops here, before anything is erased.
    if (m_services.dialogs.AskChoice(ConfirmationRequest(name)) != kAnswerDestroy) {
        return;
    }
    // The method is read when the erase starts; changing the radio group later does not affect
    // this erase.
    const EraseReport report = RunErase(MethodAt(SelectedIndex()), path);
    // The engine's messages come first, in the order the job delivered them.
    for (const QString& message : report.messages) {
        m_services.dialogs.ShowMessage(message);
    }
    // A cancelled erase left the file in place: it was not processed.
    if (!report.cancelled) {
        m_services.dialogs.ShowMessage(ProcessedMessage(QDir::toNativeSeparators(path)));
    }
}

Wnd_SecureErase::EraseReport Wnd_SecureErase::RunErase(EraseMethod method, const QString& path)
{
    EraseReport report;
    // The job is declared before the dialog, so the dialog is destroyed first on return. The job's
    // destructor then asks for a cancel and joins its worker.
    EraseJob job;
    EraseProgressDialog progress(method, QFileInfo(path).fileName(), this);
    connect(&job, &EraseJob::MessageReady, &progress,
            [&report](const QString& text) { report.messages << text; });
    connect(&job, &EraseJob::ProgressChanged, &progress, &EraseProgressDialog::ShowProgress);
    connect(&job, &EraseJob::Finished, &progress, &EraseProgressDialog::Finish);
    // The dialog's cancel reaches the job's atomic flag, which the engine reads between blocks.
    connect(&progress, &EraseProgressDialog::CancelRequested, &job, &EraseJob::RequestCancel);

    EraseOptions options;
    // The tuning runs before Start moves the options to the worker thread. Start's own reports and
    // monitor then replace any that the tuning set.
    if (m_tuning) {
        m_tuning(options);
    }
    // Set before EraseStarted is emitted, so its receivers can already reach the dialog through
    // Progress().
    m_progress = &progress;
    job.Start(method, FileSystemPath(path), std::move(options));
    Q_EMIT EraseStarted();
    // Finished is a queued call, so it cannot have come yet; the check keeps
    // the dialog from waiting for ever should that change.
    if (!job.IsFinished()) {
        // Returns once Finish has accepted the dialog.
        m_services.dialogs.RunModal(progress);
    }
    m_progress.clear();
    // An empty outcome, which is what the job leaves when the engine threw, is not Cancelled, so
    // the processed notice is still shown.
    report.cancelled = job.Outcome() == EraseOutcome::Cancelled;
    return report;
}

} // namespace ombrelis::shredder

#include "moc_Wnd_SecureErase.cpp"
