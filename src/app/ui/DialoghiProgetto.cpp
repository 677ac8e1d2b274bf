/*
 * Runs the Qt file dialog for a project command and turns the outcome into a path and a filter
 * number. EstensioneDelFiltro supplies the suffix for the chosen filter, both at the start and
 * whenever the user changes it. RegistraServiziProgetto installs the dialog as a hook before
 * registering the commands.
 */
#include "app/ui/DialoghiProgetto.h"

#include "app/Servizi.h"
#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"

#include "core/ServiziFinestre.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace caldavia {

QString EstensioneDelFiltro(const QString& filtro)
{
    // Accepts exactly one plain pattern: "*.xml" gives "xml", while "*.xml *.txt", "*.*" and
    // "*.a.b" do not match.
    static const QRegularExpression modello(QStringLiteral("^\\*\\.([^*?.\\s]+)$"));
    const qsizetype aperta = filtro.lastIndexOf(QLatin1Char('('));
    const qsizetype chiusa = filtro.lastIndexOf(QLatin1Char(')'));
    // The last pair of brackets counts, so brackets in the description do no harm. Without a pair
    // the whole text is taken as the pattern.
    const QString modelli = aperta >= 0 && chiusa > aperta ? filtro.mid(aperta + 1, chiusa - aperta - 1) : filtro;
    const QRegularExpressionMatch m = modello.match(modelli.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<SceltaDialogoFile> DialogoFileQt(const RichiestaDialogoFile& r)
{
    QFileDialog dialogo(QApplication::activeWindow(), r.titolo, r.cartellaIniziale);
    dialogo.setAcceptMode(r.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(r.salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setNameFilters(r.filtri);
    // Filter numbers start at 1. A number out of range, such as 0, gives an empty string and
    // leaves Qt's own first choice.
    const QString filtroIniziale = r.filtri.value(r.filtro - 1);
    if (!filtroIniziale.isEmpty())
        dialogo.selectNameFilter(filtroIniziale);
    const auto estensione = [&r](const QString& filtro) {
        const QString e = EstensioneDelFiltro(filtro);
        return e.isEmpty() ? r.estensionePredefinita : e;
    };
    dialogo.setDefaultSuffix(estensione(filtroIniziale));
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                     [&dialogo, estensione](const QString& filtro) { dialogo.setDefaultSuffix(estensione(filtro)); });
    if (!r.nomeFile.isEmpty() && !r.nomeFile.contains(QLatin1Char('*')))
        dialogo.selectFile(r.nomeFile);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    SceltaDialogoFile scelta;
    scelta.percorso = dialogo.selectedFiles().constFirst();
    // Back to numbering from 1: the third filter has index 2 and gives 3. A filter not in the list
    // gives -1 + 1 = 0, which is raised to 1.
    scelta.filtro = int(r.filtri.indexOf(dialogo.selectedNameFilter())) + 1;
    if (scelta.filtro < 1)
        scelta.filtro = 1;
    return scelta;
}

void RegistraServiziProgetto()
{
    Finestre().DialogoFile = DialogoFileQt;
    RegistraComandiProgetto(DocumentoCorrente(), ContestoComandiDelProgramma(), Servizi());
}

} // namespace caldavia
