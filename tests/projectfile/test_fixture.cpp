// The fixtures of tests/data/projects read into the model: a complete file
// of the current version, a file of the older room layout (with every
// migration of older versions) and a Quirela Professional project.
#include "prova_progetto.h"

#include "core/ProgettoModello.h"
#include "plan/Piano.h"
#include "platform/Xml.h"

#include <QFile>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {
class Fixtures : public ProvaProgetto {};

TEST_F(Fixtures, CompleteFileOfTheCurrentVersion)
{
    ASSERT_EQ(Apri(Fixture(QStringLiteral("completo.fvn"))), EsitoApertura::Aperto);
    EXPECT_TRUE(messaggi.empty());
    EXPECT_TRUE(letto.avvisi.isEmpty()) << letto.avvisi.join('\n').toStdString();

    // Header.
    EXPECT_EQ(documento_.Aperto().ProgrammaProgetto, QStringLiteral("Falvena10 Professional"));
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 6.19f);
    EXPECT_EQ(documento_.Aperto().DataCreazioneProgetto, QDateTime(QDate(2024, 12, 13), QTime(14, 5, 9)));
    EXPECT_DOUBLE_EQ(documento_.Aperto().TempoImpiegato, 70.0 / 1440.0);
    EXPECT_EQ(documento_.Documento().Selezioni.NodoProgettoCaricato, QStringLiteral("Zone termiche"));

    // General data: texts as written, the fixes of every file.
    const auto& g = documento_.Aperto().DatiGenerali;
    EXPECT_EQ(g.progetto, QStringLiteral("Casa Rossi"));
    EXPECT_EQ(g.codice_localita, 12);
    EXPECT_EQ(g.volume, 450.5f);
    EXPECT_EQ(g.ambito, 0);
    EXPECT_EQ(g.metodo_pt, 1);
    EXPECT_EQ(g.categoria2, 3);
    EXPECT_EQ(g.nuovo, QStringLiteral(" "));
    EXPECT_EQ(g.tipog, QStringLiteral("C"));
    EXPECT_EQ(g.sicilia_descrizione, QStringLiteral("Unità A"));
    EXPECT_EQ(g.TipoCombustibile, 0);
    EXPECT_EQ(g.PCS, 37.78f); // 6.19 needs no fuel migration
    EXPECT_EQ(g.rinnovabili_st_azimut, -45);
    EXPECT_EQ(g.D1, 0.02f);
    EXPECT_EQ(documento_.Aperto().litriOra_quantita, 200);
    EXPECT_EQ(documento_.Aperto().Volume_acqua_calda, 150);
    EXPECT_EQ(documento_.Aperto().TipoCaldaia, 2);
    EXPECT_EQ(documento_.Aperto().RendUtile30, 1.02f);
    EXPECT_EQ(documento_.Aperto().theta_Pint, 12.5f);
    EXPECT_EQ(documento_.Aperto().immagineGeneratore.size(), 70);
    EXPECT_TRUE(g.immagine.isEmpty()); // a single zero byte is no picture

    // Climate data.
    const auto& c = g.DatiClimatici;
    EXPECT_EQ(c.comune, QStringLiteral("TORINO"));
    EXPECT_EQ(c.provincia, QStringLiteral("TO"));
    EXPECT_EQ(c.zona_climatica, QStringLiteral("E"));
    EXPECT_EQ(c.velocita_del_vento, 1.4f);
    EXPECT_EQ(c.temprif, -8);
    EXPECT_EQ(c.temperature_esterne[1], 0.4f);
    EXPECT_EQ(c.temperature_esterne[12], 2.0f);
    EXPECT_EQ(c.pressioni[6], 560);
    EXPECT_EQ(c.irraggiamenti[12][7], 7.12f); // (month, kind)
    EXPECT_EQ(c.irradianza_estiva[1][2], 206);   // (hour index, kind): Tipo02Ora06
    EXPECT_EQ(c.irradianza_estiva[15][10], 1020); // Tipo10Ora20
    EXPECT_EQ(c.immagineRegione.size(), 70);
    EXPECT_EQ(c.temperature_esterne[0], 0);

    // Zones.
    EXPECT_TRUE(InUso(documento_.Aperto().ZoneTermiche[1].in_uso));
    EXPECT_TRUE(InUso(documento_.Aperto().ZoneTermiche[2].in_uso));
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[3].in_uso, QStringLiteral("N"));
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].tipo_erogazione, 1); // 0 in the file
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].etac, -1);           // 0 in the file
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[2].tipo_erogazione, 3);
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[2].etac, 0.95f);
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].capacita_termica, 165);
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].Note, QStringLiteral("Zona giorno\ne notte"));
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[2].temp_mandata, 80); // the blank zone's value
    EXPECT_EQ(documento_.Aperto().RegolazioniZone[1].RegolazioneSistema, 3);
    EXPECT_EQ(documento_.Aperto().RegolazioniZone[1].VentilazionePermeabilita, -1);
    EXPECT_EQ(documento_.Aperto().RegolazioniZone[2].MassaTermicaIntonaco, -1); // blank regulation
    EXPECT_EQ(documento_.Aperto().ZoneATemperaturaCostante[1].numero_ricambi_aria_zt, 0.2f);
    EXPECT_EQ(documento_.Aperto().ZoneNonRiscaldate[1].Btrx, 0.5f);
    EXPECT_FALSE(InUso(documento_.Aperto().ZoneNonRiscaldate[2].in_uso));
    EXPECT_EQ(documento_.Aperto().ZoneNonRiscaldate[2].in_uso, TestoNul(1));
    EXPECT_EQ(documento_.Aperto().elementi_rete[1].temp_fluido_potenza_nominale_terminali, 9500);

    // Catalogue: layers by rank, windows by nserr, surface resistances.
    const auto& muro = documento_.Aperto().StruttureEdilizieTipo[1];
    EXPECT_EQ(muro.resistenza_termica_sup_interna, 1 / 7.692f);
    EXPECT_EQ(muro.emissivita, 0.9f);
    EXPECT_EQ(muro.Strati[1].posizione, 3);
    EXPECT_EQ(muro.Strati[2].posizione, 1);
    EXPECT_EQ(muro.Strati[3].posizione, 3); // no posizione: its rank
    EXPECT_EQ(muro.Strati[1].DatiMateriale.descrizione.size(), 100);
    EXPECT_EQ(muro.Strati[1].DatiMateriale.descrizione.trimmed(), QStringLiteral("Intonaco di calce"));
    EXPECT_EQ(muro.Strati[1].DatiMateriale.in_uso, QStringLiteral("S"));
    EXPECT_EQ(muro.Strati[1].DatiMateriale.densita, 1600);
    EXPECT_TRUE(muro.Strati[1].calcola_massa_superficiale);
    EXPECT_FALSE(muro.Strati[2].calcola_massa_superficiale);
    EXPECT_TRUE(muro.Strati[3].calcola_massa_superficiale);
    EXPECT_EQ(muro.Strati[1].customPattern.size(), 70);
    EXPECT_TRUE(muro.Strati[2].customPattern.isEmpty()); // pattern 2: not read
    EXPECT_EQ(muro.Strati[4].spessore, 0);
    EXPECT_EQ(muro.Serramenti[1].area_vetro, 0); // nserr 2: no windows
    const auto& finestra = documento_.Aperto().StruttureEdilizieTipo[2];
    EXPECT_EQ(finestra.tipos, QStringLiteral("V"));
    EXPECT_EQ(finestra.trasmittanza, 1.8f); // 6.19: not recomputed
    EXPECT_EQ(finestra.Serramenti[1].tipo_vetrata, 4);
    EXPECT_EQ(finestra.Serramenti[2].area_vetro, 0); // nserr 0 takes one window
    EXPECT_EQ(documento_.Aperto().ImmaginiStruttureTipo[1].size(), 70);
    EXPECT_TRUE(documento_.Aperto().ImmaginiStruttureTipo[2].isEmpty());
    EXPECT_EQ(documento_.Aperto().PontiTermiciTipo[1].trasm_lin, -0.05f);
    EXPECT_EQ(documento_.Aperto().PontiTermiciTipo[1].tipologia, QStringLiteral("C1"));
    EXPECT_EQ(documento_.Aperto().ImmaginiPontiTipo[1].size(), 70);

    // Dispersing structures and bridges.
    const auto& nord = documento_.Aperto().StruttureDisperdenti[1];
    EXPECT_EQ(nord.esposizione, QStringLiteral("N "));
    EXPECT_EQ(nord.w, 0); // -0.3 in the file
    EXPECT_EQ(nord.aree_equivalenti_Mese[6], 2);
    EXPECT_EQ(nord.aree_equivalenti_Mese[7], 0);
    EXPECT_EQ(nord.trascurabile, 0); // written, never read
    EXPECT_EQ(nord.handleDXF, 42);
    EXPECT_EQ(nord.Rf, -1);
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[3].adiacenza, 3000);
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[3].trasm_pavi, 0.28f);
    EXPECT_FALSE(InUso(documento_.Aperto().StruttureDisperdenti[4].in_uso)); // the room's nested structure is not read
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[1].struttura_edilizia, 1);
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[1].Note, QStringLiteral("Angolo"));

    // Rooms: heated ones packed from slot 1 whatever their Numero.
    EXPECT_EQ(documento_.Aperto().Locali[1].descrizione, QStringLiteral("Soggiorno"));
    EXPECT_EQ(documento_.Aperto().Locali[2].descrizione, QStringLiteral("Bagno"));
    EXPECT_EQ(documento_.Aperto().Locali[2].incremento, 0.1f); // current layout: as written
    EXPECT_EQ(documento_.Aperto().Locali[2].zona, 2);
    EXPECT_FALSE(InUso(documento_.Aperto().Locali[3].in_uso));
    EXPECT_EQ(documento_.Aperto().Locali[1].ElementoDiRadiatore.in_uso, QStringLiteral("S"));
    EXPECT_EQ(documento_.Aperto().Locali[1].ElementoDiRadiatore.rendimento_emissione, 0.96f);
    EXPECT_EQ(documento_.Aperto().Locali[2].ElementoDiRadiatore.descrizione, QStringLiteral("Scaldasalviette"));
    EXPECT_EQ(documento_.Aperto().Locali_tcost[1].note, QStringLiteral("Vano scala"));
    EXPECT_EQ(documento_.Aperto().Locali_nr[1].bu, 0.8f);
    EXPECT_EQ(documento_.Aperto().Locali_nr[1].tipo_calcolo, 1);

    // The drawing, the plan switches and the raster picture.
    EXPECT_TRUE(letto.disegno.presente);
    {
        // The text the plan read, with CR LF line ends, is the file's.
        pugi::xml_document fixture;
        ASSERT_TRUE(CaricaXmlDaFile(fixture, Fixture(QStringLiteral("completo.fvn"))));
        const QString crlf = TestoDxfCrLf(TestoNodo(fixture.document_element().child("FileDXF")));
        EXPECT_TRUE(crlf.startsWith(QStringLiteral("  0\r\nSECTION\r\n")));
        EXPECT_TRUE(crlf.endsWith(QStringLiteral("  0\r\nEOF\r\n")));
        EXPECT_FALSE(crlf.contains(QStringLiteral("\r\r")));
        EXPECT_EQ(letto.disegno.caratteri, crlf.size());
        EXPECT_EQ(letto.disegno.righe, crlf.count(QStringLiteral("\r\n")));
        EXPECT_GT(PianoDi(documento_.Aperto(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), 0);
    }
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowGrid")).Spuntata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowAxes")).Spuntata());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowBasePoint")).Spuntata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowLimits")).Spuntata());
    ASSERT_EQ(letto.disegno.immagini.size(), 1u);
    const ImmagineRaster& raster = letto.disegno.immagini[0];
    EXPECT_EQ(raster.handle, QStringLiteral("2F"));
    EXPECT_EQ(raster.byte.size(), 102);
    EXPECT_EQ(raster.percorso, FileTemporaneo(QStringLiteral("~temppicDXF_2F.bmp")));
    QFile file(raster.percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), raster.byte);
}

TEST_F(Fixtures, OlderLayoutIsMigrated)
{
    ASSERT_EQ(Apri(Fixture(QStringLiteral("precedente.fvn"))), EsitoApertura::Aperto);
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 0);
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);

    // Fixes and the migration of files older than 4.6.
    const auto& g = documento_.Aperto().DatiGenerali;
    EXPECT_EQ(g.categoria, QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme"));
    EXPECT_EQ(g.ambito, 5); // no ambito in the file
    EXPECT_EQ(g.tipog, QStringLiteral("C"));
    EXPECT_EQ(g.fluido, QStringLiteral(" "));
    EXPECT_EQ(g.nuovo, QStringLiteral(" "));
    EXPECT_EQ(g.TipoCombustibile, 0); // "Gasolio / metano": the last word found wins
    EXPECT_EQ(g.PCI, 31.65f);
    EXPECT_EQ(g.PCS, 35.16f);
    EXPECT_EQ(documento_.Aperto().Volume_acqua_calda, 30); // 10 x 3
    EXPECT_EQ(g.pf, 8.2f);
    EXPECT_EQ(g.PerditeAmbiente, 2);
    EXPECT_EQ(g.DatiClimatici.provincia, QStringLiteral("AT"));
    EXPECT_EQ(g.DatiClimatici.temperature_esterne[1], -5); // "-5,2"
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].occ, 12);
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].tipo_erogazione, 1); // missing: the blank's value
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].etac, 1);

    // Catalogue: resistances from conductances, glazed type recomputed (older than 5.02).
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].resistenza_termica_sup_interna, 0.125f);
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].resistenza_termica_sup_esterna, 1 / 23.0f);
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].trasmittanza, 1.1f); // opaque: never recomputed
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[2].trasmittanza, 4.775f); // (0.5 x 2 + 1.5 x 5.7) / 2
    EXPECT_EQ(documento_.Aperto().SchemiStruttureTipo[1].size(), 70);
    EXPECT_EQ(documento_.Aperto().PontiTermiciTipo[1].R_parete2, 0.7f);
    EXPECT_EQ(documento_.Aperto().PontiTermiciTipo[1].spes_met, 0.01f);

    // Rooms: heated, constant temperature, unheated, constant temperature,
    // heated, heated without tipo (takes the kind before it), kind 3 (no room).
    EXPECT_EQ(documento_.Aperto().Locali[1].descrizione, QStringLiteral("Aula 1"));
    EXPECT_EQ(documento_.Aperto().Locali[2].descrizione, QStringLiteral("Aula 2"));
    EXPECT_EQ(documento_.Aperto().Locali[3].descrizione, QStringLiteral("Aula 3"));
    EXPECT_FALSE(InUso(documento_.Aperto().Locali[4].in_uso));
    EXPECT_EQ(documento_.Aperto().Locali[1].incremento, 10); // 0.1 in the older layout is 10 %
    EXPECT_EQ(documento_.Aperto().Locali[2].incremento, 5);
    EXPECT_EQ(documento_.Aperto().Locali[1].ElementoDiRadiatore.potenza_nominale, 110);
    EXPECT_EQ(documento_.Aperto().Locali_tcost[1].note, QStringLiteral("Corridoio"));
    EXPECT_EQ(documento_.Aperto().Locali_tcost[1].numeroEnt, 4);
    EXPECT_EQ(documento_.Aperto().Locali_tcost[2].note, QStringLiteral("Atrio"));
    EXPECT_EQ(documento_.Aperto().Locali_nr[1].note, QStringLiteral("Magazzino"));
    EXPECT_EQ(documento_.Aperto().Locali_nr[1].bu, 0.6f);
    EXPECT_FALSE(InUso(documento_.Aperto().Locali_nr[2].in_uso));

    // The rooms' structures, with their links to other rooms renumbered.
    struct Attesa {
        int slot;
        float superficie;
        int16_t locale, adiacenza;
        const char* esposizione;
    };
    const Attesa attese[] = {
        {1, 30, 1, 1002, "S "}, // 2004: the second constant-temperature room
        {2, 6, 1, 1001, "SO"},  // 2002: the first one
        {3, 18, 2, 2001, "E "}, // 1003: the first unheated room
        {4, 12, 2, 2000, nullptr}, // 1002: a room that is not unheated
        {5, 9, 2, 0, nullptr},     // 1700: beyond the rooms, ignored
        {6, 100, 2, 3000, "OZ"},
    };
    for (const Attesa& a : attese) {
        const StrutturaEdilizia& s = documento_.Aperto().StruttureDisperdenti[a.slot];
        EXPECT_TRUE(InUso(s.in_uso)) << a.slot;
        EXPECT_EQ(s.superficie, a.superficie) << a.slot;
        EXPECT_EQ(s.locale, a.locale) << a.slot;
        EXPECT_EQ(s.adiacenza, a.adiacenza) << a.slot;
        // No exposure in the file: the emptied record's NUL characters.
        EXPECT_EQ(s.esposizione, a.esposizione ? QString::fromLatin1(a.esposizione) : TestoNul(2)) << a.slot;
        EXPECT_EQ(s.zona_termica, 0) << a.slot;
    }
    EXPECT_FALSE(InUso(documento_.Aperto().StruttureDisperdenti[7].in_uso));
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].p, 12);   // "P"
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].D, 0.5f); // "d"
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].w, 0);    // -0.2
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].dis, 1.5f);
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].epsilon, 0.3f);
    EXPECT_TRUE(letto.avvisi.join('\n').contains(QStringLiteral("1700")));

    // Bridges: the structure numbered within its room, offset by the room's first structure.
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[1].struttura_edilizia, 2);
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[1].locale, 1);
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[2].struttura_edilizia, 3);
    EXPECT_EQ(documento_.Aperto().PontiTermiciDisperdenti[2].locale, 2);
    EXPECT_FALSE(InUso(documento_.Aperto().PontiTermiciDisperdenti[3].in_uso));
    EXPECT_FALSE(letto.disegno.presente);
}

TEST_F(Fixtures, QuirelaProject)
{
    ASSERT_EQ(Apri(Fixture(QStringLiteral("quirela.qrl")), true), EsitoApertura::Aperto);
    EXPECT_EQ(documento_.Aperto().ProgrammaProgetto, QStringLiteral("Quirela Professional"));
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 6.1f);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.ambito, 3);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.metodo_pt, 2);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.TipoCombustibile, 1);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCI, 49.4f);
    EXPECT_EQ(documento_.Aperto().Locali[1].incremento, 0.1f);
    EXPECT_EQ(documento_.Aperto().Locali[1].ElementoDiRadiatore.in_uso, QStringLiteral("S"));
    EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.comune, QStringLiteral("MILANO"));
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].volume, 210);
}

TEST_F(Fixtures, ExportedForQuirelaCountsAsVersionZero)
{
    // This program's export names itself in Programma: read as a Quirela
    // project it is of no known version, and the fuel migration runs.
    QByteArray testo = LeggiFixture(QStringLiteral("quirela.qrl"));
    testo.replace("<Programma>Quirela Professional</Programma>", "<Programma>Falvena10 Professional</Programma>");
    testo.replace("<TipoCombustibile>1</TipoCombustibile>", "<TipoCombustibile>7</TipoCombustibile>");
    testo.replace("<PCI>49.4</PCI>", "<PCI>40</PCI>");
    ASSERT_EQ(ApriTesto(testo, true), EsitoApertura::Aperto);
    EXPECT_TRUE(messaggi.empty());
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 0);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.TipoCombustibile, 1); // from the name "GPL"
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCI, 49.4f);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCS, 49.4f);
    EXPECT_EQ(documento_.Aperto().Locali[1].incremento, 0.1f); // VersioneMajor 6: current layout
}

} // namespace CALDAVIA_ID_SORGENTE
