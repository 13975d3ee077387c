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
constexpr int kRenameCount = 31;

} // namespace

QString MethodLabel(EraseMethod method)
{
    switch (method) {
    case EraseMethod::OnePass:
        return u"Effacement sécurisé (1 passe)"_s;
    case EraseMethod::DoD:
        return u"DoD 5220.22-M (7 passes)"_s;
    case EraseMethod::Schneier:
        return u"Bruce Schneier (7 passes)"_s;
    }
    return {};
}

QString StageText(const EraseProgress& progress)
{
    switch (progress.stage) {
    case EraseStage::Overwriting:
        return u"Passe %1 sur %2"_s.arg(progress.step).arg(progress.passCount);
    case EraseStage::Verifying:
        return u"Vérification"_s;
    case EraseStage::Renaming:
        return u"Renommage %1 sur %2"_s.arg(progress.step).arg(kRenameCount);
    }
    return {};
}

int StagePercent(const EraseProgress& progress)
{
    return std::clamp(static_cast<int>(progress.fraction * 100.0), 0, 100);
}

int OverallPercent(const EraseProgress& progress)
{
    const double fraction = std::clamp(progress.fraction, 0.0, 1.0);
    const int passes = std::max(progress.passCount, 1);
    // The read-back of the DoD method and the renames of Schneier's each
    // count as one stage more than the passes.
    const int stages = progress.method == EraseMethod::OnePass ? passes : passes + 1;
    double done = 0.0;
    switch (progress.stage) {
    case EraseStage::Overwriting:
        done = std::clamp(progress.step - 1, 0, passes - 1) + fraction;
        break;
    case EraseStage::Verifying:
    case EraseStage::Renaming:
        done = passes + fraction;
        break;
    }
    return std::clamp(static_cast<int>(done / stages * 100.0), 0, 100);
}

QString FileText(const QString& fileName)
{
    return u"Fichier : "_s + fileName;
}

EraseProgressDialog::EraseProgressDialog(EraseMethod method, const QString& fileName,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_file(new QLabel(FileText(fileName), this)), m_method(new QLabel(MethodLabel(method), this)),
      m_stage(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(kCancelCaption, this))
{
    setObjectName(u"EraseProgressDialog"_s);
    setWindowTitle(kTitle);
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
    m_bar->setFormat(u"%p %"_s);
    m_cancel->setAutoDefault(false);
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
    setAccessibleName(kTitle);
    m_file->setAccessibleName(m_file->text());
    m_method->setAccessibleName(u"Méthode d'effacement : "_s + m_method->text());
    ShowStage(QString());
    m_bar->setAccessibleName(u"Avancement de l'effacement"_s);
    m_bar->setAccessibleDescription(u"Pourcentage fait de tout l'effacement."_s);
    m_cancel->setAccessibleName(kCancelCaption);
    m_cancel->setAccessibleDescription(u"Arrête l'effacement en cours."_s);
}

void EraseProgressDialog::ShowStage(const QString& text)
{
    // A label's accessible name replaces its text: both say the same.
    m_stage->setText(text);
    const QString name = u"Étape"_s;
    m_stage->setAccessibleName(text.isEmpty() ? name : name + u" : "_s + text);
}

void EraseProgressDialog::ShowProgress(const EraseProgress& progress)
{
    if (!m_cancelRequested) {
        ShowStage(StageText(progress));
    }
    m_bar->setValue(OverallPercent(progress));
}

void EraseProgressDialog::Finish()
{
    m_finished = true;
    accept();
}

void EraseProgressDialog::reject()
{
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
    event->ignore();
    RequestCancel();
}

void EraseProgressDialog::RequestCancel()
{
    if (m_cancelRequested) {
        return;
    }
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    ShowStage(kCancellingText);
    Q_EMIT CancelRequested();
}

} // namespace ombrelis::shredder

#include "moc_EraseProgressDialog.cpp"
