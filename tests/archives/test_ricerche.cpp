// Look-ups, searches, pictures, the climate record loader, the generator
// filter and the multiple-record picker, on every engine.
#include "BancoArchivio.h"
#include "archives/Dialetto.h"
#include "archives/FiltroGeneratori.h"
#include "archives/Immagini.h"
#include "archives/Localita.h"
#include "archives/SelezioneMultipla.h"
#include "core/StatoApplicazione.h"

#include <array>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using Ricerche = ArchivioProva;

TEST_P(Ricerche, LaRicercaDiUnNomeTrovaEsattamenteQuelNome)
{
    // The names come in pairs that tell a literal search from a pattern: if % were a wildcard,
    // "0%" would also find "1000 Lane", and if _ were one, "a_b" would also find "axb".
    for (const char16_t* c : {u"Forlì", u"FORLI'", u"Sant'Agata", u"100% Lana", u"1000 Lane", u"a_b", u"axb", u"[x]"})
        Inserisci("DatiClimatici", {{"Comune", QString::fromUtf16(c)}});
    struct Caso {
        const char16_t* testo;
        bool esatta;
        QStringList attesi;
    };
    // With the flag true the whole name must match, so "forli" finds "Forlì" but not "FORLI'",
    // whose apostrophe is one more character. With false the text may stand anywhere, so "FORLÌ"
    // finds both.
    const std::vector<Caso> casi = {
        {u"100% Lana", true, {"100% Lana"}},
        {u"0%", false, {"100% Lana"}},
        {u"Sant'Agata", true, {"Sant'Agata"}},
        {u"'", false, {"FORLI'", "Sant'Agata"}},
        {u"a_b", true, {"a_b"}},
        {u"[x]", true, {"[x]"}},
        {u"forli", true, {QString::fromUtf16(u"Forlì")}}, // without regard to case and accents
        {u"FORLÌ", false, {QString::fromUtf16(u"Forlì"), "FORLI'"}},
        {u"lan", false, {"100% Lana", "1000 Lane"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ArchivioProva::ComuniTrovati(db, CondizioneRicerca(MotoreDi(db), "Comune", QString::fromUtf16(c.testo), c.esatta)),
                  c.attesi)
            << QString::fromUtf16(c.testo).toStdString();
}

TEST_P(Ricerche, CapoluogoERegioneDiUnaProvincia)
{
    // The chief town is stored with stray blanks and marked hidden, yet the look-ups below must
    // still find it and return "TORINO" and "Piemonte" trimmed.
    Inserisci(
        "DatiClimatici",
        {{"Comune", "  TORINO "}, {"Provincia", "TO"}, {"regione", "Piemonte  "}, {"Capoluogo", 1}, {"nascondi", 1}});
    Inserisci("DatiClimatici", {{"Comune", "IVREA"}, {"Provincia", "TO"}, {"regione", "Piemonte"}});
    // No region is given here, so the look-up must find the province and still answer with an
    // empty region.
    Inserisci("DatiClimatici", {{"Comune", "AOSTA"}, {"Provincia", "AO"}, {"Capoluogo", 1}});
    struct Caso {
        const char* provincia;
        const char* capoluogo;
        const char* regione;
    };
    // "T_" and "%" would match "TO" if the code were used as a pattern, and "T'" would break a
    // query that pasted it in unquoted. All three must simply find nothing, while "to" finds the
    // same row as "TO".
    for (const Caso& c : std::vector<Caso>{{"TO", "TORINO", "Piemonte"}, {"AO", "AOSTA", ""}, {"  ", "", ""},
                                           {"MI", "", ""}, {"T'", "", ""}, {"T_", "", ""}, {"%", "", ""},
                                           {"to", "TORINO", "Piemonte"}}) {
        EXPECT_EQ(ComuneCapoluogo(c.provincia), QString::fromLatin1(c.capoluogo)) << c.provincia;
        EXPECT_EQ(RegioneProvincia(c.provincia), QString::fromLatin1(c.regione)) << c.provincia;
        // No row is no region, not a failure.
        QString errore;
        EXPECT_EQ(LeggiRegioneProvincia(db, QString::fromLatin1(c.provincia), &errore),
                  std::optional<QString>(QString::fromLatin1(c.regione)))
            << c.provincia;
        EXPECT_EQ(errore, QString()) << c.provincia;
    }
    // An archive not open, a query the database refuses: a failure that says why.
    QSqlDatabase chiuso;
    QString errore;
    EXPECT_EQ(LeggiRegioneProvincia(chiuso, QStringLiteral("TO"), &errore), std::nullopt);
    EXPECT_EQ(errore, QStringLiteral("archivio non aperto"));
    // Dropping the table makes the next query fail on an open connection. It has to come after the
    // look-ups above, which need the table.
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DROP TABLE ") + Nome(db, QStringLiteral("DatiClimatici"))));
    EXPECT_EQ(LeggiRegioneProvincia(db, QStringLiteral("TO"), &errore), std::nullopt);
    EXPECT_FALSE(errore.isEmpty());
    // This overload returns a plain string, so a caller gets the same empty text for a failed
    // query as for a province without a region.
    EXPECT_EQ(RegioneProvincia(db, QStringLiteral("TO")), QString());
}

// A climate record with the program's field names.
struct RecordClima {
    // The values preset here and in the test are markers: after a load they show which fields the
    // loader overwrites and which it leaves alone.
    int32_t ID = 5;
    QString comune, provincia, regione, zona_climatica, zona_ventosa, Istat = "vecchio", CAP = "00000",
                                                                         CodiceCatasto = "Z999";
    float altezza_slm = 0, gradi_giorno = 0, periodo_riscaldamento = 0, latitudine = 0, longitudine = 0,
          velocita_del_vento = 0, temprif = 0, UmRelEst = 0;
    // Thirteen entries let the month number be the index: Te_gen goes to [1] and Irr_N_dic to
    // [12][7].
    std::array<float, 13> temperature_esterne{};
    std::array<std::array<float, 8>, 13> irraggiamenti{};
    std::array<float, 13> pressioni{};
    QImage immagine, immagineRegione;
};

TEST_P(Ricerche, ICaricaDatiClimaticiDiUnComune)
{
    Inserisci("DatiClimatici", {{"Comune", "TORINO"}, {"Provincia", "T"}, {"ZonaVento", 2.0}, {"GradiGiorno", 2617.0},
                                {"Te_gen", 0.4}, {"Irr_dir_lug", 17.5}, {"Irr_dif_lug", 7.25}, {"Irr_N_dic", 1.5},
                                {"Istat", QVariant(QMetaType::fromType<QString>())}, {"CAP", "10100"}});
    Inserisci("DatiClimatici", {{"Comune", "NASCOSTO"}, {"nascondi", 1}});
    RecordClima r;
    // March starts at 9 and has no value in the row, so it must be reset to 0. The pressure and
    // the region picture must survive the load.
    r.temperature_esterne[3] = 9;
    r.pressioni[1] = 600;
    r.immagineRegione = QImage(2, 2, QImage::Format_RGB32);
    // The name is looked up without regard to case, and the record then takes the stored spelling,
    // "TORINO".
    ASSERT_TRUE(CaricaDatiClimaticiComune(db, r, QStringLiteral("Torino")));
    EXPECT_EQ(r.comune, "TORINO");
    // The one-letter province is padded to two characters, and the climate zone, missing in the
    // row, becomes one blank rather than an empty string.
    EXPECT_EQ(r.provincia, "T ");
    EXPECT_EQ(r.regione, ""); // null stays empty: no invented region
    EXPECT_EQ(r.zona_climatica, " ");
    EXPECT_EQ(r.zona_ventosa, "2");
    EXPECT_FLOAT_EQ(r.gradi_giorno, 2617);
    EXPECT_FLOAT_EQ(r.temperature_esterne[1], 0.4f);
    EXPECT_FLOAT_EQ(r.temperature_esterne[3], 0); // a null month is 0
    EXPECT_FLOAT_EQ(r.irraggiamenti[7][1], 17.5f); // series 1 direct
    EXPECT_FLOAT_EQ(r.irraggiamenti[7][2], 7.25f); // series 2 diffuse
    EXPECT_FLOAT_EQ(r.irraggiamenti[12][7], 1.5f);
    EXPECT_EQ(r.Istat, "vecchio"); // null: left as it was
    EXPECT_EQ(r.CAP, "10100");
    EXPECT_EQ(r.CodiceCatasto, "Z999");
    EXPECT_EQ(r.ID, 5);
    EXPECT_FLOAT_EQ(r.pressioni[1], 600);
    EXPECT_FALSE(r.immagineRegione.isNull());

    // A copy to compare with after the failed loads: a hidden town is refused just as an unknown
    // one is, and the town and temperatures already in the record must stay.
    RecordClima prima = r;
    QString errore;
    EXPECT_FALSE(CaricaDatiClimaticiComune(db, r, QStringLiteral("NASCOSTO"), &errore));
    EXPECT_FALSE(CaricaDatiClimaticiComune(db, r, QStringLiteral("Milano")));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(r.comune, prima.comune);
    EXPECT_EQ(r.temperature_esterne, prima.temperature_esterne);
}

TEST_P(Ricerche, ImmaginiNeiRecord)
{
    const long long id = Inserisci("Generatori", {{"Marca", "A"}});
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    const QByteArray bmp = BytesDaImmagine(img);
    ASSERT_FALSE(bmp.isEmpty());
    const auto colonna = [&] {
        return Valore("SELECT {immagine} FROM {Generatori} WHERE {ID_generatore} = ?", {id});
    };

    EXPECT_EQ(SalvaImmagineInCampo(db, &img, "Generatori", id, "immagine"), EsitoImmagine::Memorizzata);
    EXPECT_EQ(colonna().toByteArray(), bmp); // the BMP file, nothing added
    EXPECT_EQ(CaricaImmagineDaCampo(colonna()).pixel(0, 0), img.pixel(0, 0));

    // A null pointer means that the picture was not touched, so the column keeps its bytes. A
    // pointer to a null QImage, used further down, means erase and stores NULL.
    EXPECT_EQ(SalvaImmagineInCampo(db, nullptr, "Generatori", id, "immagine"), EsitoImmagine::Invariata);
    EXPECT_EQ(colonna().toByteArray(), bmp);
    QString errore;
    // A key with no row and a column that holds text are both errors, and neither may disturb the
    // picture already stored.
    EXPECT_EQ(SalvaImmagineInCampo(db, &img, "Generatori", id + 100, "immagine", &errore), EsitoImmagine::Errore);
    EXPECT_EQ(SalvaImmagineInCampo(db, &img, "Generatori", id, "Marca", &errore), EsitoImmagine::Errore);
    EXPECT_EQ(colonna().toByteArray(), bmp);
    const QImage vuota;
    EXPECT_EQ(SalvaImmagineInCampo(db, &vuota, "Generatori", id, "immagine"), EsitoImmagine::Cancellata);
    EXPECT_TRUE(colonna().isNull());
    EXPECT_TRUE(CaricaImmagineDaCampo(colonna()).isNull());
    EXPECT_TRUE(CaricaImmagineDaCampo(QByteArray("non una immagine")).isNull());

    // The record of an archive window.
    QSqlRecord r = db.record(TabellaEffettiva(db, "Generatori"));
    // This overload takes no connection: it changes the field in the record passed to it, with the
    // same three outcomes for a picture, a null pointer and an empty image.
    EXPECT_EQ(SalvaImmagineInCampo(&img, r, "immagine"), EsitoImmagine::Memorizzata);
    EXPECT_EQ(r.value("immagine").toByteArray(), bmp);
    EXPECT_EQ(SalvaImmagineInCampo(nullptr, r, "immagine"), EsitoImmagine::Invariata);
    EXPECT_EQ(SalvaImmagineInCampo(&vuota, r, "immagine"), EsitoImmagine::Cancellata);
    EXPECT_TRUE(r.isNull("immagine"));
}

TEST_P(Ricerche, IlFiltroDeiGeneratoriTrovaLaMarcaConUnApostrofo)
{
    Inserisci("Generatori", {{"Marca", "Dell'Acqua"}, {"Modello", "X"}});
    Inserisci("Generatori", {{"Marca", "Acqua%"}, {"Modello", "Y"}});
    // The word is in the model here, not in the make, so a filter on the wrong column would not go
    // unnoticed.
    Inserisci("Generatori", {{"Marca", "Altro"}, {"Modello", "acqua calda"}});
    FiltroGeneratori f;
    f.Carica();
    f.ScegliOpzione(FiltroGeneratori::Marca);
    f.CambiaTesto(1, "l'acqua");
    f.Premi(0);
    // The answer is SQL-like text with the apostrophe doubled. CondizioneFiltroGeneratori turns it
    // back into a condition with a bound value, where the apostrophe is a plain character again.
    EXPECT_EQ(f.Risposta, QStringLiteral("marca LIKE '%l''acqua%'"));
    const auto c = CondizioneFiltroGeneratori(MotoreDi(db), f.Risposta);
    ASSERT_TRUE(c);
    QSqlQuery q(db);
    // Only the fixed part goes through ConNomi; the condition is appended as it was returned, and
    // its value is bound to the placeholder.
    q.prepare(ConNomi(db, "SELECT {Marca} FROM {Generatori} WHERE ") + c->sql);
    q.addBindValue(c->valori[0]);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Dell'Acqua");
    EXPECT_FALSE(q.next());
}

class Selezione : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run without a usable archive.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sort direction lives in the program's state and outlasts a picker, so a value left
        // by an earlier test would turn the first click around.
        Stato().OrdinamentoDiscendenteSelezione = false;
        // Ids 1..5: two homonyms, two provinces.
        for (const auto& [comune, prov] : std::vector<std::pair<const char*, const char*>>{
                 {"Zocca", "MO"}, {"Bosco", "PR"}, {"Bosco", "MO"}, {"abetone", "PT"}, {"Carpi", "MO"}})
            ids.push_back(Inserisci("DatiClimatici", {{"Comune", comune}, {"Provincia", prov}}));
    }
    QStringList Righe(SelezioneMultipla& s)
    {
        QStringList r;
        for (int i = 0; i < s.Modello().rowCount(); ++i)
            r << s.Modello().record(i).value("Comune").toString() + '/' +
                     s.Modello().record(i).value("Provincia").toString();
        return r;
    }
    int Colonna(SelezioneMultipla& s, const char* campo) { return s.Modello().record().indexOf(campo); }
    std::vector<long long> ids;
};

TEST_P(Selezione, ElencaOrdinaERestituisceLaChiave)
{
    SelezioneMultipla s(db, Stato(), "Dati Climatici");
    // A leftover key from an earlier choice: Carica must clear it, so that closing the picker
    // without choosing cannot return 77.
    Stato().IDRecordScelto = 77;
    ASSERT_TRUE(s.Carica());
    EXPECT_EQ(Stato().IDRecordScelto, 0);
    EXPECT_EQ(s.Didascalia(), "Archivio Dati Climatici");
    // The lower-case "abetone" comes first because case is ignored, and the two Boscos follow
    // their keys, 2 before 3.
    EXPECT_EQ(Righe(s), (QStringList{"abetone/PT", "Bosco/PR", "Bosco/MO", "Carpi/MO", "Zocca/MO"}));
    int visibili = 0;
    for (const AspettoColonna& a : s.Aspetto())
        if (a.visibile) {
            ++visibili;
            if (a.campo.compare("Provincia", Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(a.intestazione, "Prov.");
                EXPECT_EQ(a.larghezza, 700);
            }
        }
    EXPECT_EQ(visibili, 6);
    // With no row selected, -1, the first row shown is taken: abetone, the fourth one inserted.
    s.Ok(-1);
    EXPECT_EQ(Stato().IDRecordScelto, ids[3]);

    // First click ascending, the second descending, the third ascending again.
    EXPECT_TRUE(s.ClicIntestazione(Colonna(s, "Provincia")));
    EXPECT_EQ(Righe(s), (QStringList{"Bosco/MO", "Carpi/MO", "Zocca/MO", "Bosco/PR", "abetone/PT"}));
    // The direction belongs to the picker, not to the column: this is the first click on Comune
    // but the second overall, so it sorts descending. The homonyms still run by ascending key.
    EXPECT_TRUE(s.ClicIntestazione(Colonna(s, "Comune")));
    EXPECT_EQ(Righe(s), (QStringList{"Zocca/MO", "Carpi/MO", "Bosco/PR", "Bosco/MO", "abetone/PT"}));
    EXPECT_FALSE(s.ClicIntestazione(Colonna(s, "Latitudine"))); // not sortable, but flips
    // The refused click on Latitudine used up the ascending turn, so this one descends again and
    // Zocca stays first.
    EXPECT_TRUE(s.ClicIntestazione(Colonna(s, "Comune")));
    EXPECT_EQ(Righe(s).first(), "Zocca/MO");
    // Row 2 is counted in the order now shown, Zocca, Carpi, Bosco/PR, so the key returned is that
    // of the second record inserted.
    s.Ok(2);
    EXPECT_EQ(Stato().IDRecordScelto, ids[1]);
    s.Annulla();
    EXPECT_EQ(Stato().IDRecordScelto, 0);

    // The direction carries over to the next picker.
    EXPECT_FALSE(Stato().OrdinamentoDiscendenteSelezione);
    s.ClicIntestazione(Colonna(s, "Comune"));
    EXPECT_TRUE(Stato().OrdinamentoDiscendenteSelezione);
    // The condition keeps the towns containing "o", which drops Carpi. The list opens ascending
    // whatever the saved direction, which applies from the first click.
    SelezioneMultipla altra(db, Stato(), "Dati Climatici", CondizioneRicerca(MotoreDi(db), "Comune", "o", false));
    ASSERT_TRUE(altra.Carica());
    EXPECT_EQ(Righe(altra), (QStringList{"abetone/PT", "Bosco/PR", "Bosco/MO", "Zocca/MO"}));
    EXPECT_TRUE(altra.ClicIntestazione(Colonna(altra, "Comune")));
    EXPECT_EQ(Righe(altra), (QStringList{"Zocca/MO", "Bosco/PR", "Bosco/MO", "abetone/PT"})); // homonyms by key
}

TEST_P(Selezione, UnArchivioSconosciutoNonMostraNullaERestituisceZero)
{
    // The archive name is matched with its case: in lower case it is not recognised, yet Carica
    // still succeeds, no column is visible and Ok returns key 0.
    SelezioneMultipla s(db, Stato(), "dati climatici");
    ASSERT_TRUE(s.Carica());
    for (const AspettoColonna& a : s.Aspetto())
        EXPECT_FALSE(a.visibile);
    s.Ok(0);
    EXPECT_EQ(Stato().IDRecordScelto, 0);
}

CALDAVIA_SU_OGNI_MOTORE(Ricerche);
// Selezione is a suite of its own, so its tests need their own instantiation even though the
// fixture derives from ArchivioProva.
CALDAVIA_SU_OGNI_MOTORE(Selezione);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
