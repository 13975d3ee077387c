/*
 * Runs the cleaning command as one pass: pick a file, let PrepareCleaning read and plan it, stop
 * at the first refusal, read error or empty plan, ask the question that fits what was found, then
 * hand the plan to WriteCleanedFile. Refusals can come from both the planning step and the writing
 * step, and errors::DescribeWriteRefusal words both. Once a file has been chosen, each way out
 * ends with exactly one message, so the user learns why nothing changed or that it worked.
 */
#include "mainwindow/FileCleaner.h"

#include "errors/FailureText.h"
#include "inspectorwindow/InspectorWindow.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/InterfaceText.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

FileCleaner::FileCleaner(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}

platform::FileDialogRequest FileCleaner::OpenRequest()
{
    platform::FileDialogRequest request;
    // An empty folder is the Documents folder.
    request.suggestedName = tr("fichier_a_nettoyer.txt");
    request.filters = {{tr("Texte TXT"), {u"txt"_s}}};
    return request;
}

platform::MessageDialogRequest FileCleaner::ConfirmationRequest()
{
    platform::MessageDialogRequest request;
    request.message =
        tr("Êtes-vous sûr de vouloir écraser le fichier original avec la version nettoyée ?");
    request.buttonCaptions = {tr("Oui"), tr("Non")};
    // Yes is 0 and No is 1, the same values as kAnswerYes and kAnswerNo that
    // CleanFileOfInvisibleUnicode compares against; the cancel answer counts as No.
    request.defaultButton = kAnswerYes;
    request.cancelButton = kAnswerNo;
    return request;
}

platform::MessageDialogRequest
FileCleaner::OtherInvisibleRequest(const filetools::CleaningPlan& plan)
{
    QStringList kinds;
    // Only kinds with at least one occurrence are listed, in kAllKinds order, so a file holding
    // nothing but tags names only that kind.
    for (const inspector::Kind kind : inspector::kAllKinds) {
        if (plan.otherInvisible[inspector::Index(kind)] > 0) {
            kinds.append(inspectorwindow::InspectorWindow::KindName(kind));
        }
    }
    platform::MessageDialogRequest request;
    // The count goes to tr as the plural selector, kept in int range by PluralCount, and into the
    // sentence as a locale-formatted number.
    const auto count = static_cast<qint64>(plan.OtherInvisibleCount());
    request.message = tr("Ce fichier ne contient pas de message Ombrelis, mais %1 caractères "
                         "invisibles d'autres sortes (%2). Les supprimer ?",
                         nullptr, PluralCount(count))
                          .arg(NumberText(count), kinds.join(u", "_s));
    request.buttonCaptions = {tr("Supprimer"), tr("Annuler")};
    request.defaultButton = kAnswerRemove;
    request.cancelButton = kAnswerCancel;
    return request;
}

void FileCleaner::CleanFileOfInvisibleUnicode()
{
    const std::optional<QString> file = m_dialogs.OpenFileName(OpenRequest());
    if (!file) {
        return;
    }
    // encodeName produces the file-system encoding of the chosen name, so names outside ASCII
    // still reach std::filesystem intact.
    const std::filesystem::path path(QFile::encodeName(*file).toStdString());
    const filetools::CleaningPlan plan = filetools::PrepareCleaning(path);
    // Refusal is tested before readOk because a refused file has not been read, so its read status
    // carries no meaning.
    if (plan.refusal != filetools::WriteRefusal::None) {
        ShowRefusal(plan.refusal);
        return;
    }
    if (!plan.readOk) {
        m_dialogs.ShowMessage(tr("Erreur lors de la lecture du fichier : %1")
                                  .arg(DescribeSystemError(plan.readErrorNumber, *file)));
        return;
    }
    if (!plan.hasPayload && plan.OtherInvisibleCount() == 0) {
        m_dialogs.ShowMessage(tr("Aucun message caché n'a été trouvé dans ce fichier."));
        return;
    }
    // A payload takes precedence: when the file holds both a payload and other invisible
    // characters, only the overwrite confirmation is asked.
    const bool confirmed = plan.hasPayload
                               ? m_dialogs.AskChoice(ConfirmationRequest()) == kAnswerYes
                               : m_dialogs.AskChoice(OtherInvisibleRequest(plan)) == kAnswerRemove;
    if (!confirmed) {
        m_dialogs.ShowMessage(tr("Opération annulée. Le fichier original n'a pas été modifié."));
        return;
    }
    WriteCleaned(path, *file, plan);
}

void FileCleaner::WriteCleaned(const std::filesystem::path& path, const QString& file,
                               const filetools::CleaningPlan& plan)
{
    const filetools::WriteResult written = filetools::WriteCleanedFile(path, plan);
    if (written.refusal != filetools::WriteRefusal::None) {
        ShowRefusal(written.refusal);
        return;
    }
    if (!written.ok) {
        // When the write result names a folder, the error is reported against that folder instead
        // of the chosen file.
        const QString concerned =
            written.folder.empty() ? file : QFile::decodeName(written.folder.native().c_str());
        m_dialogs.ShowMessage(tr("Erreur lors de l'écrasement du fichier : %1")
                                  .arg(DescribeSystemError(written.errorNumber, concerned)));
        return;
    }
    m_dialogs.ShowMessage(tr("Fichier nettoyé avec succès."));
}

void FileCleaner::ShowRefusal(filetools::WriteRefusal refusal)
{
    m_dialogs.ShowMessage(QString::fromStdString(errors::DescribeWriteRefusal(refusal)));
}

} // namespace ombrelis::mainwindow
