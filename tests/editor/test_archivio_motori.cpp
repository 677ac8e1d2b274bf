// The editor's exchange with the archive, on every engine of the archive:
// searches, takes by key, stores of climate data, structure and bridge types.
#include "ambiente_prova.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/BancoArchivio.h"
#include "archives/Immagini.h"
#include "archives/Localita.h"
#include "archives/RigheArchivio.h"
#include "archives/Schema.h"
#include "archives/SelezioneMultipla.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "editor/DatiClimaticiProgetto.h"
#include "editor/GeneratoreProgetto.h"
#include "editor/StruttureArchivio.h"
#include "core/ProgettoOperazioni.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_archivio.h"
#include "support/contesto_progetto.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cmath>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

// Checks the editor's exchange with the archive: searches, takes by key or from a window's
// selection, pastes from the clipboard and stores. A test inserts rows, sets digitato as the typed
// search and sceltaPicker as the picker's answer, scripts the message boxes with CatturaMessaggi,
// then calls an editor function and checks project, messages and rows. A search takes a single
// match at once and sends several to the picker; a question comes first when the project already
// holds such data. SQL names stand in braces and ConNomi turns them into those of the engine in
// use.
QByteArray Immagine(QRgb colore)
{
    QImage i(5, 3, QImage::Format_RGB32);
    i.fill(colore);
    // One pixel off the plain colour makes the picture uneven: mirrored left to right, it would
    // move from column 1 to column 3 of the five and the comparison would fail.
    i.setPixel(1, 1, qRgb(1, 2, 3));
    return BytesDaImmagine(i);
}

// The same picture: the same pixels, whatever the file's bytes.
bool StessaImmagine(const QByteArray& a, const QByteArray& b)
{
    // Both sides are brought to one pixel format, since a decoded file may come back in another.
    // Two unreadable pictures would both be null images and compare equal, so the first must
    // decode; tests that expect no picture use isEmpty instead.
    const QImage x = QImage::fromData(a).convertToFormat(QImage::Format_RGB32);
    const QImage y = QImage::fromData(b).convertToFormat(QImage::Format_RGB32);
    return !x.isNull() && x == y;
}

// Fixture for one archive and one document. The two hooks capture this and read their members when
// they are called, so a test steers the next search just by assigning digitato or sceltaPicker
// before it. They also record each request and the picker's condition, which lets a test tell a
// direct take from one that went through the picker.
class EditorArchivio : public ArchivioProva {
public:
    // The search dialog and picker of the test, in the context of the
    // archive commands with the program's state, status bar, registry and
    // archive notices.
    PorteArchivioEditor porte_;
    ContestoArchivioEditor Archivio() { return {Stato(), sbStatusBar(), Comandi(), porte_, AvvisiDegliArchivi()}; }
    void SetUp() override
    {
        AmbienteNuovo();
        ArchivioProva::SetUp();
        porte_.ChiediRicerca = [this](const RichiestaRicercaArchivio& r) -> std::optional<RicercaDigitata> {
            richieste.push_back(r);
            // An empty text plays the user who closes the search dialog without searching.
            if (digitato.testo.isEmpty())
                return std::nullopt;
            return digitato;
        };
        porte_.SelezioneMultipla = [this](const QString& archivio, const CondizioneSql& c) {
            archivioScelto = archivio;
            condizioneScelta = c;
            ++selezioni;
            // The returned number is the key of the chosen row; 0, the initial value, plays a pick
            // that was abandoned.
            return sceltaPicker;
        };
    }
    void TearDown() override
    {
        ArchivioProva::TearDown();
    }
    // The document the editor works on: the test's own, or the program's
    // where a test saves and opens it through the project-file commands.
    DocumentoProgetto& doc() { return *documento_; }
    Progetto& p() { return doc().Aperto(); }

    // The test's own document made anew.
    void NuovoDocumento()
    {
        // The earlier document is destroyed here, so references obtained from p() or doc() before
        // this call must not be used afterwards. A test that compares old and new values has to
        // copy the old ones first.
        proprio_ = std::make_unique<DocumentoProgetto>();
        documento_ = proprio_.get();
    }

    // Must stay declared before documento_, whose initial value is taken from it: members are
    // initialised in the order of their declaration.
    std::unique_ptr<DocumentoProgetto> proprio_ = std::make_unique<DocumentoProgetto>();
    DocumentoProgetto* documento_ = proprio_.get();

    // The rows that the picker lists with the condition it was given.
    int RighePicker()
    {
        // Opens the real picker's list with the archive name and condition recorded by the hook,
        // so its row count shows whether the picker lists the same rows that the search had
        // matched. It makes sense only after a search that reached the picker.
        SelezioneMultipla s(db, Stato(), archivioScelto, condizioneScelta);
        EXPECT_TRUE(s.Carica());
        return s.Modello().rowCount();
    }
    // A picture on a row of the look-up tables the archive starts with.
    void ImmagineDiRiga(const char* tabella, const char* colonna, const char* valore, const QByteArray& immagine)
    {
        QSqlQuery q(db);
        q.prepare(ConNomi(db, QStringLiteral("UPDATE {%1} SET {immagine} = ? WHERE {%2} = ?")
                                  .arg(QLatin1String(tabella), QLatin1String(colonna))));
        q.addBindValue(immagine);
        q.addBindValue(QString::fromUtf8(valore));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // An UPDATE that finds no row still succeeds. Without this check a misspelt province or
        // region would pass here and show up later as a missing picture.
        ASSERT_EQ(q.numRowsAffected(), 1) << tabella << " " << valore;
    }
    RicercaDigitata digitato;
    std::vector<RichiestaRicercaArchivio> richieste;
    int32_t sceltaPicker = 0;
    int selezioni = 0;
    QString archivioScelto;
    CondizioneSql condizioneScelta;
};

// ------------------------------------------------------------ climate

TEST_P(EditorArchivio, RicercaComuneConApostrofoEPicker)
{
    const long long arquato = Inserisci("DatiClimatici", {{"Comune", "Castell'Arquato"}, {"Provincia", "PC"},
                                                          {"regione", "Emilia Romagna"}, {"GradiGiorno", 2500.0}});
    const long long arano = Inserisci("DatiClimatici", {{"Comune", "Castellarano"}, {"Provincia", "RE"}});
    // The hidden row would match both searches that follow. "ll'a" fits this name and
    // Castell'Arquato, yet the take is direct because only one of the two is visible; "CASTELL"
    // fits three names and the picker lists two.
    Inserisci("DatiClimatici", {{"Comune", "Castell'Azzurro"}, {"nascondi", 1}});
    Inserisci("DatiClimatici", {{"Comune", "Forlì"}, {"Provincia", "FC"}});

    // Both commands start in the state opposite to the one expected later, so the checks prove
    // that the take switches them.
    Comandi().Voce(QStringLiteral("menu_calcolo")).ImpostaAbilitata(false);
    Comandi().Voce(QStringLiteral("mnuToolsExportCened")).ImpostaAbilitata(true);
    // The apostrophe is part of the search text, as it is of the stored name: it must reach the
    // query as data and not end a string in the SQL.
    digitato = {QStringLiteral("ll'a"), false};
    {
        CatturaMessaggi m;
        EXPECT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
        EXPECT_TRUE(m.messaggi.empty()); // no municipality yet: no question
    }
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].caption, QStringLiteral("Ricerca dati climatici"));
    EXPECT_EQ(selezioni, 0);
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Castell'Arquato"));
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.provincia, QStringLiteral("PC"));
    EXPECT_TRUE(p().ProgettoModificato);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("menu_calcolo")).Abilitata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuToolsExportCened")).Abilitata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("menuSicilia")).Visibile());

    // Two visible matches: the picker, with the same condition, chooses.
    digitato = {QStringLiteral("CASTELL"), false};
    sceltaPicker = int32_t(arano);
    {
        CatturaMessaggi m({R::Si});
        EXPECT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi[0].testo, QStringLiteral("Si vogliono sostituire dati climatici del progetto con quelli "
                                                      "selezionati dall'archivio?"));
    }
    EXPECT_EQ(selezioni, 1);
    EXPECT_EQ(archivioScelto, QStringLiteral("Dati Climatici"));
    EXPECT_EQ(RighePicker(), 2);
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Castellarano"));

    // No to the question, an abandoned pick, a text without match: nothing changes.
    p().ProgettoModificato = false;
    struct Caso {
        const char* testo;
        bool esatta;
        int32_t scelta;
        std::vector<R> risposte;
        const char* messaggio;
    };
    // The percent sign and the underscore must be searched as ordinary characters. As wildcards,
    // "%" would match every visible row and "_astell'arquato" would match Castell'Arquato. An
    // exact search also refuses a mere beginning such as "castell'a". The "castell" case returns 0
    // from the picker, and an abandoned pick ends with no question and no message.
    const Caso casi[] = {
        {"arquato", false, 0, {R::No}, "Si vogliono sostituire dati climatici del progetto con quelli selezionati "
                                       "dall'archivio?"},
        {"castell", false, 0, {}, nullptr},
        {"%", false, 0, {}, "Nessuna località trovata"},
        {"_astell'arquato", true, 0, {}, "Nessuna località trovata"},
        {"castell'a", true, 0, {}, "Nessuna località trovata"},
    };
    for (const Caso& c : casi) {
        digitato = {QString::fromUtf8(c.testo), c.esatta};
        sceltaPicker = c.scelta;
        CatturaMessaggi m(c.risposte);
        EXPECT_FALSE(TrovaDatiClimatici(doc(), Archivio())) << c.testo;
        if (c.messaggio) {
            ASSERT_EQ(m.messaggi.size(), 1u) << c.testo;
            EXPECT_EQ(m.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_TRUE(m.messaggi.empty()) << c.testo;
        }
        EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Castellarano")) << c.testo;
        EXPECT_FALSE(p().ProgettoModificato) << c.testo;
    }

    // Case and accents do not count, also with the exact match.
    for (const char* testo : {"FORLI", "forlì"}) {
        digitato = {QString::fromUtf8(testo), true};
        CatturaMessaggi m({R::Si});
        EXPECT_TRUE(TrovaDatiClimatici(doc(), Archivio())) << testo;
        EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Forlì"));
    }
    digitato = {QStringLiteral("CASTELL'ARQUATO"), true};
    CatturaMessaggi m({R::Si});
    EXPECT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
    // The project keeps a copy of the climate data and not a link to the row: the archive key is
    // dropped to 0.
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.ID, 0);
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Castell'Arquato"));
    (void)arquato;
}

TEST_P(EditorArchivio, ColonneNulleRestanoVuote)
{
    // Only the name is given, so the other columns that allow it are NULL. Text columns must then
    // read as blank, which may be a space and is therefore trimmed before the comparison.
    Inserisci("DatiClimatici", {{"Comune", "Senzadati"}});
    digitato = {QStringLiteral("Senzadati"), true};
    EXPECT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
    const DatiClimatici& d = p().DatiGenerali.DatiClimatici;
    EXPECT_EQ(d.provincia.trimmed(), QString());
    EXPECT_EQ(d.regione, QString());
    EXPECT_EQ(d.zona_climatica.trimmed(), QString());
    EXPECT_EQ(d.zona_ventosa.trimmed(), QString());
    // The site's numbers unknown, not 0; stored back as NULL.
    EXPECT_TRUE(std::isnan(d.gradi_giorno));
    EXPECT_TRUE(std::isnan(d.temprif));
    EXPECT_TRUE(std::isnan(d.altezza_slm));
    // A missing irradiation reads as 0, unlike the three site numbers above, which keep "unknown"
    // apart from 0.
    EXPECT_EQ(d.irraggiamenti[7][1], 0);
    EXPECT_TRUE(d.immagine.isEmpty());
    {
        CatturaMessaggi si({R::Si});
        EXPECT_TRUE(InserisciDaticliArchivio(p(), Archivio()));
    }
    EXPECT_EQ(Conta("DatiClimatici"), 2);
    // Both rows must match: the one inserted at the start and the one the project stored. That
    // proves that NaN goes back to the archive as NULL, and that storing adds a row even when the
    // municipality is already there.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {DatiClimatici} WHERE {GradiGiorno} IS NULL AND {TemperaturaEsterna} IS "
                     "NULL AND {Altitudine} IS NULL")
                  .toInt(),
              2);
}

TEST_P(EditorArchivio, DatiClimaticiMemorizzatiETrovatiUguali)
{
    // The region's picture belongs to the look-up table and not to the climate row. It is expected
    // in immagineRegione once the data is found again.
    ImmagineDiRiga("TabellaRegioni", "Regione", "Emilia Romagna", Immagine(qRgb(0, 0, 200)));
    DatiClimatici& d = p().DatiGenerali.DatiClimatici;
    d.comune = QStringLiteral("Sant'Agata");
    d.provincia = QStringLiteral("BO");
    d.regione = QStringLiteral("Emilia Romagna");
    d.zona_climatica = QStringLiteral("E");
    // A blank wind zone has no number to store, so the column must end up NULL and not 0.
    d.zona_ventosa = QStringLiteral(" ");
    d.altezza_slm = 21;
    d.gradi_giorno = 2400;
    d.periodo_riscaldamento = 183;
    d.latitudine = 44.66f;
    d.longitudine = 11.13f;
    d.velocita_del_vento = 2.5f;
    d.temprif = -5;
    d.CodiceCatasto = QStringLiteral("I191");
    for (int m = 1; m <= 12; ++m) {
        d.temperature_esterne[m] = float(m) - 0.5f;
        // Each cell gets a value of its own, month times 10 plus column, so two swapped months or
        // columns would show. July direct is 71, July diffuse 72 and December north 127, the three
        // values read back from the table below.
        for (int s = 1; s <= 7; ++s)
            d.irraggiamenti[m][s] = float(m * 10 + s);
    }
    d.immagine = Immagine(qRgb(200, 0, 0));
    // A copy and not a reference: the document that holds d is destroyed by NuovoDocumento before
    // the comparison.
    const DatiClimatici memorizzati = d;

    // The spy listens before the refused store as well, so the single notice expected later also
    // proves that an answer of No announces nothing.
    QSignalSpy avvisi(&AvvisiDegliArchivi(), &AvvisiArchivi::righeAggiunte);
    {
        CatturaMessaggi no({R::No});
        EXPECT_FALSE(InserisciDaticliArchivio(p(), Archivio()));
        EXPECT_EQ(Conta("DatiClimatici"), 0);
    }
    {
        CatturaMessaggi si({R::Si});
        EXPECT_TRUE(InserisciDaticliArchivio(p(), Archivio()));
        EXPECT_EQ(si.messaggi.size(), 1u);
    }
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_EQ(avvisi[0][0].toString(), QStringLiteral("DatiClimatici"));
    // Storing writes to the archive and leaves the project as it was, so it must not ask to be
    // saved.
    EXPECT_FALSE(p().ProgettoModificato);
    EXPECT_DOUBLE_EQ(Valore("SELECT {Irr_dir_lug} FROM {DatiClimatici}").toDouble(), 71);
    EXPECT_DOUBLE_EQ(Valore("SELECT {Irr_dif_lug} FROM {DatiClimatici}").toDouble(), 72);
    EXPECT_DOUBLE_EQ(Valore("SELECT {Irr_N_dic} FROM {DatiClimatici}").toDouble(), 127);
    EXPECT_TRUE(Valore("SELECT {ZonaVento} FROM {DatiClimatici}").isNull());

    NuovoDocumento();
    digitato = {QStringLiteral("sant'agata"), true};
    ASSERT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
    const DatiClimatici& t = p().DatiGenerali.DatiClimatici;
    EXPECT_EQ(t.comune, memorizzati.comune);
    EXPECT_EQ(t.provincia, memorizzati.provincia);
    EXPECT_EQ(t.regione, memorizzati.regione);
    EXPECT_EQ(t.zona_climatica, memorizzati.zona_climatica);
    EXPECT_EQ(t.zona_ventosa.trimmed(), QString());
    EXPECT_EQ(t.CodiceCatasto, memorizzati.CodiceCatasto);
    for (float DatiClimatici::*m : {&DatiClimatici::altezza_slm, &DatiClimatici::gradi_giorno,
                                    &DatiClimatici::periodo_riscaldamento, &DatiClimatici::latitudine,
                                    &DatiClimatici::longitudine, &DatiClimatici::velocita_del_vento,
                                    &DatiClimatici::temprif})
        EXPECT_FLOAT_EQ(t.*m, memorizzati.*m);
    // The tables can be compared exactly, because whole numbers and halves survive the passage
    // through the database unchanged. Values such as 44.66 are compared with a tolerance above.
    EXPECT_EQ(t.temperature_esterne, memorizzati.temperature_esterne);
    EXPECT_EQ(t.irraggiamenti, memorizzati.irraggiamenti);
    EXPECT_EQ(t.irraggiamenti[7][1], 71);
    EXPECT_TRUE(StessaImmagine(t.immagine, memorizzati.immagine));
    EXPECT_TRUE(StessaImmagine(t.immagineRegione, Immagine(qRgb(0, 0, 200))));
    EXPECT_TRUE(t.immagineProvincia.isEmpty());
    EXPECT_TRUE(p().ProgettoModificato);

    // A wind zone that is a digit is stored as its number; a province never
    // assigned (NUL characters) is stored without them.
    p().DatiGenerali.DatiClimatici.provincia = TestoNul(2);
    p().DatiGenerali.DatiClimatici.zona_ventosa = QStringLiteral("3");
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(InserisciDaticliArchivio(p(), Archivio()));
    // The row stored earlier has a NULL wind zone, so this condition picks out only the one just
    // stored.
    EXPECT_DOUBLE_EQ(Valore("SELECT {ZonaVento} FROM {DatiClimatici} WHERE {ZonaVento} IS NOT NULL").toDouble(), 3);
    EXPECT_EQ(Valore("SELECT {Provincia} FROM {DatiClimatici} WHERE {ZonaVento} IS NOT NULL").toString(), QString());
}

TEST_P(EditorArchivio, PrelevaEIncollaSenzaImmaginiVecchie)
{
    ImmagineDiRiga("TabellaProvince", "Sigla", "PC", Immagine(qRgb(0, 200, 0)));
    const long long chiave = Inserisci("DatiClimatici", {{"Comune", "Piacenza"}, {"Provincia", "PC"}});
    {
        CatturaMessaggi m;
        // Nothing has been selected since the program's state was renewed. The function then says
        // that the window is closed, and neither asks its question nor touches the project.
        EXPECT_FALSE(PrelevaDatiClimaticiArchivio(doc(), Stato().SelezioneDatiClimatici));
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_TRUE(m.messaggi[0].testo.startsWith(QStringLiteral("La finestra 'Archivio dati climatici' è chiusa")));
    }
    // The window's selection, as the window reads its row.
    ASSERT_TRUE(LeggiDatiClimaticiChiave(int32_t(chiave), Stato().SelezioneDatiClimatici));
    ASSERT_TRUE(PrelevaDatiClimaticiArchivio(doc(), Stato().SelezioneDatiClimatici));
    // Without its own picture the municipality shows its province's.
    EXPECT_TRUE(StessaImmagine(p().DatiGenerali.DatiClimatici.immagine, Immagine(qRgb(0, 200, 0))));

    // The clipboard's record of another province: no picture of the earlier one survives.
    DatiClimatici appunti;
    appunti.ID = 5;
    appunti.comune = QStringLiteral("Altrove");
    // A province with no picture of its own. The municipality's picture and the province's must
    // both be emptied, or the project would show those of Piacenza under another name.
    appunti.provincia = QStringLiteral("ZZ");
    Stato().AppuntiDatiClimatici = appunti;
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(IncollaDatiClimatici(doc(), Stato().AppuntiDatiClimatici));
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Altrove"));
    EXPECT_TRUE(p().DatiGenerali.DatiClimatici.immagine.isEmpty());
    EXPECT_TRUE(p().DatiGenerali.DatiClimatici.immagineProvincia.isEmpty());

    // The selection is the record the window holds: it is taken as held,
    // with what the window shows, not read again from the archive.
    Stato().SelezioneDatiClimatici.comune = QStringLiteral("Piacenza (mostrata)");
    Stato().SelezioneDatiClimatici.gradi_giorno = 2715;
    // With the table empty, a take that went back to the archive would find nothing. It can
    // succeed only by using the record in memory, whose changed name and degree days are what the
    // project must receive.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "DELETE FROM {DatiClimatici}")));
    p().ProgettoModificato = false;
    CatturaMessaggi m({R::Si});
    EXPECT_TRUE(PrelevaDatiClimaticiArchivio(doc(), Stato().SelezioneDatiClimatici));
    EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Piacenza (mostrata)"));
    EXPECT_FLOAT_EQ(p().DatiGenerali.DatiClimatici.gradi_giorno, 2715);
    EXPECT_TRUE(p().ProgettoModificato);
}

// A row whose climatic and wind zones are unknown (Null), taken into the
// project from the climate window's selection or its clipboard: the project
// gets no zone either, where it held one before.
TEST_P(EditorArchivio, LeZoneSconosciuteDellaFinestraNonDiventanoAEUno)
{
    const long long chiave = Inserisci("DatiClimatici", {{"Comune", "Senzazona"}});
    // The climate window's own logic fills the selection and the clipboard here, so the test
    // covers the whole path from a NULL column to the project. Moving to the last row publishes it
    // as the selection, and "copy" places it in the clipboard after a question.
    LogicaDatiClimatici f(db, ContestoArchivioDelProgramma(), Impostazioni());
    f.Form_Load();
    f.Funzioni(QStringLiteral("last"));
    ASSERT_EQ(f.RecordCorrente.ID, chiave);
    ASSERT_EQ(Stato().SelezioneDatiClimatici.ID, chiave);
    {
        CatturaMessaggi si({R::Si});
        f.Funzioni(QStringLiteral("copy"));
    }
    ASSERT_EQ(Stato().AppuntiDatiClimatici.ID, chiave);
    for (const bool appunti : {false, true}) {
        SCOPED_TRACE(appunti ? "pasted" : "taken");
        DatiClimatici& clima = p().DatiGenerali.DatiClimatici;
        // The project is filled again in each round. Otherwise the second round would start from
        // the blank zones left by the first, and a zone that was not cleared would go unnoticed.
        clima.comune = QStringLiteral("Prima");
        clima.zona_climatica = QStringLiteral("E");
        clima.zona_ventosa = QStringLiteral("2");
        CatturaMessaggi si({R::Si});
        ASSERT_TRUE(appunti ? IncollaDatiClimatici(doc(), Stato().AppuntiDatiClimatici)
                            : PrelevaDatiClimaticiArchivio(doc(), Stato().SelezioneDatiClimatici));
        EXPECT_EQ(clima.comune, QStringLiteral("Senzazona"));
        EXPECT_EQ(clima.zona_climatica.trimmed(), QString());
        EXPECT_EQ(clima.zona_ventosa.trimmed(), QString());
    }
    // The window is closed while the archive is still open, before TearDown runs.
    f.Form_Unload();
}

// ------------------------------------------------------------ bridges

TEST_P(EditorArchivio, PonteMemorizzatoERipresoUguale)
{
    PonteTermicoTipo& t = p().PontiTermiciTipo[1];
    t.in_uso = QStringLiteral("S");
    t.descrizione = QStringLiteral("Ponte d'angolo");
    t.tipologia = QStringLiteral("C1");
    t.trasm_lin = 0.15f;
    // Pictures are not part of the type: they lie in a separate array under the same index, and
    // storing or taking a type has to carry both.
    p().ImmaginiPontiTipo[1] = Immagine(qRgb(10, 20, 30));
    {
        CatturaMessaggi si({R::Si});
        ASSERT_TRUE(InserisciPonteTermicoArchivio(p(), Archivio(), 1));
        ASSERT_EQ(si.messaggi.size(), 1u);
        EXPECT_EQ(si.messaggi[0].icona, IconaMessaggio::Domanda);
    }
    EXPECT_EQ(Valore("SELECT {Descrizione} FROM {PontiTermici}").toString(), QStringLiteral("Ponte d'angolo"));
    EXPECT_FALSE(p().ProgettoModificato);

    digitato = {QStringLiteral("D'ANG"), false};
    // The search takes the bridge into slot 2, which is free, so no question is expected. The
    // result carries the texts ready for the sheet, where 0.15 is written 0,150, while the model
    // keeps the number.
    const EsitoCatalogo e = RicercaPonte(doc(), Archivio(), 2);
    ASSERT_TRUE(e.cambiato);
    EXPECT_EQ(e.descrizione, QStringLiteral("Ponte d'angolo"));
    EXPECT_EQ(e.trasmittanza, QStringLiteral("0,150"));
    const PonteTermicoTipo& r = p().PontiTermiciTipo[2];
    EXPECT_EQ(r.in_uso, QStringLiteral("S"));
    EXPECT_EQ(r.descrizione, t.descrizione);
    EXPECT_EQ(r.tipologia, t.tipologia);
    EXPECT_FLOAT_EQ(r.trasm_lin, 0.15f);
    EXPECT_TRUE(StessaImmagine(p().ImmaginiPontiTipo[2], p().ImmaginiPontiTipo[1]));
    EXPECT_TRUE(p().ProgettoModificato);
}

TEST_P(EditorArchivio, InserimentoConcorrenteNonPrendeLImmagine)
{
    // The trigger adds a second row right after ours. A store that looked for its own row as the
    // newest one would then put the picture on the intruder; it has to use the key of the row it
    // inserted. The condition on the description stops the trigger from firing again on its own
    // row. The two texts are the same trigger in the dialects of the engines.
    Trigger(QStringLiteral("CREATE TRIGGER intruso AFTER INSERT ON PontiTermici WHEN NEW.Descrizione <> 'intruso' "
                           "BEGIN INSERT INTO PontiTermici (Descrizione) VALUES ('intruso'); END"),
            QStringLiteral("IF NEW.descrizione <> 'intruso' THEN INSERT INTO pontitermici (descrizione) VALUES "
                           "('intruso'); END IF; RETURN NEW;"),
            QStringLiteral("PontiTermici"), QStringLiteral("AFTER INSERT"));
    p().PontiTermiciTipo[1].in_uso = QStringLiteral("S");
    p().PontiTermiciTipo[1].descrizione = QStringLiteral("nostro");
    p().ImmaginiPontiTipo[1] = Immagine(qRgb(10, 20, 30));
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(InserisciPonteTermicoArchivio(p(), Archivio(), 1));
    ASSERT_EQ(Conta("PontiTermici"), 2);
    EXPECT_FALSE(Valore("SELECT {immagine} FROM {PontiTermici} WHERE {Descrizione} = 'nostro'").isNull());
    EXPECT_TRUE(Valore("SELECT {immagine} FROM {PontiTermici} WHERE {Descrizione} = 'intruso'").isNull());
}

TEST_P(EditorArchivio, ChiaveZeroOScomparsaNonCambiaNulla)
{
    p().PontiTermiciTipo[1].in_uso = QStringLiteral("S");
    p().PontiTermiciTipo[1].descrizione = QStringLiteral("mio");
    p().StruttureEdilizieTipo[1].in_uso = QStringLiteral("S");
    p().StruttureEdilizieTipo[1].descrizione = QStringLiteral("mia");
    {
        CatturaMessaggi m;
        // Key 0 means that nothing is selected in the archive window. The answer is a message and
        // no question, though both slots are in use.
        EXPECT_FALSE(PrelevaPonteTermicoArchivio(doc(), 1, 0).cambiato);
        EXPECT_FALSE(PrelevaStrutturaEdiliziaArchivio(doc(), 1, 0).cambiato);
        ASSERT_EQ(m.messaggi.size(), 2u);
        EXPECT_TRUE(m.messaggi[0].testo.startsWith(QStringLiteral("La finestra 'Archivio ponti termici' è chiusa")));
        EXPECT_TRUE(m.messaggi[1].testo.startsWith(QStringLiteral("La finestra 'Archivio strutture edilizie'")));
    }
    // Key 4242 is in neither table. The replacement is confirmed, the row is not found, and the
    // project must keep its own types and stay unmodified: the slot may be overwritten only after
    // a successful read.
    CatturaMessaggi si({R::Si, R::Si});
    EXPECT_FALSE(PrelevaPonteTermicoArchivio(doc(), 1, 4242).cambiato);
    EXPECT_FALSE(PrelevaStrutturaEdiliziaArchivio(doc(), 1, 4242).cambiato);
    EXPECT_EQ(p().PontiTermiciTipo[1].descrizione, QStringLiteral("mio"));
    EXPECT_EQ(p().StruttureEdilizieTipo[1].descrizione, QStringLiteral("mia"));
    EXPECT_FALSE(p().ProgettoModificato);
}

// --------------------------------------------------------- structures

// A wall: 0,30 m of brick (λ 0,60, ρ 1800) and 0,02 m of plaster given by
// its conductance 10 (ρ 1400), U 1,299.
StrutturaEdiliziaTipo Muro()
{
    StrutturaEdiliziaTipo t = StrutturaEdiliziaTipoVuota();
    t.in_uso = QStringLiteral("S");
    t.descrizione = QStringLiteral("Muro d'ambito");
    t.categoria = QStringLiteral("Pareti");
    t.tipos = QStringLiteral("O");
    t.adduttanza_interna = 7.7f;
    t.adduttanza_esterna = 25;
    t.resistenza_termica_sup_interna = 0.13f;
    t.resistenza_termica_sup_esterna = 0.04f;
    // The figures agree with the layers: 0.13 + 0.30 / 0.60 + 1 / 10 + 0.04 = 0.77, whose inverse
    // is 1.299, and 0.30 × 1800 + 0.02 × 1400 = 568. Anyone who changes a layer has to work these
    // three values out again.
    t.trasmittanza = 1.299f;
    t.resistenza_termica = 0.77f;
    t.spessore_totale = 0.32f;
    t.massa_frontale = 568;
    Strato& a = t.Strati[1];
    a.spessore = 0.30f;
    a.DatiMateriale.in_uso = QStringLiteral("S");
    a.DatiMateriale.descrizione = TestoFisso(QStringLiteral("Mattoni pieni"), 100);
    a.DatiMateriale.tipologia = TestoFisso(QStringLiteral("Murature"), 25);
    a.DatiMateriale.conducibilita = 0.60f;
    a.DatiMateriale.densita = 1800;
    a.pattern = 3;
    a.calcola_massa_superficiale = true;
    a.posizione = 1;
    Strato& b = t.Strati[2];
    b.spessore = 0.02f;
    b.DatiMateriale.in_uso = QStringLiteral("S");
    b.DatiMateriale.descrizione = TestoFisso(QStringLiteral("Intonaco"), 100);
    // This layer is defined by its conductance, and its conductivity keeps the blank value. The
    // wall thus covers both ways of giving a material.
    b.DatiMateriale.conduttanza = 10;
    b.DatiMateriale.densita = 1400;
    b.posizione = 2;
    return t;
}

TEST_P(EditorArchivio, StrutturaS1RipresaInS2)
{
    p().StruttureEdilizieTipo[1] = Muro();
    p().ImmaginiStruttureTipo[1] = Immagine(qRgb(90, 90, 90));
    {
        CatturaMessaggi si({R::Si});
        ASSERT_TRUE(InserisciStrutturaEdiliziaArchivio(p(), Archivio(), 1));
    }
    ASSERT_EQ(Conta("StruttureEdilizie"), 1);
    const QVariant chiave = Valore("SELECT {ID_struttura_edilizia} FROM {StruttureEdilizie}");
    QSqlQuery q(db);
    // The archive also holds the resistance of each layer, which the store works out in two ways:
    // 0.30 / 0.60 = 0.5 for the brick and 1 / 10 = 0.1 for the plaster. Each layer must carry the
    // key of the structure just stored.
    ASSERT_TRUE(q.exec(ConNomi(db, "SELECT {Posizione}, {resistenza_termica}, {ID_struttura_edilizia} FROM {Strati} "
                                   "ORDER BY {Posizione}")));
    for (const auto& [posizione, resistenza] : {std::pair{1, 0.5}, std::pair{2, 0.1}}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), posizione);
        EXPECT_NEAR(q.value(1).toDouble(), resistenza, 1e-6);
        EXPECT_EQ(q.value(2).toLongLong(), chiave.toLongLong());
    }
    EXPECT_FALSE(q.next());

    // The take writes into the free slot 2, so slot 1 stays as the original for the comparison
    // field by field.
    const EsitoCatalogo e = PrelevaStrutturaEdiliziaArchivio(doc(), 2, chiave.toInt());
    ASSERT_TRUE(e.cambiato);
    EXPECT_EQ(e.trasmittanza, QStringLiteral("1,299"));
    EXPECT_EQ(e.descrizione, QStringLiteral("Muro d'ambito"));
    const StrutturaEdiliziaTipo& s1 = p().StruttureEdilizieTipo[1];
    const StrutturaEdiliziaTipo& s2 = p().StruttureEdilizieTipo[2];
    EXPECT_EQ(s2.descrizione, s1.descrizione);
    EXPECT_EQ(s2.categoria, s1.categoria);
    EXPECT_EQ(s2.tipos, QStringLiteral("O"));
    EXPECT_FLOAT_EQ(s2.trasmittanza, 1.299f);
    EXPECT_FLOAT_EQ(s2.resistenza_termica_sup_interna, 0.13f);
    EXPECT_FLOAT_EQ(s2.adduttanza_esterna, 25);
    for (int k = 1; k <= 2; ++k) {
        const Strato& a = s1.Strati[k];
        const Strato& b = s2.Strati[k];
        EXPECT_EQ(b.posizione, k);
        EXPECT_EQ(b.DatiMateriale.in_uso, QStringLiteral("S"));
        EXPECT_FLOAT_EQ(b.spessore, a.spessore);
        EXPECT_EQ(b.DatiMateriale.descrizione, a.DatiMateriale.descrizione);
        // A text taken from the archive is padded to its fixed width of 25. The second layer never
        // had a tipologia, so its blank value is trimmed and padded in the same way before the
        // comparison.
        EXPECT_EQ(b.DatiMateriale.tipologia, a.DatiMateriale.tipologia.trimmed().leftJustified(25, QLatin1Char(' ')));
        EXPECT_FLOAT_EQ(b.DatiMateriale.conducibilita, a.DatiMateriale.conducibilita);
        EXPECT_FLOAT_EQ(b.DatiMateriale.conduttanza, a.DatiMateriale.conduttanza);
        EXPECT_FLOAT_EQ(b.DatiMateriale.densita, a.DatiMateriale.densita);
        EXPECT_EQ(b.pattern, a.pattern);
        EXPECT_EQ(b.calcola_massa_superficiale, a.calcola_massa_superficiale);
    }
    EXPECT_FALSE(InUso(s2.Strati[3].DatiMateriale.in_uso));
    EXPECT_TRUE(StessaImmagine(p().ImmaginiStruttureTipo[2], p().ImmaginiStruttureTipo[1]));
    EXPECT_TRUE(p().ProgettoModificato);
}

TEST_P(EditorArchivio, StratiFuoriUsoNonLascianoBuchi)
{
    StrutturaEdiliziaTipo t = Muro();
    // Both copies are made before layer 2 is put out of use, so layer 4 is the plaster still in
    // use. The copies also carry the old posizione, 2 and 1: the positions 1, 2, 3 expected in the
    // archive must come from counting the stored layers, not from that field.
    t.Strati[4] = t.Strati[2];
    t.Strati[3] = t.Strati[1];
    t.Strati[3].spessore = 0.12f;
    t.Strati[2].DatiMateriale.in_uso = QStringLiteral("N");
    p().StruttureEdilizieTipo[1] = t;
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(InserisciStrutturaEdiliziaArchivio(p(), Archivio(), 1));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(ConNomi(db, "SELECT {Posizione}, {Spessore} FROM {Strati} ORDER BY {Posizione}")));
    // Of the four layers the one out of use is left out, and the others move up in order: 0.30,
    // 0.12 and 0.02.
    for (const auto& [posizione, spessore] : {std::pair{1, 0.30}, std::pair{2, 0.12}, std::pair{3, 0.02}}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), posizione);
        EXPECT_NEAR(q.value(1).toDouble(), spessore, 1e-6);
    }
    EXPECT_FALSE(q.next());
}

TEST_P(EditorArchivio, StratiDellArchivioSenzaSpessoreSaltati)
{
    const long long chiave = Inserisci("StruttureEdilizie", {{"Descrizione", "Solaio"}, {"tipos", "O"}});
    // The positions have gaps and two of the layers have no usable thickness, one 0 and one NULL.
    // Layers are read by position and numbered again as they are accepted, so 10 becomes 1 and 40
    // becomes 2.
    const std::tuple<int, QVariant, const char*> strati[] = {
        {10, 0.2, "primo"}, {20, 0.0, "vuoto"}, {30, QVariant(), "nullo"}, {40, 0.1, "ultimo"}};
    // The missing thickness is bound as a null of type double, which gives the database a NULL
    // that still has a type.
    for (const auto& [posizione, spessore, nome] : strati)
        Inserisci("Strati", {{"ID_struttura_edilizia", chiave},
                             {"Posizione", posizione},
                             {"Spessore", spessore.isValid() ? spessore : QVariant(QMetaType::fromType<double>())},
                             {"Descrizione", nome}});
    // Pictures left in the slot by an earlier type. The archive row has none, so the take must
    // clear them and not merely skip the copy.
    p().ImmaginiStruttureTipo[1] = Immagine(qRgb(3, 3, 3));
    p().SchemiStruttureTipo[1] = Immagine(qRgb(4, 4, 4));
    ASSERT_TRUE(PrelevaStrutturaEdiliziaArchivio(doc(), 1, int32_t(chiave)).cambiato);
    EXPECT_TRUE(p().ImmaginiStruttureTipo[1].isEmpty()); // no picture of the type it replaced
    EXPECT_TRUE(p().SchemiStruttureTipo[1].isEmpty());
    const StrutturaEdiliziaTipo& t = p().StruttureEdilizieTipo[1];
    EXPECT_EQ(t.Strati[1].DatiMateriale.descrizione.trimmed(), QStringLiteral("primo"));
    EXPECT_EQ(t.Strati[2].DatiMateriale.descrizione.trimmed(), QStringLiteral("ultimo"));
    EXPECT_EQ(t.Strati[2].posizione, 2);
    EXPECT_EQ(t.Strati[2].DatiMateriale.in_uso, QStringLiteral("S"));
    EXPECT_FALSE(InUso(t.Strati[3].DatiMateriale.in_uso));
    // NULL texts keep the blank type's values.
    EXPECT_EQ(t.categoria, QStringLiteral(" "));
}

TEST_P(EditorArchivio, StrutturaVetrataConservaUgEIndici)
{
    StrutturaEdiliziaTipo t = StrutturaEdiliziaTipoVuota();
    t.in_uso = QStringLiteral("S");
    t.descrizione = QStringLiteral("Finestra");
    t.tipos = QStringLiteral("V");
    // A value of 0 here means one window. The store still writes the second window's glass area,
    // 5, while the take reads only as many windows as this field gives and leaves that area at 0.
    t.nserr = 0;
    t.Serramenti[1].trasmittanza_vetrata = 1.4f;
    t.Serramenti[1].area_vetro = 1.2f;
    t.Serramenti[1].tipo_vetrata = 3;
    t.Serramenti[1].tipo_gas = 1;
    t.Serramenti[1].tipo_telaio = 2;
    t.Serramenti[2].area_vetro = 5;
    p().StruttureEdilizieTipo[1] = t;
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(InserisciStrutturaEdiliziaArchivio(p(), Archivio(), 1));
    EXPECT_DOUBLE_EQ(Valore("SELECT {area_vetro2} FROM {StruttureEdilizie}").toDouble(), 5);
    const int32_t chiave = Valore("SELECT {ID_struttura_edilizia} FROM {StruttureEdilizie}").toInt();
    ASSERT_TRUE(PrelevaStrutturaEdiliziaArchivio(doc(), 2, chiave).cambiato);
    const StrutturaEdiliziaTipo& r = p().StruttureEdilizieTipo[2];
    EXPECT_EQ(r.tipos, QStringLiteral("V"));
    EXPECT_FLOAT_EQ(r.Serramenti[1].trasmittanza_vetrata, 1.4f);
    EXPECT_FLOAT_EQ(r.Serramenti[1].area_vetro, 1.2f);
    EXPECT_EQ(r.Serramenti[1].tipo_vetrata, 3);
    EXPECT_EQ(r.Serramenti[1].tipo_gas, 1);
    EXPECT_EQ(r.Serramenti[1].tipo_telaio, 2);
    EXPECT_EQ(r.Serramenti[2].area_vetro, 0); // one window: the second is not read

    // A row stored without kinds: none chosen.
    const long long altra = Inserisci("StruttureEdilizie", {{"Descrizione", "Vecchia"}, {"tipos", "V"}});
    ASSERT_TRUE(PrelevaStrutturaEdiliziaArchivio(doc(), 3, int32_t(altra)).cambiato);
    const Serramento& s = p().StruttureEdilizieTipo[3].Serramenti[1];
    // For these choices a NULL column reads as -1, none chosen, while the transmittance, a
    // quantity, reads as 0.
    for (int16_t indice : {s.tipo_telaio, s.tipo_vetrata, s.tipo_emiss, s.tipo_dimensioni, s.tipo_gas})
        EXPECT_EQ(indice, -1);
    EXPECT_EQ(s.trasmittanza_vetrata, 0);
}

TEST_P(EditorArchivio, TriggerCheRifiutaNonLasciaRighe)
{
    // The refusal comes at the first layer, when the key of the structure is already needed.
    // Structure and layers must therefore be stored as one unit: if the layers fail, the
    // structure's row has to vanish with them.
    Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Strati BEGIN SELECT RAISE(ABORT, 'strato "
                           "rifiutato'); END"),
            QStringLiteral("RAISE EXCEPTION 'strato rifiutato';"), QStringLiteral("Strati"),
            QStringLiteral("BEFORE INSERT"));
    p().StruttureEdilizieTipo[1] = Muro();
    p().ImmaginiStruttureTipo[1] = Immagine(qRgb(90, 90, 90));
    CatturaMessaggi si({R::Si});
    EXPECT_FALSE(InserisciStrutturaEdiliziaArchivio(p(), Archivio(), 1));
    // Two messages are expected, the question and then the error. The error has to carry the
    // database's own text, so the user can see why the row was refused.
    ASSERT_EQ(si.messaggi.size(), 2u);
    EXPECT_TRUE(si.messaggi[1].testo.startsWith(QStringLiteral("Attenzione!")));
    EXPECT_TRUE(si.messaggi[1].testo.contains(QStringLiteral("strato rifiutato")))
        << si.messaggi[1].testo.toStdString();
    EXPECT_EQ(Conta("StruttureEdilizie"), 0);
    EXPECT_EQ(Conta("Strati"), 0);
    EXPECT_FALSE(p().ProgettoModificato);
}

// ---------------------------------------------------------- generator

TEST_P(EditorArchivio, RicercaGeneratoreModelloEsattoOMarca)
{
    const long long caldaia = Inserisci("Generatori", {{"Marca", "Orvesta"}, {"Modello", "Caldaia 24"}, {"Tipo", 0},
                                                       {"PotenzaNom", 24.0}, {"TipoCombustibile", 0},
                                                       {"immagine", Immagine(qRgb(1, 1, 1))}});
    Inserisci("Generatori", {{"Marca", "Orvesta"}, {"Modello", "Caldaia 24 plus"}});
    const long long senza = Inserisci("Generatori", {{"Marca", "Bianchi"}, {"Tipo", 1}, {"PotenzaNom", 8.0}});
    Inserisci("Generatori", {{"Marca", "Bianchi"}, {"Modello", "Nascosto"}, {"nascondi", 1}});

    // An exact search compares the whole model name without regard to case, so "Caldaia 24 plus"
    // does not count and the only match is taken without the picker. No question is expected
    // either, as the project has no generator yet.
    digitato = {QStringLiteral("CALDAIA 24"), true};
    ASSERT_TRUE(RicercaGeneratore(doc(), Archivio()));
    EXPECT_EQ(selezioni, 0);
    EXPECT_EQ(p().DatiGenerali.modello_generatore, QStringLiteral("Caldaia 24"));
    // The row gives only the nominal power: 24 / 0.9 = 26.67, shown here rounded to 26.7.
    EXPECT_FLOAT_EQ(p().DatiGenerali.potenza_focolare, 26.7f);
    EXPECT_TRUE(StessaImmagine(p().immagineGeneratore, Immagine(qRgb(1, 1, 1))));
    // The picture must reach the project without leaving this temporary file behind.
    EXPECT_FALSE(QFile::exists(FileTemporaneo(QStringLiteral("~temppicquirela.dat"))));
    EXPECT_TRUE(p().ProgettoModificato);

    // Without the exact match both models of the make match: the picker.
    digitato = {QStringLiteral("caldaia 24"), false};
    sceltaPicker = 0;
    {
        CatturaMessaggi m;
        EXPECT_FALSE(RicercaGeneratore(doc(), Archivio()));
        EXPECT_TRUE(m.messaggi.empty());
    }
    EXPECT_EQ(archivioScelto, QStringLiteral("Generatori di calore"));
    EXPECT_EQ(RighePicker(), 2);

    // The make alone; a hidden row of the same make is never found; a NULL model is "-".
    digitato = {QStringLiteral("bianchi"), true};
    // The project has a generator by now, so replacing it needs a Yes. The row found has no
    // picture, and the one of the earlier boiler must go.
    CatturaMessaggi si({R::Si});
    ASSERT_TRUE(RicercaGeneratore(doc(), Archivio()));
    EXPECT_EQ(si.messaggi[0].testo,
              QStringLiteral("Sostituire il generatore di calore del progetto con quello selezionato dall'archivio?"));
    EXPECT_EQ(p().DatiGenerali.modello_generatore, QStringLiteral("-"));
    EXPECT_EQ(p().DatiGenerali.tipog, QStringLiteral("P"));
    EXPECT_TRUE(p().immagineGeneratore.isEmpty());

    // The window's selection and the picture it showed, kept beside the
    // record: the project takes that picture, not the row's own.
    const auto selezione = LeggiGeneratore(int32_t(caldaia));
    ASSERT_TRUE(selezione);
    Stato().SelezioneGeneratore = *selezione;
    // A colour different from the row's own (1, 1, 1): the check below can then tell which of the
    // two pictures was taken.
    Stato().ImmagineSelezioneGeneratore = Immagine(qRgb(2, 2, 2));
    CatturaMessaggi ancora({R::Si});
    ASSERT_TRUE(PrelevaGeneratoreArchivio(doc(), Stato().SelezioneGeneratore, Stato().ImmagineSelezioneGeneratore));
    EXPECT_EQ(p().DatiGenerali.modello_generatore, QStringLiteral("Caldaia 24"));
    EXPECT_TRUE(StessaImmagine(p().immagineGeneratore, Immagine(qRgb(2, 2, 2))));

    // The clipboard's record and its picture, likewise.
    GeneratoreArchivio appunti = *selezione;
    // The record differs from the row in model and type, so the project shows whether the paste
    // used the record or read the archive again. The type 1 becomes the letter P, and the empty
    // picture given with it clears the previous one.
    appunti.modello = QStringLiteral("Copiato");
    appunti.tipo = 1;
    CatturaMessaggi incolla({R::Si});
    ASSERT_TRUE(IncollaGeneratore(doc(), appunti, {}));
    EXPECT_EQ(p().DatiGenerali.modello_generatore, QStringLiteral("Copiato"));
    EXPECT_EQ(p().DatiGenerali.tipog, QStringLiteral("P"));
    EXPECT_TRUE(p().immagineGeneratore.isEmpty());
    (void)senza;
}

TEST_P(EditorArchivio, LetturaFallitaNonCambiaNulla)
{
    p().DatiGenerali.descrizione_generatore = QStringLiteral("Pompa di calore ");
    p().DatiGenerali.modello_generatore = QStringLiteral("mio");
    p().DatiGenerali.DatiClimatici.comune = QStringLiteral("Mio");
    p().DatiGenerali.DatiClimatici.provincia = QStringLiteral("PC");
    Stato().SelezioneGeneratore.ID_generatore = 1;
    Stato().SelezioneGeneratore.modello = QStringLiteral("scelto");
    Stato().AppuntiDatiClimatici.comune = QStringLiteral("Altro");
    // Without these tables any read of a generator or of a province's picture fails, while the
    // rest of the archive still works.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "DROP TABLE {Generatori}")));
    ASSERT_TRUE(Esegui(db, ConNomi(db, "DROP TABLE {TabellaProvince}")));
    {
        // One answer for the question and one for the error. The province's picture is read before
        // the project is changed, so when the read fails the old municipality is still there and
        // the project is unmodified.
        CatturaMessaggi si({R::Si, R::Ok});
        EXPECT_FALSE(IncollaDatiClimatici(doc(), Stato().AppuntiDatiClimatici));
        ASSERT_EQ(si.messaggi.size(), 2u);
        EXPECT_TRUE(
            si.messaggi[1].testo.startsWith(QStringLiteral("Attenzione! Lettura dell'immagine della provincia")));
        EXPECT_EQ(p().DatiGenerali.DatiClimatici.comune, QStringLiteral("Mio"));
        EXPECT_FALSE(p().ProgettoModificato);
    }
    // The selected generator is the window's record: its take reads nothing.
    CatturaMessaggi si({R::Si});
    EXPECT_TRUE(PrelevaGeneratoreArchivio(doc(), Stato().SelezioneGeneratore, {}));
    EXPECT_EQ(si.messaggi.size(), 1u);
    EXPECT_EQ(p().DatiGenerali.modello_generatore, QStringLiteral("scelto"));
}

// Tests written with TEST_P run only for the parameters a suite is given. This line gives the
// engines to EditorArchivio; the file suite below is a separate one and needs its own.
CALDAVIA_SU_OGNI_MOTORE(EditorArchivio);

TEST(IncollaStruttura, DagliAppuntiComeDallArchivio)
{
    AmbienteNuovo();
    DocumentoProgetto doc;
    Progetto& p = doc.Aperto();
    p.StruttureEdilizieTipo[1] = Muro();
    // A layer without thickness. A take from the archive would skip it, but a paste must keep it
    // in its place and in use.
    p.StruttureEdilizieTipo[1].Strati[2].spessore = 0;
    p.ImmaginiStruttureTipo[1] = Immagine(qRgb(4, 5, 6));
    // Type 1, with its picture, becomes the selection, which the next line copies to the
    // clipboard. This path needs no archive, so the test stands outside the engine suite.
    CopiaStrutturaTipoCorrente(p, Stato(), 1);
    Stato().AppuntiStruttura = Stato().SelezioneStruttura;
    Stato().AppuntiStruttura.ID_struttura_edilizia = 7;
    // Marking the slot in use is what makes the paste ask before it overwrites. The refusal is
    // tried first, then the same paste is confirmed.
    p.StruttureEdilizieTipo[2].in_uso = QStringLiteral("S");
    {
        CatturaMessaggi no({R::No});
        EXPECT_FALSE(IncollaStrutturaEdilizia(doc, 2, Stato().AppuntiStruttura).cambiato);
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo,
                  QStringLiteral("Sostituire la struttura edilizia di progetto con quella presente negli appunti?"));
    }
    CatturaMessaggi si({R::Si});
    const EsitoCatalogo e = IncollaStrutturaEdilizia(doc, 2, Stato().AppuntiStruttura);
    ASSERT_TRUE(e.cambiato);
    EXPECT_EQ(e.trasmittanza, QStringLiteral("1,299"));
    const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[2];
    EXPECT_EQ(t.descrizione, QStringLiteral("Muro d'ambito"));
    EXPECT_EQ(t.Strati[1].posizione, 1);
    EXPECT_EQ(t.Strati[2].posizione, 2);
    EXPECT_EQ(t.Strati[2].DatiMateriale.in_uso, QStringLiteral("S")); // pasted without thickness, still listed
    EXPECT_FLOAT_EQ(t.Strati[1].DatiMateriale.conducibilita, 0.60f);
    EXPECT_FALSE(InUso(t.Strati[3].DatiMateriale.in_uso));
    // The bytes themselves are compared, not the pixels: the picture is handed over as it is,
    // without being encoded again.
    EXPECT_EQ(p.ImmaginiStruttureTipo[2], p.ImmaginiStruttureTipo[1]);
    EXPECT_TRUE(p.ProgettoModificato);
}

// Saved and opened again, the project keeps what was taken from the archive
// (through the program's document, which the project-file commands save and
// open).
class EditorArchivioFile : public EditorArchivio {
public:
    // Runs after the base class has pointed documento_ at its own document, and replaces that
    // choice. NuovoDocumento would point it back, so tests of this suite must not call it.
    EditorArchivioFile() { documento_ = &DocumentoCorrente(); }
};

TEST_P(EditorArchivioFile, SalvaERiapriConservaIlPrelevato)
{
    QVariantList mesi;
    Valori clima = {{"Comune", "Castell'Arquato"}, {"Provincia", "PC"}, {"immagine", Immagine(qRgb(9, 9, 9))}};
    // The suffixes start from 0 and the months from 1. Each month's value is its own number, so
    // July must still read 7 after the file has been opened.
    for (int m = 1; m <= 12; ++m)
        clima.push_back({QStringLiteral("Irr_dir_") + SuffissiMesi()[m - 1], double(m)});
    Inserisci("DatiClimatici", clima);
    Inserisci("Generatori", {{"Marca", "Orvesta"}, {"Modello", "Caldaia 24"}, {"PotenzaNom", 24.0},
                             {"immagine", Immagine(qRgb(1, 1, 1))}});
    p().StruttureEdilizieTipo[1] = Muro();
    p().PontiTermiciTipo[1].in_uso = QStringLiteral("S");
    p().PontiTermiciTipo[1].descrizione = QStringLiteral("Ponte d'angolo");
    p().PontiTermiciTipo[1].trasm_lin = 0.15f;
    p().ImmaginiPontiTipo[1] = Immagine(qRgb(10, 20, 30));
    {
        CatturaMessaggi si({R::Si, R::Si});
        ASSERT_TRUE(InserisciStrutturaEdiliziaArchivio(p(), Archivio(), 1));
        ASSERT_TRUE(InserisciPonteTermicoArchivio(p(), Archivio(), 1));
    }
    // The slots are emptied again once their contents are in the archive. The searches below then
    // fill them from the archive alone and find them free, so there is no question to answer.
    p().StruttureEdilizieTipo[1] = StrutturaEdiliziaTipoVuota();
    p().PontiTermiciTipo[1] = PonteTermicoTipoVuoto();
    p().ImmaginiPontiTipo[1].clear();
    // Four searches, each with exactly one match, so none of them needs the picker.
    digitato = {QStringLiteral("ll'a"), false};
    ASSERT_TRUE(TrovaDatiClimatici(doc(), Archivio()));
    digitato = {QStringLiteral("caldaia"), false};
    ASSERT_TRUE(RicercaGeneratore(doc(), Archivio()));
    digitato = {QStringLiteral("muro"), false};
    ASSERT_TRUE(RicercaStruttura(doc(), Archivio(), 1).cambiato);
    digitato = {QStringLiteral("angolo"), false};
    ASSERT_TRUE(RicercaPonte(doc(), Archivio(), 1).cambiato);
    p().DatiGenerali.immagine = Immagine(qRgb(50, 60, 70));
    // A full copy, because p() refers to the open project, which is replaced below.
    const Progetto prima = p();

    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("casa.fvn"));
    CatturaMessaggi m;
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    // The project in memory is emptied between saving and opening, so every value compared
    // afterwards can come only from the file.
    NuovoProgettoSenzaAvviso(DocumentoCorrente());
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    // Neither saving nor opening may show a message: an unexpected warning fails the test even
    // when the values are right.
    EXPECT_TRUE(m.messaggi.empty());
    const Progetto& dopo = p();
    EXPECT_FALSE(dopo.ProgettoModificato);
    const DatiClimatici& c = dopo.DatiGenerali.DatiClimatici;
    EXPECT_EQ(c.comune, QStringLiteral("Castell'Arquato"));
    EXPECT_EQ(c.irraggiamenti, prima.DatiGenerali.DatiClimatici.irraggiamenti);
    EXPECT_EQ(c.irraggiamenti[7][1], 7);
    // Pictures are compared by pixels, so the file may encode them in another way without failing
    // the test.
    EXPECT_TRUE(StessaImmagine(c.immagine, prima.DatiGenerali.DatiClimatici.immagine));
    EXPECT_EQ(dopo.DatiGenerali.modello_generatore, QStringLiteral("Caldaia 24"));
    EXPECT_FLOAT_EQ(dopo.DatiGenerali.potenza_focolare, 26.7f);
    EXPECT_TRUE(StessaImmagine(dopo.immagineGeneratore, prima.immagineGeneratore));
    const StrutturaEdiliziaTipo& s = dopo.StruttureEdilizieTipo[1];
    EXPECT_EQ(s.descrizione, QStringLiteral("Muro d'ambito"));
    EXPECT_FLOAT_EQ(s.trasmittanza, 1.299f);
    EXPECT_EQ(s.Strati[2].posizione, 2);
    EXPECT_FLOAT_EQ(s.Strati[2].DatiMateriale.conduttanza, 10);
    EXPECT_EQ(dopo.PontiTermiciTipo[1].descrizione, QStringLiteral("Ponte d'angolo"));
    EXPECT_FLOAT_EQ(dopo.PontiTermiciTipo[1].trasm_lin, 0.15f);
    EXPECT_TRUE(StessaImmagine(dopo.ImmaginiPontiTipo[1], prima.ImmaginiPontiTipo[1]));
    EXPECT_TRUE(StessaImmagine(dopo.DatiGenerali.immagine, prima.DatiGenerali.immagine));
}

// This suite runs on SQLite alone, unlike the one above.
INSTANTIATE_TEST_SUITE_P(Motori, EditorArchivioFile, ::testing::Values(Motore::SQLite), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
