// Thermal zones on the heated-zones sheet: their rows, deleting a zone with
// what depends on it, pasting a copy of a zone with its structures and
// bridges.
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QJsonDocument>
#include <functional>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Exercises the heated-zones sheet on the program's document: SetUp builds two zones, nine
// structures and five bridges, and a test then pastes, deletes or clicks a cell and reads the
// model back. The records are linked by slot number, from bridge to structure and from structure
// to zone, so copying or compacting must rewrite these numbers. Pasting and deleting take the
// zones from Doc().Selezioni, which has to be set before the call. Clicks go through Clicca, which
// installs the dialog answers first. Where nothing may change, the JSON of the model is compared
// before and after.
void Zona(Progetto& p, int n, float temperatura, float volume)
{
    ZonaTermica& z = p.ZoneTermiche[size_t(n)];
    z.in_uso = QStringLiteral("S");
    z.temperatura_interna = temperatura;
    z.volume = volume;
}

// The room number k and the area 10 x k mark the structure's origin. When it is copied or moved to
// another slot, these values still tell which one it was: area 70 comes from structure 7.
void Struttura(Progetto& p, int k, int16_t zona, int16_t adiacenza = 1)
{
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(k)];
    s.in_uso = QStringLiteral("S");
    s.zona_termica = zona;
    s.locale = int16_t(k);
    s.adiacenza = adiacenza;
    s.superficie = float(k) * 10;
}

// The length equals the slot number and serves as the mark of origin, as the area does for
// structures.
void Ponte(Progetto& p, int l, int16_t struttura)
{
    PonteTermico& b = p.PontiTermiciDisperdenti[size_t(l)];
    b.in_uso = QStringLiteral("S");
    b.struttura_edilizia = struttura;
    b.lunghezza = float(l);
}

// On the program's document, which the model's JSON (Modello()) reads.
class ZoneTermiche : public EditorProvaSuFile {
protected:
    // Six rooms (so that zone columns 1 .. 7 take clicks); zones 1 and 3 in
    // use; structures 1 .. 9 with 4 and 7 in zone 3, the others in zone 1;
    // bridge 2 on structure 7, bridges 1, 3, 4, 5 on structures 1, 2, 5, 9.
    void SetUp() override
    {
        EditorProva::SetUp();
        Progetto& p = P();
        for (int n = 1; n <= 6; ++n) {
            p.Locali[size_t(n)] = LocaleVuoto();
            // The rooms are given no zone here, so a test that needs a room in a zone sets it
            // itself.
            p.Locali[size_t(n)].in_uso = QStringLiteral("S");
        }
        Zona(p, 1, 20, 100);
        Zona(p, 3, 18, 250);
        p.ZoneTermiche[3].Note = QStringLiteral("Uffici");
        for (int k = 1; k <= 9; ++k)
            Struttura(p, k, k == 4 || k == 7 ? 3 : 1);
        // Entry 0 is a filler that lets the bridge number index the array directly: su[2] is 7, so
        // bridge 2 lies on structure 7.
        const int16_t su[] = {0, 1, 7, 2, 5, 9};
        for (int l = 1; l <= 5; ++l)
            Ponte(p, l, su[l]);
        // Marks the settings of zone 6 although the zone is free, so that the paste test can see
        // whether they are overwritten.
        p.RegolazioniZone[6].MassaTermicaIntonaco = 4;
        logica->AggiornaProgetto();
        p.ProgettoModificato = false;
    }
    // In this grid a column is a zone and a row is one of its data: row 1 the temperature, row 2
    // the volume, row 10 the notes. Column 3 is therefore zone 3.
    CelleGriglia& Foglio() { return *logica->Griglia(QStringLiteral("VSGrid1(0)")); }
    // A click on zone row riga of column colonna, the dialogs answering
    // risposta.
    void Clicca(int riga, int colonna, const QString& risposta)
    {
        // The row clicked decides which of the three dialogs opens, so all three hooks get the
        // same answer. The text is captured by value because the hooks stay installed after this
        // call returns.
        dialoghi_.inboxtcodici = [this, risposta](const RichiestaCodici& r) {
            richiesta = r;
            return risposta;
        };
        dialoghi_.inboxs = [=](RichiestaInboxs&) { return risposta; };
        dialoghi_.inboxtext = [=](const QString&, const QString&) { return risposta; };
        // The current cell is moved as well as named in the event, as a real click would do both.
        Foglio().setRow(riga);
        Foglio().setCol(colonna);
        EventoMouseGriglia e;
        e.pulsante = 1;
        e.x = 2110;
        e.y = 300;
        e.riga = riga;
        e.colonna = colonna;
        logica->ZoneLocali().VSGrid1_Click(0, e);
    }
    RichiestaCodici richiesta;
};

// Pastes zone 3 into the free zone 6. Structures 4 and 7 must be copied with it, and bridge 2
// because it lies on structure 7.
TEST_F(ZoneTermiche, IncollaLaZonaConLeSueStruttureEIPontiInUso)
{
    Progetto& p = P();
    Doc().Selezioni.ZonaCopiata = 3;
    Doc().Selezioni.ZonaCorrente = 6;
    CatturaMessaggi messaggi({RispostaMessaggio::Si});
    logica->ZoneLocali().IncollaZonaTermica();

    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Informazione);
    // The preselected answer is No, so pressing Enter at once does not insert anything.
    EXPECT_EQ(messaggi.messaggi[0].predefinita, RispostaMessaggio::No);
    EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(
        QStringLiteral("Verrà inserita una nuova zona termica identica alla zona termica n. 3 insieme")));
    // Slots 1 to 9 are taken, so the copies land in 10 and 11, in the order of their originals.
    for (const auto& [slot, originale] : {std::pair{10, 4}, std::pair{11, 7}}) {
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(slot)];
        EXPECT_TRUE(InUso(s.in_uso)) << slot;
        EXPECT_EQ(s.zona_termica, 6) << slot;
        // The copy keeps the room number of its original, so a pasted zone refers to the same
        // rooms.
        EXPECT_EQ(s.locale, originale) << slot;
        EXPECT_FLOAT_EQ(s.superficie, originale * 10.0f) << slot;
    }
    EXPECT_FALSE(InUso(p.StruttureDisperdenti[12].in_uso));
    // The original stays in zone 3: this is a copy, not a move.
    EXPECT_EQ(p.StruttureDisperdenti[4].zona_termica, 3);
    const PonteTermico& b = p.PontiTermiciDisperdenti[6];
    EXPECT_TRUE(InUso(b.in_uso));
    // The copied bridge must point to 11, the copy of structure 7. Keeping the number 7 would tie
    // it to the source zone.
    EXPECT_EQ(b.struttura_edilizia, 11);
    EXPECT_FLOAT_EQ(b.lunghezza, 2);
    EXPECT_FALSE(InUso(p.PontiTermiciDisperdenti[7].in_uso));
    const ZonaTermica& z = p.ZoneTermiche[6];
    EXPECT_TRUE(InUso(z.in_uso));
    EXPECT_FLOAT_EQ(z.temperatura_interna, 18);
    EXPECT_EQ(z.Note, QStringLiteral("Uffici"));
    // The mark set in SetUp survives, so pasting replaces the zone's data but not its settings in
    // RegolazioniZone.
    EXPECT_EQ(p.RegolazioniZone[6].MassaTermicaIntonaco, 4);
    // The copied zone stays selected as the source, so it can be pasted again.
    EXPECT_EQ(Doc().Selezioni.ZonaCopiata, 3);
    EXPECT_TRUE(p.ProgettoModificato);
    // The box lists the zones in use, now 1, 3 and 6.
    EXPECT_EQ(C().Voci(QStringLiteral("Combo9")).size(), 3);
}

// Structure 5 is a free slot of zone 3 and bridge 4 a free one of
// structure 4: free items are not copied.
TEST_F(ZoneTermiche, IncollaSuSeStessaRaddoppiaSoloLeStruttureInUso)
{
    // The freed slots 5 and 4 still carry links to zone 3 and structure 4. They show that in_uso
    // is tested before the link.
    P().StruttureDisperdenti[5].in_uso = QStringLiteral("N");
    P().StruttureDisperdenti[5].zona_termica = 3;
    P().PontiTermiciDisperdenti[4].in_uso = QStringLiteral("N");
    P().PontiTermiciDisperdenti[4].struttura_edilizia = 4;
    Doc().Selezioni.ZonaCopiata = 3;
    Doc().Selezioni.ZonaCorrente = 3;
    CatturaMessaggi messaggi({RispostaMessaggio::Si});
    logica->ZoneLocali().IncollaZonaTermica();
    // Zone 3 is in use, yet the question about replacing its data is not asked when source and
    // target are the same zone.
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
    // The copies go to 10 and 11 even though slot 5 is free, so they are placed after the existing
    // structures rather than into gaps.
    EXPECT_EQ(P().StruttureDisperdenti[10].zona_termica, 3);
    EXPECT_EQ(P().StruttureDisperdenti[11].zona_termica, 3);
    EXPECT_EQ(P().PontiTermiciDisperdenti[6].struttura_edilizia, 11);
    EXPECT_FALSE(InUso(P().StruttureDisperdenti[12].in_uso));
    EXPECT_FALSE(InUso(P().PontiTermiciDisperdenti[7].in_uso));
}

// Paste cases that must leave the project untouched, with the messages they
// show.
TEST_F(ZoneTermiche, IncollaCheNonCambiaNulla)
{
    struct Caso {
        const char* nome;
        int16_t copiata, corrente;
        std::function<void(Progetto&)> prepara;
        std::vector<RispostaMessaggio> risposte;
        std::vector<const char*> inizi; // the messages shown, by their start
    };
    // The added structures belong to zone 1, so they take up room without increasing the number to
    // be copied, which stays at two.
    const auto pieno = [](Progetto& p) {
        // Slots 10 .. 499 in use: the two copies would need slot 501.
        for (int k = 10; k <= 499; ++k)
            Struttura(p, k, 1);
    };
    // Fills the bridge slots up to 500 on structure 1, so that there is no slot left for the
    // single bridge to be copied. The structures alone would still fit.
    const auto ponti = [](Progetto& p) {
        for (int l = 6; l <= 500; ++l)
            Ponte(p, l, 1);
    };
    // In the two cases without room a Yes is queued but the one message shown is the warning. The
    // space is thus checked before the first question is asked.
    const std::vector<Caso> casi = {
        {"nulla copiato", 0, 6, nullptr, {}, {}},
        {"risposta no", 3, 6, nullptr, {RispostaMessaggio::No}, {"Verrà inserita"}},
        {"altra zona in uso, no", 3, 1, nullptr, {RispostaMessaggio::Si, RispostaMessaggio::No},
         {"Verrà inserita", "Sostituire i dati della zona termica n. 1"}},
        {"strutture oltre 500", 3, 6, pieno, {RispostaMessaggio::Si}, {"Attenzione! Non c'è posto"}},
        {"ponti oltre 500", 3, 6, ponti, {RispostaMessaggio::Si}, {"Attenzione! Non c'è posto"}},
    };
    for (const Caso& caso : casi) {
        SetUp();
        if (caso.prepara)
            caso.prepara(P());
        P().ProgettoModificato = false;
        // The snapshot is taken after the preparation and covers the whole model, so a partial
        // paste, such as structures without their bridges, would be noticed.
        const QByteArray prima = Modello();
        Doc().Selezioni.ZonaCopiata = caso.copiata;
        Doc().Selezioni.ZonaCorrente = caso.corrente;
        CatturaMessaggi messaggi(caso.risposte);
        logica->ZoneLocali().IncollaZonaTermica();
        EXPECT_EQ(Modello(), prima) << caso.nome;
        EXPECT_FALSE(P().ProgettoModificato) << caso.nome;
        // Must stop the test on a mismatch, since the loop below indexes the messages by the
        // expected count.
        ASSERT_EQ(messaggi.messaggi.size(), caso.inizi.size()) << caso.nome;
        for (size_t i = 0; i < caso.inizi.size(); ++i)
            EXPECT_TRUE(messaggi.messaggi[i].testo.startsWith(QString::fromUtf8(caso.inizi[i])))
                << caso.nome << ": " << messaggi.messaggi[i].testo.toStdString();
    }
}

// Target zone 1 is in use and is not the source, so a second question follows the first. Its own
// structures stay, and the copies are added to it as structures 10 and 11.
TEST_F(ZoneTermiche, IncollaSostituisceUnAltraZonaDopoLaConferma)
{
    Doc().Selezioni.ZonaCopiata = 3;
    Doc().Selezioni.ZonaCorrente = 1;
    CatturaMessaggi messaggi({RispostaMessaggio::Si, RispostaMessaggio::Si});
    logica->ZoneLocali().IncollaZonaTermica();
    EXPECT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_FLOAT_EQ(P().ZoneTermiche[1].temperatura_interna, 18);
    EXPECT_EQ(P().StruttureDisperdenti[11].zona_termica, 1);
}

// Zone 3 owns the constant-temperature zone 2; structure 9 (of zone 1) is
// adjacent to it. Both questions Yes: zone 3 and its structures 4 and 7 go,
// structure 9 and its bridge with them, the list is compacted with the
// bridges following their structures; zone 1 keeps its number, the rooms
// stay.
TEST_F(ZoneTermiche, CancellaLaZonaConCioCheNeDipende)
{
    Progetto& p = P();
    p.ZoneATemperaturaCostante[2].in_uso = QStringLiteral("S");
    p.ZoneATemperaturaCostante[2].zona_termica = 3;
    // 1002 is the adjacency to constant-temperature zone 2. It makes structure 9 depend on zone 3
    // indirectly, through the zone that zone 3 owns.
    p.StruttureDisperdenti[9].adiacenza = 1002;
    p.RegolazioniZone[3].MassaTermicaIntonaco = 4;
    // Room 2 is assigned to the zone to be deleted, to show further down that rooms are not
    // removed with it.
    p.Locali[2].zona = 3;
    const QByteArray prima = Modello();
    Doc().Selezioni.ZonaCorrente = 3;
    // A No to the first question ends the dialogue there. With Yes and No the second question is
    // reached, and nothing may have been deleted in between.
    for (const auto& risposte : {std::vector{RispostaMessaggio::No},
                                 std::vector{RispostaMessaggio::Si, RispostaMessaggio::No}}) {
        CatturaMessaggi messaggi(risposte);
        logica->ZoneLocali().CancellaZonaTermica();
        EXPECT_EQ(messaggi.messaggi.size(), risposte.size());
        EXPECT_EQ(Modello(), prima);
    }
    CatturaMessaggi messaggi({RispostaMessaggio::Si, RispostaMessaggio::Si});
    logica->ZoneLocali().CancellaZonaTermica();
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("Cancellare la zona termica n. 3"));
    EXPECT_EQ(messaggi.messaggi[1].icona, IconaMessaggio::Esclamazione);
    EXPECT_TRUE(messaggi.messaggi[1].testo.startsWith(
        QStringLiteral("Attenzione! La cancellazione della zona termica n. 3 comporterà")));
    EXPECT_FALSE(InUso(p.ZoneTermiche[3].in_uso));
    // The mark 4 set above must be gone: unlike pasting, deleting a zone does reset its settings.
    EXPECT_EQ(p.RegolazioniZone[3].MassaTermicaIntonaco, RegolazioneZonaVuota().MassaTermicaIntonaco);
    EXPECT_FALSE(InUso(p.ZoneATemperaturaCostante[2].in_uso));
    EXPECT_TRUE(InUso(p.ZoneTermiche[1].in_uso));
    // Structures 1, 2, 3, 5, 6, 8 remain, in slots 1 .. 6.
    const int locali[] = {1, 2, 3, 5, 6, 8};
    // The room number still tells each structure's origin: structure 8, for instance, has moved to
    // slot 6 because 4, 7 and 9 went.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(p.StruttureDisperdenti[size_t(k)].locale, locali[k - 1]) << k;
    EXPECT_FALSE(InUso(p.StruttureDisperdenti[7].in_uso));
    // Bridges 1, 3, 4 remain, on structures 1, 2 and 5 (now slot 4).
    const int16_t su[] = {1, 2, 4};
    // Bridge 2 went with structure 7 and bridge 5 with structure 9. Bridge 4 lay on structure 5,
    // which moved to slot 4, so its link has to change from 5 to 4.
    for (int l = 1; l <= 3; ++l)
        EXPECT_EQ(p.PontiTermiciDisperdenti[size_t(l)].struttura_edilizia, su[l - 1]) << l;
    EXPECT_FALSE(InUso(p.PontiTermiciDisperdenti[4].in_uso));
    EXPECT_TRUE(InUso(p.Locali[2].in_uso));
    // The room keeps the number 3 even though the zone is now free.
    EXPECT_EQ(p.Locali[2].zona, 3);
    EXPECT_TRUE(Foglio().TextMatrix(1, 3).isEmpty());
    EXPECT_EQ(C().Voci(QStringLiteral("Combo9")).size(), 1);
    EXPECT_TRUE(p.ProgettoModificato);
}

// The dialog for the temperature cell is told whether deletion may be offered. The empty answers
// in the loop leave the zones as they are, so the checks do not affect each other.
TEST_F(ZoneTermiche, LaTemperaturaDellaRigaUnoOffreCancellaSuOgniZonaInUso)
{
    for (const auto& [colonna, offerto] : {std::pair{1, true}, std::pair{3, true}, std::pair{2, false}}) {
        Clicca(1, colonna, QString());
        EXPECT_EQ(richiesta.cancellaAbilitato, offerto) << colonna;
    }
    CatturaMessaggi messaggi({RispostaMessaggio::Si, RispostaMessaggio::Si});
    // The word "cancella" as an answer leads into the same deletion as above, with its two
    // questions.
    Clicca(1, 1, QStringLiteral("cancella"));
    EXPECT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_FALSE(InUso(P().ZoneTermiche[1].in_uso));
    EXPECT_TRUE(InUso(P().ZoneTermiche[3].in_uso));
}

// The steps build on one another: the volume is typed into a free zone first, a refused
// temperature follows, and a valid one then puts the zone in use with the volume kept.
TEST_F(ZoneTermiche, UnaTemperaturaValidaMetteLaZonaInUsoEConservaIlVolume)
{
    // A volume alone is stored but does not put the zone in use. That depends on the temperature.
    Clicca(2, 5, QStringLiteral("420"));
    EXPECT_FALSE(InUso(P().ZoneTermiche[5].in_uso));
    EXPECT_FLOAT_EQ(P().ZoneTermiche[5].volume, 420);
    // 9 is refused with a message in the status bar, and the zone stays free.
    Clicca(1, 5, QStringLiteral("9"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura non valida"));
    EXPECT_FALSE(InUso(P().ZoneTermiche[5].in_uso));
    Clicca(1, 5, QStringLiteral("21"));
    const ZonaTermica& z = P().ZoneTermiche[5];
    EXPECT_TRUE(InUso(z.in_uso));
    EXPECT_FLOAT_EQ(z.temperatura_interna, 21);
    EXPECT_FLOAT_EQ(z.volume, 420);
    EXPECT_EQ(Foglio().TextMatrix(1, 5), QStringLiteral("21,0"));
    const QStringList voci = C().Voci(QStringLiteral("Combo9"));
    ASSERT_EQ(voci.size(), 3);
    EXPECT_TRUE(voci[2].startsWith(QStringLiteral("5 - Temp.: 21,0 [°C] - Volume: 420,00"))) << voci[2].toStdString();
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(ZoneTermiche, LeMisureDellaZonaSiControllanoESiMostrano)
{
    struct Caso {
        int riga;
        const char* risposta;
        // A pointer to member lets one loop check a different field of the zone in each case.
        float ZonaTermica::*campo;
        float valore;
        const char* cella;
        const char* stato;
    };
    // The sign of "-80" is dropped and 80 is stored. An area of 20000000 is held at 10000000 and
    // reported in the status bar, while the other three cases leave it empty.
    const Caso casi[] = {
        {2, "12345", &ZonaTermica::volume, 12345, "12345", ""},
        {3, "250,5", &ZonaTermica::volume_lordo, 250.5f, "250,5", ""},
        {4, "-80", &ZonaTermica::superfice_utile, 80, "80,0", ""},
        {5, "20000000", &ZonaTermica::superficie, 10000000, "10000000",
         "Superficie disperdente interna della zona termica troppo elevata"},
    };
    for (const Caso& c : casi) {
        // Cleared for each case, since a message left from an earlier step would spoil the check
        // of an empty status bar.
        sbStatusBar().ImpostaTesto(1, QString());
        Clicca(c.riga, 3, QString::fromUtf8(c.risposta));
        EXPECT_FLOAT_EQ(P().ZoneTermiche[3].*(c.campo), c.valore) << c.riga;
        EXPECT_EQ(Foglio().TextMatrix(c.riga, 3), QString::fromUtf8(c.cella)) << c.riga;
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato)) << c.riga;
    }
    // Cancelled: nothing changes.
    P().ProgettoModificato = false;
    // An empty answer is how the dialog reports a cancel. The volume must still be the 12345
    // stored by the first case.
    Clicca(2, 3, QString());
    EXPECT_FLOAT_EQ(P().ZoneTermiche[3].volume, 12345);
    EXPECT_FALSE(P().ProgettoModificato);
}

// Zone 5 was given no volume in SetUp. The air changes are refused until there is one, and the
// model stays identical.
TEST_F(ZoneTermiche, IRicambiChiedonoPrimaIlVolume)
{
    const QByteArray prima = Modello();
    Clicca(6, 5, QStringLiteral("2"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Inserire il volume della zona termica"));
    EXPECT_EQ(Modello(), prima);
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(ZoneTermiche, LeNoteDellaZona)
{
    // This word is the answer of the notes dialog when it is cancelled, because an empty text is a
    // valid note. It must not end up in the notes.
    Clicca(10, 3, QStringLiteral("canccccella"));
    EXPECT_EQ(P().ZoneTermiche[3].Note, QStringLiteral("Uffici"));
    EXPECT_FALSE(P().ProgettoModificato);
    // The note is trimmed before it is stored, and the cell shows the stored text.
    Clicca(10, 3, QStringLiteral("  Sala riunioni "));
    EXPECT_EQ(P().ZoneTermiche[3].Note, QStringLiteral("Sala riunioni"));
    EXPECT_EQ(Foglio().TextMatrix(10, 3), QStringLiteral("Sala riunioni"));
    EXPECT_TRUE(P().ProgettoModificato);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
