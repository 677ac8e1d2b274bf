// The five archive lists on the archive windows' record sets, in the
// embedded archive: the cells of each list, the heading on every page of a
// long list and on no page after it, an empty filtered list, and a window
// with an unsaved edit that prints its list untouched.
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ArchivioGeneratori.h"
#include "archives/ArchivioMateriali.h"
#include "archives/ArchivioPontiTermici.h"
#include "archives/ArchivioStrutture.h"
#include "archives/BancoArchivio.h"
#include "archives/Dialetto.h"
#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "reports/Catalogo.h"
#include "reports/ElenchiArchivi.h"
#include "reports/ImmaginiRtf.h"
#include "core/DocumentoProgetto.h"
#include "support/archivio_finestre.h"
#include "support/contesto_archivio.h"

#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

const QStringList TabelleArchivio{QStringLiteral("Materiali"), QStringLiteral("StruttureEdilizie"),
                                  QStringLiteral("PontiTermici"), QStringLiteral("DatiClimatici"),
                                  QStringLiteral("Generatori")};

class ProvaElenchiArchivi : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        RegistraServizi();
        db = ArchivioFinestre();
        for (const QString& t : TabelleArchivio) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM ") + Nome(db, t)));
        }
    }
    long long Inserisci(const char* tabella, const Valori& v)
    {
        return ArchivioProva::Inserisci(db, QString::fromLatin1(tabella), v);
    }
    long long Materiale(const QVariant& tipologia, const QString& descrizione, const QVariant& conducibilita,
                        const QVariant& conduttanza)
    {
        return Inserisci("Materiali", {{QStringLiteral("tipologia"), tipologia},
                                       {QStringLiteral("Descrizione"), descrizione},
                                       {QStringLiteral("conducibilità"), conducibilita},
                                       {QStringLiteral("conduttanza"), conduttanza},
                                       {QStringLiteral("densità"), 800.0},
                                       {QStringLiteral("nascondi"), 0}});
    }
    template <class L, class... A>
    std::unique_ptr<L> Apri(A&&... argomenti)
    {
        auto f = std::make_unique<L>(db, ContestoArchivioDelProgramma(), std::forward<A>(argomenti)...);
        f->Form_Load();
        return f;
    }
    static void Stampa(const QString& nome)
    {
        Costruisci(nome, [&] { GeneraStampa(Report(), nome); });
    }
    // The body rows of the list: the rows of the stream's last table.
    static std::vector<QStringList> Corpo()
    {
        std::vector<QStringList> righe;
        const auto& flusso = VSPrinter1().Flusso();
        for (auto b = flusso.rbegin(); b != flusso.rend(); ++b)
            if (b->tipo == BloccoReport::Tipo::Tabella) {
                for (const auto& r : b->tabella.righe) {
                    QStringList celle;
                    for (const CellaReport& c : r)
                        celle << c.testo;
                    righe.push_back(celle);
                }
                break;
            }
        return righe;
    }
    // The tables of the stream, in order, as their first rows.
    static std::vector<QStringList> PrimeRigheTabelle()
    {
        std::vector<QStringList> t;
        for (const BloccoReport& b : VSPrinter1().Flusso())
            if (b.tipo == BloccoReport::Tipo::Tabella) {
                QStringList celle;
                if (!b.tabella.righe.empty())
                    for (const CellaReport& c : b.tabella.righe.front())
                        celle << c.testo;
                t.push_back(celle);
            }
        return t;
    }
    static int Volte(int pagina, const QString& testo) { return int(TestiPagina(pagina).count(testo)); }
    QSqlDatabase db;
};

const QString A_CAPO = QStringLiteral("\r\n");

// Each list prints the window's rows with its masks, trims and empty cells,
// under its title and heading, and stands on the window's loaded record set.
TEST_F(ProvaElenchiArchivi, OgniElencoStampaLeRigheDellaFinestraConLeSueMaschere)
{
    Materiale(QStringLiteral("Isolanti"), QStringLiteral("  Lana di roccia "), 0.9, NullNumero());
    Materiale(QStringLiteral("Laterizi"), QStringLiteral("Mattone"), 0.0, NullNumero());
    Materiale(NullTesto(), QStringLiteral("Intonaco"), NullNumero(), 2.5);
    Inserisci("StruttureEdilizie", {{"tipologia", "Pareti"}, {"Descrizione", "Muro"}, {"trasmittanza", 0.0},
                                    {"resistenza_termica", 1234.5678}, {"nascondi", 0}});
    Inserisci("PontiTermici", {{"tipologia", "Angolo"}, {"Descrizione", "Parete | parete ¶"}, {"trasm_lin", -0.125},
                               {"nascondi", 0}});
    Inserisci("DatiClimatici", {{"Comune", " Milano "}, {"Provincia", "MI"}, {"Latitudine", 45.28}, {"Longitudine", 9.19},
                                {"Altitudine", 1234.0}, {"ZonaClimatica", "E"}, {"GradiGiorno", 2404.0},
                                {"nascondi", 0}});
    Inserisci("DatiClimatici", {{"Comune", "Zeta"}, {"Provincia", NullTesto()}, {"Latitudine", NullNumero()},
                                {"Longitudine", 12.5}, {"Altitudine", NullNumero()}, {"nascondi", 0}});
    Inserisci("Generatori", {{"Marca", "Acme"}, {"Modello", "K 24"}, {"PotenzaNom", 24.5}, {"nascondi", 0}});
    Inserisci("Generatori", {{"Marca", "Acme"}, {"Modello", "K 30"}, {"PotenzaNom", NullNumero()}, {"nascondi", 0}});

    auto materiali = Apri<LogicaMateriali>();
    // Sorted by type, descending: the type left empty comes after the others.
    materiali->OrdinaColonna(materiali->RecADO().IndiceColonna(QStringLiteral("tipologia")), true);
    auto strutture = Apri<LogicaStrutture>(ImageListRetini(), AvvisiDegliArchivi(), CondizioniProfilo{});
    auto ponti = Apri<LogicaPontiTermici>();
    auto climatici = Apri<LogicaDatiClimatici>(Impostazioni());
    auto generatori = Apri<LogicaGeneratori>();

    struct Caso {
        QString nome;
        QStringList testata;
        std::vector<QStringList> corpo;
    };
    const Caso casi[] = {
        {QStringLiteral("Elenco materiali"),
         {"Tipologia", "Descrizione", "Conducibilità" + A_CAPO + "[W/m K]", "Conduttanza" + A_CAPO + "[W/m² K]"},
         {{"Laterizi", "Mattone", "", ""}, {"Isolanti", "Lana di roccia", "0,900", ""}, {"", "Intonaco", "", "2,500"}}},
        {QStringLiteral("Elenco strutture edilizie"),
         {"Tipologia", "Descrizione", "Trasmittanza" + A_CAPO + "[W/m² K]", "Res. termica" + A_CAPO + "[m² K/W]"},
         {{"Pareti", "Muro", "0,000", "1.234,568"}}},
        {QStringLiteral("Elenco ponti termici"),
         {"Tipologia", "Descrizione", "Trasmittanza lin." + A_CAPO + "[W/m K]"},
         {{"Angolo", "Parete | parete ¶", "-0,125"}}},
        {QStringLiteral("Elenco dati climatici"),
         {"Comune", "Prov.", "Latitudine", "Longitudine", "Altezza slm" + A_CAPO + "[m]", "Zona Climatica",
          "Gradi Giorno"},
         {{"Milano", "MI", "45° 28'", "09° 19'", "1.234", "E", "2.404"}, {"Zeta", "", "", "12° 50'", "", "", ""}}},
        {QStringLiteral("Elenco generatori di calore"),
         {"Marca", "Modello", "Potenza utile" + A_CAPO + "nominale [kW]"},
         {{"Acme", "K 24", "24,5"}, {"Acme", "K 30", ""}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        Stampa(c.nome);
        EXPECT_EQ(Paragrafi().value(0), c.nome);
        EXPECT_FALSE(Paragrafi().contains(QStringLiteral("Filtro di selezione applicato")));
        const auto tabelle = PrimeRigheTabelle();
        ASSERT_EQ(tabelle.size(), 2u);
        EXPECT_EQ(tabelle[0], c.testata);
        EXPECT_EQ(Corpo(), c.corpo);
        EXPECT_EQ(StatoReport().NomeElencoCorrente, QString());
    }
}

// A list reads the window open where it is printed: the rows of the window
// open in the context it is printed with, none from a context where no
// window of its archive is open (or without open windows at all), whatever
// another context has open.
TEST_F(ProvaElenchiArchivi, LElencoLeggeLaFinestraApertaDoveSiStampa)
{
    Materiale(QStringLiteral("Laterizi"), QStringLiteral("Mattone"), 0.5, NullNumero());
    ArchiviAperti altri;
    const QString nome = QStringLiteral("Elenco materiali");
    const auto stampa = [&nome](DocumentoStampa contesto) {
        Costruisci(nome, [&] { GeneraStampa(contesto, nome); });
        return Corpo();
    };
    const std::vector<QStringList> mattone = {{"Laterizi", "Mattone", "0,500", ""}};
    const DocumentoStampa altrove{VSPrinter1(), StatoReport(), &altri};
    const DocumentoStampa senza{VSPrinter1(), StatoReport()};
    EXPECT_TRUE(stampa(Report()).empty());
    {
        auto materiali = Apri<LogicaMateriali>();
        EXPECT_EQ(stampa(Report()), mattone);
        EXPECT_TRUE(stampa(altrove).empty());
        EXPECT_TRUE(stampa(senza).empty());
        // The structures window open in the other context is not the
        // materials window.
        LogicaStrutture strutture(db, ContestoArchivio{Stato(), Comandi(), sbStatusBar(), Finestre(), altri},
                                  ImageListRetini(), AvvisiDegliArchivi(), CondizioniProfilo{});
        strutture.Form_Load();
        EXPECT_TRUE(stampa(altrove).empty());
        LogicaMateriali materialiAltrove(db, ContestoArchivio{Stato(), Comandi(), sbStatusBar(), Finestre(), altri});
        materialiAltrove.Form_Load();
        EXPECT_EQ(stampa(altrove), mattone);
        materiali->Form_Unload();
        EXPECT_TRUE(stampa(Report()).empty());
        EXPECT_EQ(stampa(altrove), mattone);
        materialiAltrove.Form_Unload();
        strutture.Form_Unload();
    }
    EXPECT_TRUE(stampa(Report()).empty());
}

// The title block, the heading's look and the rows' colours, on a page of
// the width the settings give; the residual column never falls below its
// floor on a narrow page.
TEST_F(ProvaElenchiArchivi, TitoloTestataEColoriDelleRighe)
{
    for (int i = 0; i < 3; ++i)
        Materiale(QStringLiteral("T"), QStringLiteral("M %1").arg(i), 0.5, NullNumero());
    auto materiali = Apri<LogicaMateriali>();
    Stampa(QStringLiteral("Elenco materiali"));
    const auto& flusso = VSPrinter1().Flusso();
    ASSERT_GE(flusso.size(), 4u);
    EXPECT_EQ(flusso[0].spezzoni[0].carattere.punti, 14);
    EXPECT_TRUE(flusso[0].spezzoni[0].carattere.grassetto);
    EXPECT_EQ(flusso[1].spezzoni[0].carattere.punti, 14); // the empty paragraph
    const TabellaReport& testata = flusso[2].tabella;
    const TabellaReport& corpo = flusso[3].tabella;
    const int w = StatoReport().LarghezzaStampabile;
    EXPECT_EQ(corpo.larghezze, (std::vector<int>{1700, w - 3900, 1100, 1100}));
    EXPECT_EQ(testata.larghezze, corpo.larghezze);
    for (const CellaReport& c : testata.righe[0]) {
        EXPECT_TRUE(c.grassetto);
        EXPECT_EQ(c.punti, 7);
        EXPECT_EQ(c.allineamento, AllineamentoReport::Centro);
        EXPECT_EQ(c.sfondo, QColor(221, 221, 221));
    }
    EXPECT_EQ(corpo.carattere.punti, 8);
    EXPECT_EQ(corpo.righe[0][2].allineamento, AllineamentoReport::Destra);
    EXPECT_EQ(corpo.righe[0][1].allineamento, AllineamentoReport::Sinistra);
    const QColor attesi[] = {QColor(238, 238, 238), QColor(255, 255, 255), QColor(238, 238, 238)};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(corpo.righe[size_t(r)][3].sfondo, attesi[r]) << r;

    // The bridges keep the filter line and the heading bold; the empty
    // paragraph follows at 8 points.
    Inserisci("PontiTermici", {{"tipologia", "A"}, {"Descrizione", "B"}, {"trasm_lin", 0.1}, {"nascondi", 0}});
    auto ponti = Apri<LogicaPontiTermici>();
    ASSERT_TRUE(ponti->RecADO().ImpostaFiltro({Nome(db, QStringLiteral("tipologia")) + QStringLiteral(" = ?"), {"A"}}));
    Stampa(QStringLiteral("Elenco ponti termici"));
    EXPECT_EQ(VSPrinter1().Flusso()[1].spezzoni[0].carattere.punti, 8);
    EXPECT_EQ(VSPrinter1().Flusso()[2].spezzoni[0].testo, QStringLiteral("Filtro di selezione applicato"));
    EXPECT_TRUE(VSPrinter1().Flusso()[2].spezzoni[0].carattere.grassetto);
    EXPECT_FALSE(VSPrinter1().Flusso()[4].tabella.carattere.grassetto);

    ImpostazioniUtente stretta = ImpostazioniPredefinite();
    stretta.MarginLeft = QStringLiteral("4000");
    stretta.MarginRight = QStringLiteral("4000");
    Costruisci(stretta, QString(), [] { GeneraStampa(Report(), QStringLiteral("Elenco materiali")); });
    EXPECT_EQ(VSPrinter1().Flusso()[3].tabella.larghezze[1], LarghezzaMinimaColonna);
}

// A list over three pages and more: every page begins with the heading, once;
// the pages after it, in the same document after a new page and in the next
// document, carry none.
TEST_F(ProvaElenchiArchivi, LaTestataApreOgniPaginaDellElencoESoloQuelle)
{
    {
        TransazioneArchivio t(db);
        for (int i = 0; i < 300; ++i)
            Materiale(QStringLiteral("Tipo %1").arg(i / 10, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Materiale %1").arg(i, 3, 10, QLatin1Char('0')), 0.04 + i / 1000.0, NullNumero());
        t.Conferma();
    }
    auto materiali = Apri<LogicaMateriali>();
    IniziaDocumento(Report(), QString(), Impostazioni(), Comandi());
    GeneraStampa(Report(), QStringLiteral("Elenco materiali"));
    const int pagineElenco = VSPrinter1().NumeroPagine();
    VSPrinter1().NuovaPagina();
    VSPrinter1().Carattere.punti = 10;
    for (int i = 0; i < 150; ++i)
        VSPrinter1().Paragrafo(QStringLiteral("Riga %1").arg(i));
    TerminaDocumento(Report());
    const int pagine = VSPrinter1().NumeroPagine();
    ASSERT_GE(pagineElenco, 3);
    ASSERT_GE(pagine, pagineElenco + 2);
    EXPECT_EQ(Corpo().size(), 300u);
    for (int p = 0; p < pagine; ++p)
        EXPECT_EQ(Volte(p, QStringLiteral("Tipologia")), p < pagineElenco ? 1 : 0) << p;
    // The heading stands at the top of each further page of the list: its
    // first text.
    for (int p = 1; p < pagineElenco; ++p)
        EXPECT_EQ(TestiPagina(p).value(0), QStringLiteral("Tipologia")) << p;

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("elenco.pdf"));
    ASSERT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, QStringLiteral("Elenco materiali"), {}, {}));
    if (Disponibile(QStringLiteral("pdftotext")))
        for (int p = 1; p <= pagine; ++p) {
            const QString testo = Esegui(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                          QString::number(p), pdf, QStringLiteral("-")});
            for (const char* titolo : {"Tipologia", "Descrizione", "Conducibilità", "Conduttanza"})
                EXPECT_EQ(testo.contains(QString::fromUtf8(titolo)), p <= pagineElenco) << p << " " << titolo;
        }

    // The next document, long enough for pages of its own.
    Costruisci(QString(), [] {
        VSPrinter1().Carattere.punti = 10;
        for (int i = 0; i < 150; ++i)
            VSPrinter1().Paragrafo(QStringLiteral("Riga %1").arg(i));
    });
    ASSERT_GE(VSPrinter1().NumeroPagine(), 2);
    for (int p = 0; p < VSPrinter1().NumeroPagine(); ++p)
        EXPECT_EQ(Volte(p, QStringLiteral("Tipologia")), 0) << p;
}

// A filter that matches nothing: the title, the filter line and the heading,
// no rows; the next document's pages carry no heading. Without a loaded
// window the list is its title and heading.
TEST_F(ProvaElenchiArchivi, UnFiltroSenzaRigheStampaTitoloFiltroETestata)
{
    Inserisci("Generatori", {{"Marca", "Acme"}, {"Modello", "K 24"}, {"PotenzaNom", 24.5}, {"nascondi", 0}});
    {
        auto generatori = Apri<LogicaGeneratori>();
        ASSERT_TRUE(
            generatori->RecADO().ImpostaFiltro({Nome(db, QStringLiteral("Marca")) + QStringLiteral(" = ?"), {"Nessuna"}}));
        Stampa(QStringLiteral("Elenco generatori di calore"));
        EXPECT_EQ(Paragrafi(), (QStringList{"Elenco generatori di calore", "", "Filtro di selezione applicato"}));
        const auto tabelle = PrimeRigheTabelle();
        ASSERT_EQ(tabelle.size(), 2u);
        EXPECT_EQ(tabelle[0].value(0), QStringLiteral("Marca"));
        EXPECT_TRUE(Corpo().empty());
        EXPECT_EQ(StatoReport().NomeElencoCorrente, QString());
        QTemporaryDir cartella;
        EXPECT_TRUE(ScriviPdfReport(VSPrinter1(), cartella.filePath(QStringLiteral("vuoto.pdf")), {}, {}, {}));
        EXPECT_FALSE(RtfReport(VSPrinter1()).isEmpty());
    }
    Costruisci(QString(), [] {
        for (int i = 0; i < 150; ++i)
            VSPrinter1().Paragrafo(QStringLiteral("Riga %1").arg(i));
    });
    ASSERT_GE(VSPrinter1().NumeroPagine(), 2);
    for (int p = 0; p < VSPrinter1().NumeroPagine(); ++p)
        EXPECT_EQ(Volte(p, QStringLiteral("Marca")), 0) << p;

    // The window closed: nothing but the title and the heading.
    Stampa(QStringLiteral("Elenco generatori di calore"));
    EXPECT_EQ(Paragrafi(), (QStringList{"Elenco generatori di calore", ""}));
    EXPECT_EQ(PrimeRigheTabelle().size(), 2u);
    EXPECT_TRUE(Corpo().empty());
}

// The list reads the window's rows by a query of its own: the window stays
// on its record with its unsaved edit and asks nothing; the list follows the
// window's order and its filter with the filter's bound value, and a row
// added in the window but never written is not listed.
TEST_F(ProvaElenchiArchivi, LaFinestraRestaSulSuoRecordConLaSuaModifica)
{
    for (const char* d : {"Beta", "Alfa", "Gamma", "Delta"})
        Materiale(QStringLiteral("Laterizi"), QString::fromLatin1(d), 0.5, NullNumero());
    Materiale(QStringLiteral("Isolanti"), QStringLiteral("Lana"), 0.04, NullNumero());
    CatturaMessaggi cattura;
    auto m = Apri<LogicaMateriali>();
    // A row added in the window and never written.
    m->RecADO().AddNew();
    m->RecADO().ImpostaValore(QStringLiteral("Descrizione"), QStringLiteral("Nuovo"));
    Stampa(QStringLiteral("Elenco materiali"));
    EXPECT_EQ(Corpo().size(), 5u);
    m->RecADO().AnnullaNuova();
    // By description, descending; only the bricks, by a bound value.
    m->OrdinaColonna(m->RecADO().IndiceColonna(QStringLiteral("Descrizione")), true);
    ASSERT_TRUE(m->RecADO().ImpostaFiltro(
        {Nome(db, QStringLiteral("tipologia")) + QStringLiteral(" = ?"), {QStringLiteral("Laterizi")}}));
    m->RecADO().Move(2);
    m->Scheda.Text1[2] = QStringLiteral("1500");
    int16_t tasto = '1';
    m->Text1_KeyPress(2, tasto);
    m->Text1_LostFocus(2);
    ASSERT_TRUE(m->RecordCambiato);
    const QString descrizione = m->RecADO().Valore(QStringLiteral("Descrizione")).toString();

    Stampa(QStringLiteral("Elenco materiali"));
    EXPECT_EQ(Corpo(), (std::vector<QStringList>{{"Laterizi", "Gamma", "0,500", ""},
                                                 {"Laterizi", "Delta", "0,500", ""},
                                                 {"Laterizi", "Beta", "0,500", ""},
                                                 {"Laterizi", "Alfa", "0,500", ""}}));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Filtro di selezione applicato")));
    EXPECT_EQ(m->RecADO().AbsolutePosition(), 2);
    EXPECT_EQ(m->RecADO().Valore(QStringLiteral("Descrizione")).toString(), descrizione);
    EXPECT_TRUE(m->RecordCambiato);
    EXPECT_EQ(m->Scheda.Text1[2], QStringLiteral("1500,0"));
    EXPECT_FLOAT_EQ(m->RecordCorrente.densita, 1500);
    EXPECT_TRUE(cattura.messaggi.empty());
}

// The RTF export's picture files by the archive window in front: two from
// the climate archive (temperatures, irradiation), two from the structure
// archive (temperature and Glaser diagrams), none from the materials archive.
TEST_F(ProvaElenchiArchivi, LeImmaginiAccantoAlFileRtfSeguonoLArchivioDavanti)
{
    Inserisci("StruttureEdilizie", {{"tipologia", "Pareti"}, {"Descrizione", "Muro"}, {"nascondi", 0}});
    Inserisci("DatiClimatici", {{"Comune", "Milano"}, {"Provincia", "MI"}, {"nascondi", 0}});
    auto strutture = Apri<LogicaStrutture>(ImageListRetini(), AvvisiDegliArchivi(), CondizioniProfilo{});
    auto climatici = Apri<LogicaDatiClimatici>(Impostazioni());
    auto materiali = Apri<LogicaMateriali>();
    struct Caso {
        QString tag;
        QString documento;
        int file;
    };
    for (const Caso& c : {Caso{QStringLiteral("DatiClimatici"), QStringLiteral("Scheda dati climatici"), 2},
                          Caso{QStringLiteral("Edilizie"), QStringLiteral("Scheda struttura edilizia"), 2},
                          Caso{QStringLiteral("Materiali"), QStringLiteral("Elenco materiali"), 0}}) {
        QTemporaryDir cartella;
        const QString base = cartella.filePath(QStringLiteral("Archivio"));
        EXPECT_TRUE(SalvaImmaginiRtf(c.tag, c.documento, base, DocumentoCorrente(), Impostazioni(), Stato(),
                                     ServiziCalcolo(), Report().archivi));
        const QStringList scritti = QDir(cartella.path()).entryList(QDir::Files, QDir::Name);
        QStringList attesi;
        for (int n = 1; n <= c.file; ++n)
            attesi << QStringLiteral("Archivio_immagine0%1.bmp").arg(n);
        EXPECT_EQ(scritti.join(QLatin1Char(' ')).toStdString(), attesi.join(QLatin1Char(' ')).toStdString())
            << c.tag.toStdString();
        for (const QString& f : scritti)
            EXPECT_FALSE(QImage(cartella.filePath(f), "BMP").isNull()) << f.toStdString();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
