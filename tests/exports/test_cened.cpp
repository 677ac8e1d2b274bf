// The CENED+ file: header, zones, catalogue, dispersing elements, plant and
// results, each from a small project built in code.
#include "ambiente_esportazioni.h"
#include "exports/Cened.h"

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Builds the CENED tree from the current project and parses it back, so the tests check elements
// instead of raw text. The nodes handed out belong to doc_: each new call to Radice reloads it and
// ends the life of the nodes taken before, so they must be fetched again.
class Cened : public ProvaEsportazioni {
protected:
    // The root of the file the project gives now, without recalculation.
    pugi::xml_node Radice(const QString& capoluogo = QStringLiteral("MILANO"))
    {
        // Writes the tree straight from the project, with the capital's name passed in rather than
        // looked up in the archive. If the text does not parse, the expectation prints it.
        ScrittoreXml x;
        ConfigurazioneEsportazioni c;
        c.NomeSoftware = QStringLiteral("Caldavia 6");
        ScriviRadiceCened(ProgettoCorrente(), c, capoluogo, Stato().NomiMesi, x);
        testo_ = x.Prendi();
        EXPECT_TRUE(Carica(doc_, testo_)) << testo_.toStdString();
        return doc_.child("dati");
    }
    // n is the zero-based position among the zones written, not the project's slot: with slots 1
    // and 3 in use, Zona(1) is slot 3. Radice must have run first, and n must be below the number
    // of zones in the file.
    pugi::xml_node Zona(int n) { return doc_.select_nodes("//dati_zona_termica")[size_t(n)].node(); }

    pugi::xml_document doc_;
    QByteArray testo_;
};

// Puts a catalogue entry in use. The tests expect "O" to come out as an opaque wall and "V" as a
// transparent one, while "N" is not written.
void tipo(int s, const char* tipos)
{
    StrutturaEdiliziaTipo& t = ProgettoCorrente().StruttureEdilizieTipo[size_t(s)];
    t.in_uso = QStringLiteral("S");
    t.tipos = QString::fromLatin1(tipos);
}

// d is the slot of the dispersing element and tipo the catalogue slot it refers to, which may
// deliberately be invalid. The exposure is stored with a trailing blank, and the file is expected
// to give it trimmed as "S".
void struttura(int d, int tipo, float superficie = 10)
{
    StrutturaEdilizia& s = ProgettoCorrente().StruttureDisperdenti[size_t(d)];
    s.in_uso = QStringLiteral("S");
    s.struttura_tipo = int16_t(tipo);
    s.superficie = superficie;
    s.esposizione = QStringLiteral("S ");
}

void zona(int z) { ProgettoCorrente().ZoneTermiche[size_t(z)].in_uso = QStringLiteral("S"); }

TEST_F(Cened, HeaderPeopleAndSite)
{
    TipoDatiGenerali& g = documento_.Aperto().DatiGenerali;
    g.DatiClimatici.comune = QStringLiteral("SAN DONATO MILANESE");
    g.DatiClimatici.Istat = QStringLiteral(" 015192");
    // Blanks around a name are trimmed, while a text of blanks alone and a null one both become
    // "N.D." in the file.
    g.committente = QStringLiteral("  Rossi S.p.A.  ");
    g.direttore = QStringLiteral("   ");
    g.progettista = QString();
    g.numero_piani = 3;
    g.DatiClimatici.temperature_esterne[1] = -0.5f;
    const pugi::xml_node dati = Radice();
    EXPECT_STREQ(dati.child("software").child_value("nome"), "Caldavia 6");
    EXPECT_STREQ(dati.child("software").child_value("versione"), "6.19.0000");
    EXPECT_STREQ(dati.child("software").child_value("cod_posizione"), "2_2_1_S1_1");
    // The province is the capital's name given to Radice, MILANO by default, with its capitals
    // reduced to initials.
    EXPECT_STREQ(dati.child_value("provincia"), "Milano");
    EXPECT_STREQ(dati.child_value("comune"), "San Donato Milanese");
    EXPECT_STREQ(dati.child_value("codice_istat"), " 015192"); // as stored
    EXPECT_STREQ(dati.child("proprietario").child_value("ragione_sociale"), "Rossi S.p.A.");
    // child_value gives "" for a missing element as well as for an empty one, so presence has to
    // be tested on the node itself.
    EXPECT_TRUE(dati.child("proprietario").child("nome") && dati.child("proprietario").child("cognome"));
    EXPECT_STREQ(dati.child("responsabile").child_value("ragione_sociale"), "N.D.");
    EXPECT_STREQ(dati.child_value("progettista_impianto_climatizzazione"), "N.D.");
    EXPECT_STREQ(dati.child_value("numero_piani"), "3");
    EXPECT_STREQ(dati.child("zone_ambiente_circostante").child("zona").child_value("t_ambiente_circostante_gen"),
                 "-0.5");
    EXPECT_EQ(NomiFigli(dati).size(), 32);
    EXPECT_EQ(NomiFigli(dati.child("ace")),
              (QStringList{"subalterni", "centrali_combinate", "centrali_termiche", "sistemi_impiantistici",
                           "ramificazioni", "associazioni_zone_termiche", "superficie_utile_servita_collettori",
                           "collettori_solari", "superficie_utile_servita_pannelli", "esportazione_rete_nazionale",
                           "pannelli_solari", "risultati", "interventi_migliorativi"}));
    // No zones: an empty list.
    EXPECT_FALSE(dati.select_node("//zone_termiche").node().first_child());
    // This call reloads the document, so dati can't be used after it. A null capital leaves the
    // province empty.
    EXPECT_STREQ(Radice(QString()).child_value("provincia"), "");
}

// Goes through the whole export to disk, where the province name comes from the archive. Two of
// its rows have province MI, but only MILANO is marked as capital, so a project in SAN DONATO
// MILANESE must still give Milano.
TEST_F(Cened, ProvinceCapitalAndMunicipalityFromTheArchive)
{
    documento_.Aperto().DatiGenerali.DatiClimatici.comune = QStringLiteral("SAN DONATO MILANESE");
    documento_.Aperto().DatiGenerali.DatiClimatici.provincia = QStringLiteral("MI");
    ASSERT_TRUE(EsportaXMLCened(ContestoProva(), File(QStringLiteral("cened.xml"))).scritto);
    pugi::xml_document doc;
    ASSERT_TRUE(Carica(doc, Leggi(File(QStringLiteral("cened.xml")))));
    EXPECT_EQ(Testo(doc, "/dati/provincia"), QStringLiteral("Milano"));
    EXPECT_EQ(Testo(doc, "/dati/comune"), QStringLiteral("San Donato Milanese"));
}

TEST_F(Cened, ZonesInSlotOrderWithTheirTextsByCode)
{
    zona(1);
    zona(3);
    ZonaTermica& z1 = documento_.Aperto().ZoneTermiche[1];
    // The two zones share the height code 2 but differ in tipo_rendimento_emissione: 0 yields the
    // text "da 6 a 10", 1 leaves it empty.
    z1.tipo_rendimento_emissione = 0;
    z1.tipo_altezza_interna = 2;
    z1.tipo_capacita_termica = 0;
    z1.tipo_intonaco = 1;
    z1.tipo_isolamento = 0;
    z1.tipo_pareti_esterne = 2;
    z1.tipo_pavimentazione = 7; // no such covering
    z1.Note = QStringLiteral("  Giorno ");
    ZonaTermica& z3 = documento_.Aperto().ZoneTermiche[3];
    z3.tipo_rendimento_emissione = 1;
    z3.tipo_altezza_interna = 2;
    // With tipo_capacita_termica at 1 the four construction texts stay empty, even though the
    // plaster code 1 gives "Malta" in zone 1; the areal capacity of slot 3 is checked instead.
    z3.tipo_capacita_termica = 1;
    z3.tipo_intonaco = 1;
    documento_.Aperto().capacita_termica_areica[3] = 120.5f;
    Radice();
    EXPECT_STREQ(Zona(0).child_value("cod_zona_termica"), "1");
    // Slot 2 is not in use and is skipped without renumbering, so the second zone written still
    // carries code 3.
    EXPECT_STREQ(Zona(1).child_value("cod_zona_termica"), "3");
    EXPECT_STREQ(Zona(0).child_value("zona_termica"), "Giorno");
    const pugi::xml_node e1 = Zona(0).child("energia_netta");
    EXPECT_STREQ(e1.child_value("altezza_media_netta"), "da 6 a 10");
    EXPECT_STREQ(e1.child_value("intonaco"), "Malta");
    EXPECT_STREQ(e1.child_value("isolamento"), "Interno");
    EXPECT_STREQ(e1.child_value("parete_esterna"), "Pesanti");
    // A code outside the list keeps its element but gives it no text.
    EXPECT_TRUE(e1.child("pavimento") && !*e1.child_value("pavimento"));
    const pugi::xml_node e3 = Zona(1).child("energia_netta");
    EXPECT_STREQ(e3.child_value("altezza_media_netta"), "");
    for (const char* nome : {"intonaco", "isolamento", "parete_esterna", "pavimento"})
        EXPECT_TRUE(e3.child(nome) && !*e3.child_value(nome)) << nome;
    EXPECT_STREQ(e3.child_value("capacita_termica_areica"), "120.5");
    EXPECT_EQ(NomiFigli(e3).size(), 17);
}

TEST_F(Cened, VentilationKinds)
{
    struct Caso {
        int16_t tipo;
        float no;
        const char* testo;
        const char* sottotipo;
    };
    // For tipo 1 the value of no picks the subtype: 0 gives the fixed flow, 0.5 the variable one.
    // Kinds 0 and 2 have no subtype.
    const Caso casi[] = {{0, 0, "Naturale", ""},
                         {1, 0, "Meccanica", "Sistema a portata fissa"},
                         {1, 0.5f, "Meccanica", "Sistema a portata variabile"},
                         {2, 0, "Meccanica", ""}};
    for (int i = 0; i < 4; ++i) {
        zona(i + 1);
        documento_.Aperto().ZoneTermiche[size_t(i + 1)].tipo_ventilazione = casi[i].tipo;
        documento_.Aperto().ZoneTermiche[size_t(i + 1)].no = casi[i].no;
    }
    Radice();
    for (int i = 0; i < 4; ++i) {
        const pugi::xml_node v = Zona(i).child("energia_netta").child("ventilazione");
        EXPECT_STREQ(v.child_value("tipo"), casi[i].testo) << i;
        EXPECT_STREQ(v.child_value("sottotipo"), casi[i].sottotipo) << i;
        // The count is the same for every kind, so an empty subtype must still be written as an
        // element.
        EXPECT_EQ(NomiFigli(v).size(), 11);
    }
}

// The catalogue is repeated in full under each zone. Its numbers count the entries in use,
// including those not written: type 2 is left out, yet the window that follows it is still number
// 3.
TEST_F(Cened, CatalogueNumbersLayersAndWindows)
{
    zona(1);
    zona(2);
    tipo(1, "O");
    tipo(2, "N"); // neither kind: counted, not written
    tipo(3, "V");
    StrutturaEdiliziaTipo& t1 = documento_.Aperto().StruttureEdilizieTipo[1];
    const auto strato = [&](int k, float s, float lambda, float conduttanza) {
        t1.Strati[size_t(k)].spessore = s;
        t1.Strati[size_t(k)].DatiMateriale.in_uso = QStringLiteral("S");
        t1.Strati[size_t(k)].DatiMateriale.conducibilita = lambda;
        t1.Strati[size_t(k)].DatiMateriale.conduttanza = conduttanza;
    };
    strato(1, 0.1f, 0.04f, 0);
    strato(2, 0, 0, 5);
    strato(3, 0.02f, 0, 0);
    strato(15, 0.1f, 0.04f, 0); // beyond the twelve exported
    StrutturaEdiliziaTipo& t3 = documento_.Aperto().StruttureEdilizieTipo[3];
    t3.Serramenti[1].area_vetro = 1.2f;
    t3.Serramenti[1].area_telaio = 0.3f;
    // The window's area is glass plus frame plus panel: 1.2 + 0.3 + 0 = 1.5. Frame code 9 has no
    // text, whereas glass code 2 has one.
    t3.PannelliSerramento[1].area_pannello = 0;
    t3.Serramenti[1].tipo_telaio = 9;
    t3.Serramenti[1].tipo_emiss = 2;
    Radice();
    for (int z = 0; z < 2; ++z) {
        const pugi::xml_node pareti = Zona(z).child("energia_netta").child("pareti");
        EXPECT_EQ(NomiFigli(pareti), (QStringList{"parete_opaca", "parete_trasparente"}));
        const pugi::xml_node opaca = pareti.child("parete_opaca");
        EXPECT_STREQ(opaca.child_value("numero"), "1");
        const pugi::xml_node utente = opaca.child("strutture").child("struttura_utente");
        EXPECT_STREQ(utente.child_value("codice"), "1");
        const pugi::xpath_node_set materiali = utente.select_nodes("materiali/materiale_st");
        ASSERT_EQ(materiali.size(), 3u);
        // The lambda element carries conductivity over thickness, and resistance is its inverse:
        // 0.04 / 0.1 = 0.4 and 1 / 0.4 = 2.5. The second layer has only a conductance, so it gives
        // 5 and 1 / 5 = 0.2. The third has neither, and both values must come out as 0 instead of
        // a division by zero.
        const char* attesi[3][3] = {{"1", "0.4", "2.5"}, {"2", "5", "0.2"}, {"3", "0", "0"}};
        for (size_t k = 0; k < 3; ++k) {
            const pugi::xml_node m = materiali[k].node();
            EXPECT_STREQ(m.child_value("codice"), attesi[k][0]);
            EXPECT_STREQ(m.child_value("lambda"), attesi[k][1]) << k;
            EXPECT_STREQ(m.child_value("resistenza"), attesi[k][2]) << k;
        }
        const pugi::xml_node trasparente = pareti.child("parete_trasparente");
        EXPECT_STREQ(trasparente.child_value("numero"), "3");
        EXPECT_STREQ(trasparente.child_value("superficie_serramento"), "1.5");
        EXPECT_STREQ(trasparente.child("telaio").child_value("tipo"), "");
        EXPECT_STREQ(trasparente.child("vetro").child_value("tipo"),
                     "Una lastra con trattamento superficiale: <= 0,15");
    }
}

// Elements are numbered by counting the slots in use, written or not. Slots 1, 2, 5, 6, 7 and 8
// become 1 to 6; 2, 6 and 7 are left out, so the file holds numbers 1, 3 and 6.
TEST_F(Cened, DispersingElementsAndTheirBridges)
{
    zona(1);
    zona(2);
    tipo(4, "O");
    tipo(6, "N");
    tipo(7, "V");
    struttura(1, 4);
    struttura(2, 6);
    struttura(5, 7);
    struttura(6, 0);   // no type: counted, left out
    struttura(7, 250); // outside the catalogue: likewise
    struttura(8, 4);
    const auto ponte = [this](int b, int s, int tipoPonte, float l) {
        PonteTermico& p = documento_.Aperto().PontiTermiciDisperdenti[size_t(b)];
        p.in_uso = QStringLiteral("S");
        p.struttura_edilizia = int16_t(s);
        p.ponte_tipo = int16_t(tipoPonte);
        p.lunghezza = l;
    };
    ponte(2, 1, 3, 4);
    // Slot 3 holds no element in use. Number 3 in the file is the window from slot 5, which must
    // not receive a bridge list.
    ponte(4, 3, 3, 1);
    ponte(9, 1, 300, 2); // a bridge type outside the list
    ponte(10, 8, 3, 1);
    documento_.Aperto().PontiTermiciTipo[3].trasm_lin = 0.15f;
    documento_.Aperto().DatiGenerali.metodo_pt = 0;
    Radice();
    for (int z = 0; z < 2; ++z) {
        const pugi::xml_node elementi = Zona(z).child("energia_netta").child("elementi");
        EXPECT_EQ(NomiFigli(elementi),
                  (QStringList{"elemento_opaco", "elemento_trasparente_singolo", "elemento_opaco"}));
        const pugi::xml_node opaco = elementi.child("elemento_opaco");
        EXPECT_STREQ(opaco.child_value("numero"), "1");
        EXPECT_STREQ(opaco.child_value("parete"), "4");
        EXPECT_STREQ(opaco.child_value("esposizione"), "S");
        const pugi::xpath_node_set ponti = opaco.select_nodes("ponti_termici/ponte_termico");
        ASSERT_EQ(ponti.size(), 2u);
        // A bridge keeps its slot as its number, unlike the elements: the two on element 1 are 2
        // and 9, not 1 and 2.
        EXPECT_STREQ(ponti[0].node().child_value("numero_pt"), "2");
        EXPECT_STREQ(ponti[0].node().child_value("codice_pt"), "3");
        EXPECT_STREQ(ponti[0].node().child_value("trasmittanza_lineica"), "0.15");
        EXPECT_STREQ(ponti[0].node().child_value("lunghezza"), "4");
        EXPECT_STREQ(ponti[1].node().child_value("numero_pt"), "9");
        // Bridge type 300 has no entry to take a transmittance from, so the element is present but
        // empty.
        EXPECT_TRUE(ponti[1].node().child("trasmittanza_lineica"));
        EXPECT_STREQ(ponti[1].node().child_value("trasmittanza_lineica"), "");
        const pugi::xml_node trasparente = elementi.child("elemento_trasparente_singolo");
        EXPECT_STREQ(trasparente.child_value("numero"), "3");
        EXPECT_STREQ(trasparente.child_value("parete"), "7");
        EXPECT_FALSE(trasparente.child("ponti_termici"));
        EXPECT_STREQ(elementi.last_child().child_value("numero"), "6");
    }
    // With metodo_pt at 1 the bridges stay in the project, but no ponti_termici element may list
    // any. The tree has to be built again before the query, since doc_ still holds the previous
    // one.
    documento_.Aperto().DatiGenerali.metodo_pt = 1;
    Radice();
    for (const pugi::xpath_node n : doc_.select_nodes("//ponti_termici"))
        EXPECT_FALSE(n.node().first_child());
}

TEST_F(Cened, PlantAndResults)
{
    struct Caso {
        const char* categoria;
        float area, volume;
        const char* etw;
    };
    // The expected etw is Qh_W_tot over 3.6, then over the floor area for E.1(2) and over the
    // volume for the other two categories: 36000 / 3.6 = 10000, so 10000 / 100 = 100 and 10000 /
    // 300 = 33.33333. An area of 0 must give 0.
    const Caso casi[] = {{"E.1(2)", 100, 300, "100"},
                         {"E.1(1)", 100, 300, "33.33333"},
                         {"E.3", 100, 300, "33.33333"},
                         {"E.1(2)", 0, 300, "0"}};
    Progetto& p = documento_.Aperto();
    p.Qh_W_tot = 36000;
    for (const Caso& c : casi) {
        p.DatiGenerali.categoria = QString::fromLatin1(c.categoria);
        p.DatiGenerali.area_pavi = c.area;
        p.DatiGenerali.volume = c.volume;
        EXPECT_STREQ(Radice().child("ace").child("risultati").child_value("etw"), c.etw) << c.categoria;
    }

    // Boiler type 1 without hot water gives a single traditional generator with no fuel element,
    // and acqua_calda_accumulo at 1 places the storage outside.
    p.TipoCaldaia = 1;
    p.DatiGenerali.acqua_calda = 0;
    p.acqua_calda_accumulo = 1;
    pugi::xml_node ace = Radice().child("ace");
    pugi::xml_node centrale = ace.child("centrali_termiche").child("dati_centrale_termica");
    EXPECT_EQ(NomiFigli(centrale.child("generatori")), QStringList{"generatore_tradizionale"});
    EXPECT_FALSE(centrale.child("generatori").first_child().child("combustibile"));
    EXPECT_STREQ(centrale.child_value("acqua_calda_sanitaria"), "0");
    EXPECT_STREQ(centrale.child("accumulo").child_value("ubicazione"), "esterno");
    EXPECT_STREQ(centrale.child("accumulo").last_child().name(), "potenza_elettrica");
    // The storage is described twice, under the heating plant and under the system, with the same
    // location but a different last element.
    const pugi::xml_node sistema = ace.child("sistemi_impiantistici").child("dati_sistema_impiantistico");
    EXPECT_STREQ(sistema.child("accumulo").child_value("ubicazione"), "esterno");
    EXPECT_STREQ(sistema.child("accumulo").last_child().name(), "coefficiente_perdita");

    // The opposite choices: type 2 gives a condensing generator that does carry the fuel, hot
    // water adds a second generator, and the storage moves inside. Fuel code 9 is written as the
    // bare number.
    p.TipoCaldaia = 2;
    p.DatiGenerali.acqua_calda = 1;
    p.acqua_calda_accumulo = 0;
    p.DatiGenerali.TipoCombustibile = 9;
    // ace and centrale are taken again because Radice has replaced the document they pointed into;
    // sistema is no longer valid from here on.
    ace = Radice().child("ace");
    centrale = ace.child("centrali_termiche").child("dati_centrale_termica");
    EXPECT_EQ(NomiFigli(centrale.child("generatori")),
              (QStringList{"generatore_condensazione", "generatore_acs"}));
    EXPECT_STREQ(centrale.child("generatori").first_child().child_value("combustibile"), "9");
    EXPECT_STREQ(centrale.child("accumulo").child_value("ubicazione"), "interno");
}

} // namespace CALDAVIA_ID_SORGENTE
