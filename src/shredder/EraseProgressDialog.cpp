/*
 * Builds the erase progress dialog and the helpers that turn an EraseProgress into its texts and
 * percentages. ShowProgress takes each progress update, and Finish is the only path that really
 * closes the dialog: until it has set m_finished, both reject and closeEvent are turned into
 * RequestCancel. RequestCancel runs once: it disables the button, puts the cancelling text in the
 * stage label, and emits CancelRequested. After that, ShowProgress leaves the stage label alone
 * and only moves the bar.
 */
#include "shredder/EraseProgressDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ombrelis::shredder {

using filetools::EraseMethod;
using filetools::EraseProgress;
using filetools::EraseStage;

namespace {

constexpr int kWidth = 380;
// The fixed total shown in "Renommage k sur N", whatever the engine reports as its step.
constexpr int kRenameCount = 31;

} // namespace

QString MethodLabel(EraseMethod method)
{
    switch (method) {
    case EraseMethod::OnePass:
        return EraseProgressDialog::tr("Effacement sécurisé (1 passe)");
    case EraseMethod::DoD:
        return EraseProgressDialog::tr("DoD 5220.22-M (7 passes)");
    case EraseMethod::Schneier:
        return EraseProgressDialog::tr("Bruce Schneier (7 passes)");
    }
    // Reached only for a value outside the enum's listed cases, which gives an empty label.
    return {};
}

QString StageText(const EraseProgress& progress)
{
    switch (progress.stage) {
    case EraseStage::Overwriting:
        return EraseProgressDialog::tr("Passe %1 sur %2")
            .arg(progress.step)
            .arg(progress.passCount);
    case EraseStage::Verifying:
        return EraseProgressDialog::tr("Vérification");
    case EraseStage::Renaming:
        // The step is shown as it comes, against the fixed total; nothing here keeps it at or
        // below that total.
        return EraseProgressDialog::tr("Renommage %1 sur %2").arg(progress.step).arg(kRenameCount);
    }
    return {};
}

int StagePercent(const EraseProgress& progress)
{
    // Truncates and then clamps, so a fraction of 0.999 gives 99 and anything above 1.0 gives 100.
    return std::clamp(static_cast<int>(progress.fraction * 100.0), 0, 100);
}

int OverallPercent(const EraseProgress& progress)
{
    const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
    // A pass count of zero or less counts as one pass, so the division below never divides by
    // zero.
    const int passes = std::max(progress.passCount, 1);
    // The read-back of the DoD method and the renames of Schneier's each
    // count as one stage more than the passes.
    const int stages = progress.method == EraseMethod::OnePass ? passes : passes + 1;
    double done = 0.0;
    switch (progress.stage) {
    case EraseStage::Overwriting:
        // Steps count from 1, so step 3 has two whole passes behind it. The clamp keeps a step out
        // of range within the passes. For example, DoD with 7 passes at step 3 and fraction 0.5
        // gives done 2.5 over 8 stages, which is 31 %.
        done = std::clamp(progress.step - 1, 0, passes - 1) + fraction;
        break;
    case EraseStage::Verifying:
    case EraseStage::Renaming:
        // Verifying and renaming both come after every pass. For example, 7 passes plus a fraction
        // of 0.5 over 8 stages gives 93 %.
        done = passes + fraction;
        break;
    }
    return std::clamp(static_cast<int>(done / stages * 100.0), 0, 100);
}

QString FileText(const QString& fileName)
{
    return EraseProgressDialog::tr("Fichier : %1").arg(fileName);
}

// The window flags give a title bar with no close button. Closing by other means still reaches
// closeEvent.
EraseProgressDialog::EraseProgressDialog(EraseMethod method, const QString& fileName,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_file(new QLabel(FileText(fileName), this)), m_method(new QLabel(MethodLabel(method), this)),
      m_stage(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Annuler"), this))
{
    setObjectName(u"EraseProgressDialog"_s);
    setWindowTitle(tr("Effacement en cours"));
    // Blocks the shredder window only: the main window stays usable.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);

    m_file->setTextFormat(Qt::PlainText);
    m_file->setWordWrap(true);
    m_method->setTextFormat(Qt::PlainText);
    m_stage->setTextFormat(Qt::PlainText);
    m_stage->setWordWrap(true);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // French typography: a space before the percent sign.
    m_bar->setFormat(tr("%p %", "the progress bar's percentage"));
    // Stops the button from becoming the default when it has focus, so pressing Enter does not
    // cancel the erase.
    m_cancel->setAutoDefault(false);
    // Must come after the labels and button have their texts, because the accessible names are
    // copied from them.
    DescribeControls();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_method);
    layout->addWidget(m_stage);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &EraseProgressDialog::RequestCancel);
}

void EraseProgressDialog::DescribeControls()
{
    setAccessibleName(windowTitle());
    m_file->setAccessibleName(m_file->text());
    m_method->setAccessibleName(tr("Méthode d'effacement : %1").arg(m_method->text()));
    // Starts the stage label empty, which also gives it the plain "Étape" accessible name.
    ShowStage(QString());
    m_bar->setAccessibleName(tr("Avancement de l'effacement"));
    m_bar->setAccessibleDescription(tr("Pourcentage fait de tout l'effacement."));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setAccessibleDescription(tr("Arrête l'effacement en cours."));
}

void EraseProgressDialog::ShowStage(const QString& text)
{
    // A label's accessible name replaces its text: both say the same.
    m_stage->setText(text);
    m_stage->setAccessibleName(text.isEmpty() ? tr("Étape") : tr("Étape : %1").arg(text));
}

void EraseProgressDialog::ShowProgress(const EraseProgress& progress)
{
    // Once a cancel has been asked for, the cancelling notice stays in the stage label while the
    // bar keeps moving.
    if (!m_cancelRequested) {
        ShowStage(StageText(progress));
    }
    m_bar->setValue(OverallPercent(progress));
}

void EraseProgressDialog::Finish()
{
    // Set before accept so that the reject and close handlers let the dialog go.
    m_finished = true;
    accept();
}

void EraseProgressDialog::reject()
{
    // Escape comes through here. Before the end of the erase it only asks for the cancel, so the
    // dialog stays open.
    if (m_finished) {
        QDialog::reject();
        return;
    }
    RequestCancel();
}

void EraseProgressDialog::closeEvent(QCloseEvent* event)
{
    if (m_finished) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open until Finish.
    event->ignore();
    RequestCancel();
}

void EraseProgressDialog::RequestCancel()
{
    // Repeated clicks, Escape presses or close attempts emit CancelRequested only once.
    if (m_cancelRequested) {
        return;
    }
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    // kCancellingText is marked with QT_TR_NOOP, so passing its source text to tr finds the
    // translation.
    ShowStage(tr(kCancellingText.toUtf8().constData()));
    Q_EMIT CancelRequested();
}

} // namespace ombrelis::shredder

#include "moc_EraseProgressDialog.cpp"
