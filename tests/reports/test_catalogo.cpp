// The catalogue of printable documents declared once: after the program's
// services register everything, every entry has its builder and every
// builder its entry; the names are unique and found exactly; the print
// dialog's boxes and the preview's lists name entries of it; a name outside
// it is refused with a message that says which.
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "platform/MessageBox.h"
#include "reports/AnteprimaReport.h"
#include "reports/Catalogo.h"
#include "reports/DialogoStampa.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <utility>

using namespace caldavia;
using namespace caldavia::prova;

TEST(Catalogo, AfterTheServicesEveryEntryHasItsBuilderAndEveryBuilderItsEntry)
{
    AmbienteNuovo();
    RegistraServizi();
    std::vector<DocumentoCatalogo> voci;
    for (const VoceCatalogo& v : VociCatalogo()) {
        voci.push_back(v.documento);
        EXPECT_TRUE(StampaRegistrata(v.documento)) << v.nome.toStdString();
    }
    // The builders registered are those of the entries, each once.
    EXPECT_EQ(StampeRegistrate(), voci);
}

TEST(Catalogo, EachNameIsWrittenOnceAndFoundExactly)
{
    const std::vector<VoceCatalogo>& voci = VociCatalogo();
    ASSERT_EQ(voci.size(), 16u);
    std::set<QString> nomi;
    for (size_t i = 0; i < voci.size(); ++i) {
        const VoceCatalogo& v = voci[i];
        // An entry stands at the position of its value, in the catalogue's order.
        EXPECT_EQ(size_t(v.documento), i);
        EXPECT_FALSE(v.nome.isEmpty());
        EXPECT_TRUE(nomi.insert(v.nome).second) << v.nome.toStdString();
        EXPECT_EQ(NomeCatalogo(v.documento), v.nome);
        EXPECT_EQ(DocumentoDelCatalogo(v.nome), v.documento) << v.nome.toStdString();
        EXPECT_EQ(NomiCatalogo().value(int(i)), v.nome);
        // Exactly: another case, a blank more, is another name.
        EXPECT_FALSE(DocumentoDelCatalogo(v.nome.toLower() == v.nome ? v.nome.toUpper() : v.nome.toLower()));
        EXPECT_FALSE(DocumentoDelCatalogo(v.nome + u' '));
    }
    EXPECT_EQ(NomiCatalogo().size(), qsizetype(voci.size()));
    EXPECT_FALSE(DocumentoDelCatalogo(QString()));
    EXPECT_EQ(NomeCatalogo(DocumentoCatalogo::RelazioneCalcolo), QStringLiteral("Relazione di calcolo"));
    EXPECT_EQ(NomeCatalogo(DocumentoCatalogo::ElencoGeneratori), QStringLiteral("Elenco generatori di calore"));
}

// The builders' table is sized by the enumeration's count, and the names'
// table is checked against it when the program is built: a table that leaves
// a document out, or holds one out of its place, is refused; every document
// of the enumeration, the last one too, has its name and its builder's place.
TEST(Catalogo, EveryDocumentOfTheEnumerationHasItsPlace)
{
    using D = DocumentoCatalogo;
    constexpr size_t N = NumeroDocumentiCatalogo;
    // A table of the first voci documents in order, the first two swapped
    // when asked, or the first one without a name.
    constexpr auto completa = [](size_t voci, bool scambiati, bool senzaNome) {
        std::array<NomeDocumento, N + 1> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = {D(i), u"documento"};
        if (scambiati)
            std::swap(t[0].documento, t[1].documento);
        if (senzaNome)
            t[0].nome = u"";
        return TabellaDocumentiCompleta(std::span(t).first(voci));
    };
    static_assert(completa(N, false, false));
    static_assert(!completa(N - 1, false, false));
    static_assert(!completa(N + 1, false, false));
    static_assert(!completa(N, true, false));
    static_assert(!completa(N, false, true));

    AmbienteNuovo();
    RegistraServizi();
    ASSERT_EQ(VociCatalogo().size(), N);
    for (size_t i = 0; i < N; ++i) {
        const D documento = D(i);
        EXPECT_FALSE(NomeCatalogo(documento).isEmpty()) << i;
        EXPECT_EQ(DocumentoDelCatalogo(NomeCatalogo(documento)), documento) << i;
        EXPECT_TRUE(StampaRegistrata(documento)) << i;
    }
    // The last document's builder stands in its own place.
    const D ultimo = D(N - 1);
    bool costruito = false;
    RegistraStampa(ultimo, [&](DocumentoStampa) { costruito = true; });
    ReportConStato r;
    EXPECT_TRUE(GeneraStampa(r.Stampa(), ultimo));
    EXPECT_TRUE(costruito);
    EXPECT_TRUE(StampaRegistrata(D(N - 2)));
    RegistraServizi();
}

TEST(Catalogo, ThePrintDialogsBoxesAreTheEntriesEachOnce)
{
    std::set<int> indici;
    std::set<DocumentoCatalogo> documenti;
    for (const CasellaStampa& c : CaselleStampa()) {
        EXPECT_TRUE(indici.insert(c.indice).second) << c.indice;
        EXPECT_TRUE(documenti.insert(c.documento).second) << c.indice;
        // An archive's box is enabled by an archive window's flag.
        EXPECT_EQ(c.archivio, c.abilitata && c.abilitata != &StatoApplicazione::ProgettoAperto) << c.indice;
    }
    EXPECT_EQ(indici, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(documenti.size(), VociCatalogo().size());
}

TEST(Catalogo, EveryArchiveKindHasItsCardAndListAndItsBoxesPrintThem)
{
    std::set<DocumentoCatalogo> documenti;
    for (const TipoArchivio& t : TipiArchivio()) {
        SCOPED_TRACE(t.tag.toStdString());
        const std::optional<StampeArchivio> stampe = StampeDellArchivio(t.tag);
        ASSERT_TRUE(stampe);
        EXPECT_TRUE(documenti.insert(stampe->scheda).second);
        EXPECT_TRUE(documenti.insert(stampe->elenco).second);
        int trovate = 0;
        for (const CasellaStampa& c : CaselleStampa())
            if (c.indice == t.casellaScheda || c.indice == t.casellaElenco) {
                ++trovate;
                EXPECT_EQ(c.documento, c.indice == t.casellaScheda ? stampe->scheda : stampe->elenco);
                EXPECT_EQ(c.caption, NomeCatalogo(c.documento));
                EXPECT_EQ(c.abilitata, t.aperto);
                EXPECT_TRUE(c.archivio);
            }
        EXPECT_EQ(trovate, 2);
    }
    EXPECT_EQ(documenti.size(), 10u);
    for (const QString& altra : {Tag::Progetto, Tag::Grafici, QString()})
        EXPECT_FALSE(StampeDellArchivio(altra)) << altra.toStdString();
}

TEST(Catalogo, ThePreviewOffersEntriesOfTheCatalogue)
{
    StatoApplicazione stato;
    stato.SelezioneMateriale.ID_materiale = stato.SelezioneDatiClimatici.ID = 1;
    stato.SelezionePonteTermico.ID_ponte_termico = stato.SelezioneStruttura.ID_struttura_edilizia = 1;
    stato.SelezioneGeneratore.ID_generatore = 1;
    stato.GraficiAperto = true;
    std::set<QString> offerti;
    for (const QString& tag : {Tag::Materiali, Tag::DatiClimatici, Tag::PontiTermici, Tag::Edilizie, Tag::Generatori,
                               Tag::Grafici, Tag::Progetto, QString()})
        for (const QString& voce : DocumentiPerFinestra(tag, stato).voci) {
            EXPECT_TRUE(DocumentoDelCatalogo(voce)) << voce.toStdString();
            offerti.insert(voce);
        }
    // The archives' sheets and lists, the report and the charts.
    EXPECT_EQ(offerti.size(), 12u);
}

TEST(Catalogo, ANameOutsideTheCatalogueIsRefusedWithAMessageNamingIt)
{
    AmbienteNuovo();
    RegistraServizi();
    ReportConStato r;
    IniziaDocumento(r, QString(), Impostazioni(), Comandi());
    r.stato.NomeElencoCorrente = QStringLiteral("Elenco materiali");
    for (const QString& nome : {QStringLiteral("Relazione Di Calcolo"), QStringLiteral("Scheda materiali"),
                                QString()}) {
        CatturaMessaggi messaggi;
        EXPECT_FALSE(GeneraStampa(r, nome));
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << nome.toStdString();
        EXPECT_EQ(messaggi.messaggi[0].testo, TestoDocumentoSconosciuto(nome));
        EXPECT_TRUE(messaggi.messaggi[0].testo.endsWith(nome));
        EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
        EXPECT_TRUE(r.stato.NomeElencoCorrente.isEmpty());
    }
    EXPECT_EQ(TestoDocumentoSconosciuto(QStringLiteral("X")), QStringLiteral("Documento sconosciuto: X"));
    TerminaDocumento(r);
    // Nothing was built.
    EXPECT_TRUE(r.documento.Flusso().empty());
}
