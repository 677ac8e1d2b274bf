#pragma once
// Reading back what a printout put into the report document: the texts of a
// page, the paragraphs and table rows of the logical stream, and the page a
// text stands on.
#include "ambiente_prova.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "platform/DocumentoReport.h"
#include "reports/Stampa.h"
#include "support/contesto_archivio.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>
#include <vector>

namespace caldavia::prova {

// The program's report document with its state, which the tests build into,
// printed where the tests' archive windows are open.
inline DocumentoStampa Report() { return {VSPrinter1(), StatoReport(), &ArchiviApertiDiProva()}; }

// The tables of the program's report document, in the order they were printed.
inline std::vector<const TabellaReport*> TabelleStampate()
{
    std::vector<const TabellaReport*> tabelle;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Tabella)
            tabelle.push_back(&b.tabella);
    return tabelle;
}

inline QStringList TestiPagina(int pagina)
{
    QStringList t;
    const auto& pagine = VSPrinter1().Pagine();
    if (pagina < 0 || pagina >= int(pagine.size()))
        return t;
    for (const OperazioneReport& o : pagine[size_t(pagina)].operazioni)
        if (o.tipo == OperazioneReport::Tipo::Testo)
            t << o.testo;
    return t;
}

// A paragraph as its pieces joined; a table row as its cells joined by " | ".
struct RigaFlusso {
    QString testo;
    int pagina = 0;
    bool tabella = false;
    QStringList celle;
};

inline std::vector<RigaFlusso> Flusso()
{
    std::vector<RigaFlusso> righe;
    for (const BloccoReport& b : VSPrinter1().Flusso()) {
        if (b.tipo == BloccoReport::Tipo::Paragrafo) {
            QString t;
            for (const SpezzoneReport& s : b.spezzoni)
                t += s.testo;
            righe.push_back({t, b.pagina, false, {}});
        } else if (b.tipo == BloccoReport::Tipo::Tabella) {
            for (size_t r = 0; r < b.tabella.righe.size(); ++r) {
                QStringList celle;
                for (const CellaReport& c : b.tabella.righe[r])
                    celle << c.testo;
                righe.push_back({celle.join(QStringLiteral(" | ")), b.paginaRiga[r], true, celle});
            }
        }
    }
    return righe;
}

// The first table row whose first cell is etichetta.
inline std::optional<RigaFlusso> RigaCon(const QString& etichetta)
{
    for (const RigaFlusso& r : Flusso())
        if (r.tabella && !r.celle.isEmpty() && r.celle.front() == etichetta)
            return r;
    return std::nullopt;
}

// The value of a key/value row, "<none>" when no row has the label.
inline QString Valore(const QString& etichetta)
{
    const std::optional<RigaFlusso> r = RigaCon(etichetta);
    return r && r->celle.size() > 1 ? r->celle[1] : QStringLiteral("<none>");
}

inline QStringList Paragrafi()
{
    QStringList t;
    for (const RigaFlusso& r : Flusso())
        if (!r.tabella)
            t << r.testo;
    return t;
}

inline bool Disponibile(const QString& programma) { return !QStandardPaths::findExecutable(programma).isEmpty(); }

inline QString Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A document begun on the settings given and ended around a builder, as the
// preview does (in the program's report document).
template <typename F>
void Costruisci(ImpostazioniUtente& impostazioni, const QString& nome, F&& costruttore)
{
    IniziaDocumento(Report(), nome, impostazioni, Comandi());
    costruttore();
    TerminaDocumento(Report());
}

// The same on the default settings.
template <typename F>
void Costruisci(const QString& nome, F&& costruttore)
{
    ImpostazioniUtente predefinite = ImpostazioniPredefinite();
    Costruisci(predefinite, nome, std::forward<F>(costruttore));
}

} // namespace caldavia::prova
