// Two report documents built side by side: each builder prints into the
// document it is given, with the state beside that document (page numbers,
// the table being built, the heading of the list being printed, the sheet
// cells recorded), so that two documents begun at once and built in turns
// come out as each comes out alone, and the program's document is left as
// it was.
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "reports/Catalogo.h"
#include "reports/DichiarazioneRispondenza.h"
#include "reports/SchedeArchivi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

using Passo = std::function<void(DocumentoStampa)>;

// A document as it came out: every page's drawing operations, the logical
// stream, its RTF and its HTML, and what its state holds at the end.
QStringList Impronta(const ReportConStato& r)
{
    QStringList righe;
    const DocumentoReport& d = r.documento;
    righe << QStringLiteral("pagine %1 nome %2 titolo %3").arg(d.NumeroPagine()).arg(d.NomeDocumento,
                                                                                       d.TitoloDocumento);
    for (size_t p = 0; p < d.Pagine().size(); ++p)
        for (const OperazioneReport& o : d.Pagine()[p].operazioni)
            righe << QStringLiteral("%1: %2 %3,%4 %5x%6 %7,%8 '%9' %10 %11 %12")
                         .arg(p)
                         .arg(int(o.tipo))
                         .arg(o.rettangolo.x())
                         .arg(o.rettangolo.y())
                         .arg(o.rettangolo.width())
                         .arg(o.rettangolo.height())
                         .arg(o.origine.x())
                         .arg(o.origine.y())
                         .arg(o.testo, o.carattere.nome)
                         .arg(o.carattere.punti)
                         .arg(o.carattere.grassetto);
    for (const BloccoReport& b : d.Flusso()) {
        QString t = QStringLiteral("blocco %1 pagina %2:").arg(int(b.tipo)).arg(b.pagina);
        for (const SpezzoneReport& s : b.spezzoni)
            t += u' ' + s.testo;
        for (size_t riga = 0; riga < b.tabella.righe.size(); ++riga)
            for (const CellaReport& c : b.tabella.righe[riga])
                t += QStringLiteral(" [%1 %2 %3 %4 %5]")
                         .arg(c.testo)
                         .arg(c.grassetto)
                         .arg(int(c.allineamento))
                         .arg(c.sfondo.name())
                         .arg(b.paginaRiga[riga]);
        righe << t;
    }
    righe << QString::fromLatin1(RtfReport(d).toBase64());
    righe << QString::fromUtf8(HtmlReport(d, QStringLiteral("%s%s%s%s %d/%d")));
    const StatoStampa& s = r.stato;
    righe << QStringLiteral("stato %1 %2 %3 %4 %5 '%6' '%7'")
                 .arg(s.PagineStampa)
                 .arg(s.RigheTabellaStampa)
                 .arg(s.LarghezzaStampabile)
                 .arg(s.TipoCelleImmagine)
                 .arg(s.TabellaIntestazione)
                 .arg(s.NomeElencoCorrente, s.TabellaStampa);
    for (int32_t v : s.RettangoliCelle)
        righe << QString::number(v);
    return righe;
}

// The document begun on the settings given and built by its steps, alone.
void DaSolo(ReportConStato& r, ImpostazioniUtente& impostazioni, const std::vector<Passo>& passi)
{
    IniziaDocumento(r, QStringLiteral("solo"), impostazioni, Comandi());
    for (const Passo& passo : passi)
        passo(r);
    TerminaDocumento(r);
}

QImage Quadrata(QColor colore)
{
    QImage q(120, 120, QImage::Format_RGB32);
    q.fill(colore);
    return q;
}

class DocumentiAffiancati : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        primo.StampaPaginaIniziale = 5;
        primo.StampaProgettista = 1;
        primo.NomeUtente = QStringLiteral("Anna Bianchi");
        secondo.MarginLeft = QStringLiteral("1134");
        secondo.MarginRight = QStringLiteral("1134");
        secondo.OptPrintFont = QStringLiteral("Times New Roman");
        RegistraIntestazioneElenco(QStringLiteral("Elenco di prova"), [](DocumentoStampa stampa) {
            stampa.documento.Paragrafo(QStringLiteral("Intestazione dell'elenco di prova"));
        });
    }
    void TearDown() override { RegistraIntestazioneElenco(QStringLiteral("Elenco di prova"), nullptr); }

    ImpostazioniUtente primo = ImpostazioniPredefinite();
    ImpostazioniUtente secondo = ImpostazioniPredefinite();
};

// A heading table and its body of fourteen columns, a list whose pages begin
// with its heading, and a material's sheet with its picture in the cell the
// sheet records.
std::vector<Passo> PassiPrimo()
{
    QStringList colonne;
    for (int c = 0; c < 14; ++c)
        colonne << QStringLiteral("C%1").arg(c);
    MaterialeArchivio m;
    m.tipologia = QStringLiteral("Laterizi");
    m.descrizione = QStringLiteral("Mattone pieno");
    m.conducibilita = 0.72f;
    return {
        [](DocumentoStampa s) { IniziaTabella(s, 14, 1500, true); },
        [colonne](DocumentoStampa s) { AggiungiRigaVettore(s, colonne); },
        [](DocumentoStampa s) { ChiudiTabella(s, 14, true); },
        [](DocumentoStampa s) { IniziaTabella(s, 14, 1500, false); },
        [colonne](DocumentoStampa s) { AggiungiRigaVettore(s, colonne); },
        [colonne](DocumentoStampa s) { AggiungiRigaVettore(s, colonne); },
        [](DocumentoStampa s) { ChiudiTabella(s, 14, false); },
        [](DocumentoStampa s) {
            s.stato.NomeElencoCorrente = QStringLiteral("Elenco di prova");
            for (int i = 0; i < 80; ++i)
                s.documento.Paragrafo(QStringLiteral("riga %1 del primo").arg(i));
        },
        [](DocumentoStampa s) {
            for (int i = 80; i < 160; ++i)
                s.documento.Paragrafo(QStringLiteral("riga %1 del primo").arg(i));
            s.stato.NomeElencoCorrente.clear();
        },
        [m](DocumentoStampa s) {
            s.documento.NuovaPagina();
            StampaSchedaMateriale(s, m, Quadrata(Qt::red));
        },
    };
}

// A key/value table, text over a page without a list's heading, a
// generator's sheet and the designer's declaration.
std::vector<Passo> PassiSecondo(const ImpostazioniUtente& impostazioni)
{
    GeneratoreArchivio g;
    g.marca = QStringLiteral("Caldaie Po");
    g.modello = QStringLiteral("C24");
    g.PotenzaNom = 24;
    return {
        [](DocumentoStampa s) { IniziaTabella(s, 2, 3000, false); },
        [](DocumentoStampa s) { AggiungiRiga(s, QStringLiteral("Uno"), QStringLiteral("1")); },
        [](DocumentoStampa s) { AggiungiRiga(s, QStringLiteral("Due"), QStringLiteral("2")); },
        [](DocumentoStampa s) { AggiungiRiga(s, QStringLiteral("Tre"), QStringLiteral("3")); },
        [](DocumentoStampa s) { ChiudiTabella(s, 2, false); },
        [](DocumentoStampa s) {
            for (int i = 0; i < 120; ++i)
                s.documento.Paragrafo(QStringLiteral("testo %1 del secondo").arg(i));
        },
        [g](DocumentoStampa s) {
            s.documento.NuovaPagina();
            StampaSchedaGeneratore(s, g, Quadrata(Qt::blue));
        },
        [&impostazioni](DocumentoStampa s) {
            s.documento.NuovaPagina();
            StampaDichiarazioneRispondenza(s, impostazioni, QDate(2009, 3, 5));
        },
    };
}

TEST_F(DocumentiAffiancati, TwoDocumentsBuiltInTurnsAreWhatEachGivesAlone)
{
    const std::vector<Passo> a = PassiPrimo(), b = PassiSecondo(secondo);
    ReportConStato soloPrimo, soloSecondo;
    DaSolo(soloPrimo, primo, a);
    DaSolo(soloSecondo, secondo, b);
    // What the steps are meant to show is there: the list's heading on the
    // first's later pages, the pages numbered from 5, two fonts.
    ASSERT_GE(soloPrimo.documento.NumeroPagine(), 3);
    EXPECT_EQ(soloPrimo.stato.PagineStampa, 5 + soloPrimo.documento.NumeroPagine());
    EXPECT_EQ(soloSecondo.stato.PagineStampa, 1 + soloSecondo.documento.NumeroPagine());
    EXPECT_TRUE(Impronta(soloPrimo).join(u'\n').contains(QStringLiteral("Intestazione dell'elenco di prova")));
    EXPECT_FALSE(Impronta(soloSecondo).join(u'\n').contains(QStringLiteral("Intestazione dell'elenco di prova")));
    EXPECT_EQ(soloSecondo.stato.CarattereDocumento, QStringLiteral("Times New Roman"));

    const int paginePrima = VSPrinter1().NumeroPagine();
    const size_t flussoPrima = VSPrinter1().Flusso().size();
    const StatoStampa statoPrima = StatoReport();

    // Both begun, then built a step of one and a step of the other in turn.
    ReportConStato uno, due;
    IniziaDocumento(uno, QStringLiteral("solo"), primo, Comandi());
    IniziaDocumento(due, QStringLiteral("solo"), secondo, Comandi());
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size())
            a[i](uno);
        if (i < b.size())
            b[i](due);
    }
    TerminaDocumento(uno);
    TerminaDocumento(due);
    EXPECT_EQ(Impronta(uno), Impronta(soloPrimo));
    EXPECT_EQ(Impronta(due), Impronta(soloSecondo));

    // The program's document and state saw none of it.
    EXPECT_EQ(VSPrinter1().NumeroPagine(), paginePrima);
    EXPECT_EQ(VSPrinter1().Flusso().size(), flussoPrima);
    EXPECT_EQ(StatoReport().PagineStampa, statoPrima.PagineStampa);
    EXPECT_EQ(StatoReport().RigheTabellaStampa, statoPrima.RigheTabellaStampa);
    EXPECT_EQ(StatoReport().RettangoliCelle, statoPrima.RettangoliCelle);
}

TEST_F(DocumentiAffiancati, CatalogueDocumentsBuiltIntoTwoDocumentsAtOnce)
{
    RegistraServizi();
    const auto costruisci = [](ReportConStato& r, ImpostazioniUtente& impostazioni, DocumentoCatalogo documento) {
        IniziaDocumento(r, NomeCatalogo(documento), impostazioni, Comandi());
        EXPECT_TRUE(GeneraStampa(r, documento));
    };
    ReportConStato soloDichiarazione, soloElenco;
    costruisci(soloDichiarazione, primo, DocumentoCatalogo::DichiarazioneRispondenza);
    TerminaDocumento(soloDichiarazione);
    costruisci(soloElenco, secondo, DocumentoCatalogo::ElencoMateriali);
    TerminaDocumento(soloElenco);
    ASSERT_GE(soloDichiarazione.documento.NumeroPagine(), 1);

    ReportConStato dichiarazione, elenco;
    costruisci(dichiarazione, primo, DocumentoCatalogo::DichiarazioneRispondenza);
    costruisci(elenco, secondo, DocumentoCatalogo::ElencoMateriali);
    TerminaDocumento(elenco);
    TerminaDocumento(dichiarazione);
    EXPECT_EQ(Impronta(dichiarazione), Impronta(soloDichiarazione));
    EXPECT_EQ(Impronta(elenco), Impronta(soloElenco));
    EXPECT_NE(Impronta(dichiarazione), Impronta(elenco));
}

} // namespace CALDAVIA_ID_SORGENTE
