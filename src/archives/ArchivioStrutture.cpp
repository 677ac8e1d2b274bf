/*
 * Runs the archive of building structures without widgets, for two kinds of record: opaque ones
 * made of layers and windows made of up to two glazed units. Carica and leggiRighe bring a
 * structure and its layer rows into RecordCorrente, calcolo_ and sezione_; mostraScheda fills the
 * card from them; the handlers commit edits and call ricalcola_struttura, which derives resistance
 * and transmittance and shows the card again. The layer list is a separate object, strati_, that
 * calls back through its ports. Two members steer this loop: CampoSchedaCorrente tells whether a
 * typed transmittance decides, and MantieniStrati keeps the layer list from being reopened.
 */
#include "archives/ArchivioStrutture.h"

#include "archives/Dialetto.h"
#include "archives/MappeArchivio.h"
#include "archives/ScambioStrutture.h"
#include "archives/Schema.h"
#include "calc/CalcoliStrutture.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/TestoNumeri.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace caldavia {

namespace {

using S = StrutturaEdiliziaArchivio;


// Builds on the common box rule with a fixed three-decimal mask and sets the absolute flag, which
// the boxes of the card do not ask for. The rows of the window grid use it for their limits.
RegolaNumero RegolaAssoluta(double minimo, double massimo, const char* etichetta, int16_t genere)
{
    RegolaNumero r = RegolaCasella(minimo, massimo, etichetta, genere, "#0.000");
    r.assoluto = true;
    return r;
}

const QString Maschera3 = QStringLiteral("##0.000");
const QString MascheraF = QStringLiteral("#0.000");
const QString O = QStringLiteral("O");
const QString V = QStringLiteral("V");

// The value of DatiInfisso that TipoValore k selects.
float& DimensioneInfisso(DatiInfisso& d, int k)
{
    // The order of this array is a contract with RigheSerramento: the grandezza of a row is the
    // index here, for example 3 for the panel area in row 7. There is no range check, so callers
    // must first rule out the -1 of the rows that hold no dimension.
    float* valori[5] = {&d.AreaVetro, &d.AreaTelaio, &d.PerimetroVetro, &d.AreaPannello, &d.PerimetroPannello};
    return *valori[k];
}

void Svuota(QImage& immagine, QSize dimensione)
{
    // An empty size gives a null image. Otherwise the image is allocated again only when its size
    // differs from the one asked for, and is then painted white.
    if (dimensione.isEmpty()) {
        immagine = QImage();
        return;
    }
    if (immagine.size() != dimensione)
        immagine = QImage(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
}

} // namespace

DescrizioneArchivio DescrizioneStrutture()
{
    DescrizioneArchivio d = DescrizioneDelTipo(Tag::Edilizie);
    d.colonnaNome = QStringLiteral("Descrizione");
    d.colonnaRicerca = QStringLiteral("Descrizione");
    d.promptRicerca = QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca relativa "
                                     "alla descrizione della struttura edilizia nella casella sottostante e premere il "
                                     "tasto \"Ok\".");
    d.elenco = {{QStringLiteral("tipologia"), QStringLiteral("Tipologia"), 2000},
                {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 0, 3500},
                {QStringLiteral("trasmittanza"), QStringLiteral("K [W/m² K]"), 1000, 0,
                 QStringLiteral("###,###,###,##0.000")}};
    const QString chiave = d.chiave;
    d.ordinabili = {{QStringLiteral("tipologia"), {QStringLiteral("Descrizione"), chiave}},
                    {QStringLiteral("Descrizione"), {QStringLiteral("tipologia")}, {chiave}},
                    {QStringLiteral("trasmittanza"), {QStringLiteral("Descrizione"), chiave}}};
    d.larghezza = 7560;
    d.altezza = 10380;
    d.incollaComeNuovo = true;
    return d;
}

const std::vector<CasellaStruttura>& CaselleStrutture()
{
    static const std::vector<CasellaStruttura> c = {
        {2, &S::resistenza_termica_sup_interna,
         RegolaCasella(-0.001, 1000000, "Resistenza termica superficiale interna", 1, "##0.000")},
        {3, &S::resistenza_termica_sup_esterna,
         RegolaCasella(-0.001, 1000000, "Resistenza termica superficiale esterna", 1, "##0.000")},
        {4, &S::trasmittanza, RegolaCasella(-0.001, 1000, "Trasmittanza", 1, "##0.000")},
        {5, &S::spessore_totale, RegolaCasella(0, 1000, "Spessore totale", 0, "##0.000")},
        {6, &S::massa_frontale, RegolaCasella(-0.001, 10000, "Massa frontale", 1, "##0.00")},
        {7, &S::resistenza_termica, RegolaCasella(-0.001, 1000, "Resistenza termica", 1, "##0.000")},
    };
    return c;
}

std::optional<CasellaStruttura> CasellaNumericaStrutture(int indice)
{
    // The text boxes 0 and 1 are not in the table, so they give nullopt, as does an index outside
    // 2..7. The result is a copy of the entry, but its member pointer still reaches the field of
    // whichever record it is applied to.
    for (const CasellaStruttura& c : CaselleStrutture())
        if (c.indice == indice)
            return c;
    return std::nullopt;
}

const std::vector<RigaSerramento>& RigheSerramento()
{
    using D = DialogoSerramento;
    using Se = Serramento;
    using P = PannelloSerramento;
    // A row points either to a field of the window or to a field of its panel, with the other
    // pointer null, and ValoreRiga chooses by that. The last two numbers are the dimension index,
    // or -1 for a transmittance, and the grid row to select after a commit, read only for
    // dimensions. Row 3, for example, has 1 and 4: frame area, then the frame transmittance. Row n
    // must stay at position n-1, because RigaDellaGriglia looks it up by position.
    const QString aree = QStringLiteral("##0.00"), perimetri = QStringLiteral("##0.0##");
    const int squadra = DialogoInboxs::ImmagineSquadra, pannello = 8;
    static const std::vector<RigaSerramento> r = {
        {1, QStringLiteral("Area vetro [m²]"), &Se::area_vetro, nullptr, aree, D::Inboxs,
         QStringLiteral("Area del vetro [m²]"), squadra, true, RegolaAssoluta(0, 1000, "Area del vetro", 1), 0, 1},
        {2, QStringLiteral("Trasm.vetro [W/m² K]"), &Se::trasmittanza_vetrata, nullptr, MascheraF, D::Vetrate, {}, 0,
         false, RegolaAssoluta(0.0001, 1000, "Trasmittanza della parte vetrata", 1), -1, 0},
        {3, QStringLiteral("Area telaio [m²]"), &Se::area_telaio, nullptr, aree, D::Inboxs,
         QStringLiteral("Area del telaio [m²]"), squadra, true, RegolaAssoluta(0, 1000, "Area del telaio", 1), 1, 4},
        {4, QStringLiteral("Trasm.telaio [W/m² K]"), &Se::trasm_telaio, nullptr, MascheraF, D::Telai, {}, 0, false,
         RegolaAssoluta(0.0001, 1000, "Conducibilità del telaio", 1), -1, 0},
        {5, QStringLiteral("Perimetro vetro [m]"), &Se::perimetro_vetro, nullptr, perimetri, D::Inboxs,
         QStringLiteral("Lunghezza perimetrale della superficie vetrata [m]"), squadra, false,
         RegolaAssoluta(-1, 1000, "Perimetro del vetro", 0), 2, 9},
        {6, QStringLiteral("Trasm.lin. vetro [W/m K]"), &Se::trasm_lineica, nullptr, MascheraF, D::TrasmLineare, {}, 0,
         false, RegolaAssoluta(0.0001, 100, "Trasmittanza lineare", 1), -1, 0},
        {7, QStringLiteral("Area pannello [m²]"), nullptr, &P::area_pannello, aree, D::Inboxs,
         QStringLiteral("Area del pannello [m²]"), squadra, false, RegolaAssoluta(0, 1000, "Area del pannello", 1), 3,
         7},
        {8, QStringLiteral("Trasm.pannello [W/m² K]"), nullptr, &P::trasm_pannello, MascheraF, D::Inboxs,
         QStringLiteral("Trasmittanza del pannello [W/m² K]"), pannello, false,
         RegolaAssoluta(0, 100, "Trasmittanza del pannello", 1), -1, 0},
        {9, QStringLiteral("Trasm.lin.pannello [W/m K]"), nullptr, &P::trasm_lineica_pannello, MascheraF, D::Inboxs,
         QStringLiteral("Trasmittanza lineica del pannello dovuta al distanziatore [W/m K]"), pannello, false,
         RegolaAssoluta(0, 100, "Trasmittanza lineica del pannello", 1), -1, 0},
        {10, QStringLiteral("Perimetro pannello [m]"), nullptr, &P::perimetro_pannello, perimetri, D::Inboxs,
         QStringLiteral("Perimetro del pannello [m]"), squadra, false,
         RegolaAssoluta(0, 1000, "Perimetro del pannello", 0), 4, 10},
    };
    return r;
}

namespace {

const RigaSerramento* RigaDellaGriglia(int riga)
{
    // Grid rows count from 1 because row 0 is the heading. The heading and rows past the end give
    // a null pointer, which the callers test before going on.
    const auto& righe = RigheSerramento();
    return riga >= 1 && riga <= int(righe.size()) ? &righe[size_t(riga - 1)] : nullptr;
}

float& ValoreRiga(const RigaSerramento& r, S& s, int n)
{
    // The result is a reference into the record passed in, so assigning to it changes that record.
    // Slots count from 1 and n is not checked here; the callers keep it within the windows in use.
    return r.serramento ? s.Serramenti[size_t(n)].*r.serramento : s.Pannelli[size_t(n)].*r.pannello;
}

} // namespace

LogicaStrutture::LogicaStrutture(QSqlDatabase db, const ContestoArchivio& contesto, const ListaImmagini& retini,
                                 AvvisiArchivi& avvisi, CondizioniProfilo condizioni)
    : FinestraCatalogo<StrutturaEdiliziaArchivio>(
          DescrizioneStrutture(), db, contesto,
          {&contesto.stato.SelezioneStruttura, &contesto.stato.AppuntiStruttura,
           &contesto.stato.ArchivioStruttureAperto},
          [](StrutturaEdiliziaArchivio& s) -> int32_t& { return s.ID_struttura_edilizia; },
          &StrutturaEdiliziaArchivio::immagine),
      retini_(retini), condizioni_(condizioni),
      strati_(db, contesto.stato, contesto.barra, contesto.finestre, retini, avvisi)
{
    // The ports let the layer list act on this window without knowing its type. The closures hold
    // this and the three pointers reach flags of this object, so both sides see the same state.
    PorteStrati& p = strati_.Porte;
    p.ChiaveStruttura = [this] { return RecADO().SuUnaRiga() ? RecADO().Chiave() : 0; };
    p.RicalcolaDopoStrato = [this] {
        // With MantieniStrati set, the recalculation draws the diagrams itself and the card leaves
        // the layer list open, so the layer being edited keeps its place. The flag is cleared
        // again here because ricalcola_struttura returns at once for a new record, before
        // mostraScheda could clear it.
        MantieniStrati = true;
        ricalcola_struttura();
        MantieniStrati = false;
        RecordCambiato = true;
    };
    p.MostraStruttura = [this] {
        // The rows are read first, since the card and the diagrams are built from what leggiRighe
        // leaves in the record, calcolo_ and sezione_.
        leggiRighe();
        mostraDiNuovo();
    };
    p.NuovoRecordInCorso = &NuovoRecordInCorso;
    p.LetturaSospesa = &CaricamentoSospeso;
    p.StrutturaModificata = &RecordCambiato;
    VSFlexGrid3[0] = {QStringLiteral("Serramenti"), QStringLiteral("1"), QStringLiteral("2")};
    for (const RigaSerramento& r : RigheSerramento())
        VSFlexGrid3[size_t(r.riga)][0] = r.didascalia;
}

LogicaStrutture::~LogicaStrutture() = default;

void LogicaStrutture::ImpostaAperto(bool aperto)
{
    // The flags are reset both on opening and on closing, so nothing from an earlier session
    // steers the first recalculation. The layer menu is only hidden here; showing it depends on
    // the kind of structure and is left to mostraScheda and Attivata.
    FinestraCatalogo<StrutturaEdiliziaArchivio>::ImpostaAperto(aperto);
    ImmagineStruttura = false;
    CampoSchedaCorrente = -1;
    MantieniStrati = false;
    SchedaInCompilazione = false;
    strati_.StratoModificato = false;
    if (!aperto)
        menuStrato(false);
}

// An edit in the layer card counts as pending too, even when no field of the structure itself has
// changed.
bool LogicaStrutture::ModificheInSospeso() const { return RecordCambiato || strati_.StratoModificato; }

// Boxes 5 and 6 hold thickness and mass, which the card shows for opaque structures only.
bool LogicaStrutture::Text1Abilitato(int indice) const { return (indice != 5 && indice != 6) || Opaca(); }

// ------------------------------------------------------------ the record

void LogicaStrutture::Carica(const QSqlRecord& riga)
{
    S r;
    r.ID_struttura_edilizia = RecordCorrente.ID_struttura_edilizia;
    r.descrizione = QStringLiteral("-");
    r.tipos = O;
    MappaStruttureEdilizie().Leggi(riga, r);
    // QSqlRecord::isNull is true for a missing column as well as for a null value, so in both
    // cases the record keeps the key it had before the read.
    if (riga.isNull(QStringLiteral("ID_struttura_edilizia")))
        r.ID_struttura_edilizia = RecordCorrente.ID_struttura_edilizia;
    // The layers, in order of Posizione, into slots 1..12; the rows after
    // the twelfth have no slot, but they count in the totals and the
    // drawings.
    RecordCorrente = r;
    // This must follow the assignment above: leggiRighe fills the layer slots of RecordCorrente,
    // and assigning r afterwards would empty them.
    leggiRighe();
}

size_t LogicaStrutture::leggiRighe()
{
    // Rebuilds three things from one query: the layer slots of the record, the figures for the
    // calculations and the sections for the drawing. They are emptied first, so without a saved
    // row, or when the query fails, the method returns 0 and no layer of an earlier structure
    // remains. The return value counts the rows read, including those that have no slot.
    S& r = RecordCorrente;
    for (StratoArchivio& s : r.Strati) {
        s = StratoArchivio{};
        s.materiale.in_uso.clear();
    }
    calcolo_.clear();
    sezione_.clear();
    const int32_t chiave = RecADO().SuUnaRiga() ? RecADO().Chiave() : 0;
    if (chiave <= 0)
        return 0;
    QSqlDatabase db = RecADO().Database();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                  .arg(Nome(db, QStringLiteral("Strati")), Nome(db, ColonnaStrutturaDelloStrato),
                       Nome(db, ColonnaPosizioneStrato)));
    q.addBindValue(chiave);
    if (!q.exec())
        return 0;
    const auto numero = [&](const char16_t* colonna) { return q.value(QString::fromUtf16(colonna)).toFloat(); };
    while (q.next()) {
        const QSqlRecord riga = q.record();
        StratoCalcolo c;
        // A null thickness reads as 0, so the flag is what tells a missing thickness from one
        // stored as zero.
        c.spessore_assente = riga.isNull(QStringLiteral("Spessore"));
        c.spessore = numero(u"Spessore");
        c.conducibilita = numero(u"conducibilità");
        c.conduttanza = numero(u"conduttanza");
        c.densita = numero(u"densità");
        c.permeabilita1 = numero(u"permeabilità1");
        calcolo_.push_back(c);
        // The size is taken after the push, so the first row goes to slot 1 and slot 0 stays
        // unused. With twelve slots, row 13 has already been added to both lists when the loop
        // passes over the slot assignment.
        const size_t k = calcolo_.size();
        StratoArchivio strato;
        MappaStrati().Leggi(riga, strato);
        strato.ID_strato = 0;
        strato.posizione = int16_t(q.value(ColonnaPosizioneStrato).toInt());
        sezione_.push_back(StratoSezioneDaArchivio(strato));
        if (k > size_t(MaxStratiArchivio))
            continue;
        strato.materiale.in_uso = QStringLiteral("S");
        r.Strati[k] = strato;
    }
    return calcolo_.size();
}

void LogicaStrutture::Mostra()
{
    mostraScheda();
    MostraImmagine();
}

void LogicaStrutture::mostraDiNuovo()
{
    // Used when the same record is shown again after a change. The flag must be set before
    // MostraImmagine, and the selection is copied last so that it gets the record as just
    // recalculated.
    MantieniImmagine = true;
    mostraScheda();
    MostraImmagine();
    CopiaInSelezione();
    ImpostaSchedeArchivio();
}

void LogicaStrutture::mostraScheda()
{
    const S& r = RecordCorrente;
    // While this flag is up, Option11_Click and Option2_Click return at once, so setting the
    // option buttons from the record does not count as a choice by the user.
    SchedaInCompilazione = true;
    Scheda.Scrivi(0, r.tipologia.trimmed());
    Scheda.Scrivi(1, r.descrizione.trimmed());
    const QString m6 = QStringLiteral("#####0.000");
    Scheda.Scrivi(2, FormatNumero(r.resistenza_termica_sup_interna, m6));
    Scheda.Scrivi(3, FormatNumero(r.resistenza_termica_sup_esterna, m6));
    Scheda.Scrivi(4, FormatNumero(r.trasmittanza, m6));
    Scheda.Scrivi(7, FormatNumero(r.resistenza_termica, Maschera3));
    Option11 = r.tipos == O ? 0 : 1;
    const bool opaca = Opaca();
    // Thickness and mass stay blank for a window, and also for an opaque structure whose value is
    // not above zero.
    Scheda.Scrivi(5, opaca && r.spessore_totale > 0 ? FormatNumero(r.spessore_totale, Maschera3) : QString());
    Scheda.Scrivi(6, opaca && r.massa_frontale > 0 ? FormatNumero(r.massa_frontale, QStringLiteral("########0.00"))
                                                   : QString());
    menuStrato(opaca);
    // A full showing of an opaque structure blanks both diagrams before the layers are opened, so
    // a structure with no layers or no thickness does not keep the drawings of the one shown
    // before. Key 0 stands for a structure without a saved row.
    if (opaca && !MantieniStrati) {
        Svuota(Picture1_3, DimensioneTemperature);
        Svuota(Picture1_4, DimensioneGlaser);
        strati_.Apri(RecADO().SuUnaRiga() ? RecADO().Chiave() : 0);
        if (strati_.NumeroStrati > 0 && r.spessore_totale > 0)
            DisegnaDiagrammi();
    } else {
        // This branch also serves an opaque structure whose layers are being kept, so the layer
        // list is closed only for a window.
        if (!opaca)
            strati_.Chiudi();
        mostraSerramenti();
    }
    SchedaInCompilazione = false;
    // MantieniStrati lasts for one showing. Setting the marker to -1 ends the effect of a typed
    // transmittance: the next recalculation starts from layers or windows unless box 4 gets the
    // focus again.
    MantieniStrati = false;
    CampoSchedaCorrente = -1;
    aggiornaComandiPagina();
}

void LogicaStrutture::mostraSerramenti()
{
    const S& r = RecordCorrente;
    // The value cells are blanked first because the number of columns in use varies: nserr 0 fills
    // column 1, nserr 1 fills columns 1 and 2, and nserr 2 leaves the grid blank.
    for (size_t riga = 1; riga < VSFlexGrid3.size(); ++riga)
        VSFlexGrid3[riga][1] = VSFlexGrid3[riga][2] = QString();
    if (r.nserr >= 0 && r.nserr < 2)
        for (int n = 1; n <= r.nserr + 1; ++n)
            for (const RigaSerramento& g : RigheSerramento())
                VSFlexGrid3[size_t(g.riga)][size_t(n)] =
                    FormatNumero(ValoreRiga(g, RecordCorrente, n), g.maschera);
    TextF.Scrivi(1, FormatNumero(r.resistenza_tapparella, MascheraF));
    TextF.Scrivi(0, FormatNumero(r.resistenza_interspazio, MascheraF));
    if (r.nserr >= 0 && r.nserr <= 2)
        Option2 = r.nserr;
    if (r.nserr == 0)
        InterspazioAbilitato = false;
    else if (r.nserr == 1)
        InterspazioAbilitato = true;
}

void LogicaStrutture::Salva(bool leggiScheda)
{
    MantieniImmagine = true;
    RileggiScheda(leggiScheda, Scheda.Text1[0], [this] {
        // The layer card first: its edits reach the totals below.
        if (Opaca() && strati_.NumeroStrati > 0 && strati_.RecADOStrati().SuUnaRiga()) {
            // A layer row the database refuses is reported, but the save of the structure goes on.
            QString errore;
            if (strati_.SalvaStrato() && !strati_.RecADOStrati().Update(&errore))
                MessaggioErrore(TestiArchivio::ScritturaRifiutata + QStringLiteral("\r\n\r\n") + errore);
            strati_.StratoModificato = false;
        }
        // Box 7 stays out of this loop: committing it would replace the transmittance with the
        // inverse of the resistance shown.
        for (int i = 1; i <= 6; ++i)
            committa(i);
    });
    TrattinoSeVuoti();
    S& r = RecordCorrente;
    // A surface conductance is the inverse of its resistance, so 0.04 gives 25. A resistance of
    // zero or less cannot be inverted and gives 100000, a very large conductance in place of an
    // infinite one.
    const auto adduttanza = [](float resistenza) { return resistenza > 0 ? float(1.0 / resistenza) : 100000.0f; };
    r.adduttanza_interna = adduttanza(r.resistenza_termica_sup_interna);
    r.adduttanza_esterna = adduttanza(r.resistenza_termica_sup_esterna);
    // With the marker at -1 the recalculation of an opaque structure goes through its layers, even
    // when the save comes while box 4 has the focus. A new record is left out, as
    // ricalcola_struttura would do nothing for it.
    if (!NuovoRecordInCorso) {
        // The totals stored are those of this save's own recalculation.
        CampoSchedaCorrente = -1;
        ricalcola_struttura();
    }
    // The columns are set after the recalculation, and r refers to RecordCorrente, so the values
    // below are the updated ones.
    RecordSetArchivio& rs = RecADO();
    rs.ImpostaValore(QStringLiteral("adduttanza_interna"), double(r.adduttanza_interna));
    rs.ImpostaValore(QStringLiteral("adduttanza_esterna"), double(r.adduttanza_esterna));
    rs.ImpostaValore(QStringLiteral("resistenza_termica_sup_interna"), double(r.resistenza_termica_sup_interna));
    rs.ImpostaValore(QStringLiteral("resistenza_termica_sup_esterna"), double(r.resistenza_termica_sup_esterna));
    rs.ImpostaValore(QStringLiteral("massa_frontale"), double(r.massa_frontale));
    rs.ImpostaValore(QStringLiteral("tipologia"), r.tipologia);
    rs.ImpostaValore(QStringLiteral("Descrizione"), r.descrizione.trimmed());
    rs.ImpostaValore(QStringLiteral("emissività"), double(r.emissivita));
    rs.ImpostaValore(QStringLiteral("nserr"), int(r.nserr));
    rs.ImpostaValore(QStringLiteral("resistenza_interspazio"), double(r.resistenza_interspazio));
    rs.ImpostaValore(QStringLiteral("resistenza_tapparella"), double(r.resistenza_tapparella));
    // The window and panel columns, by the map of the table.
    for (const CampoArchivio<S>& c : MappaStruttureEdilizie().campi)
        if (c.gruppo > 0 && c.scrivi)
            rs.ImpostaValore(c.colonna, c.scrivi(r));
    rs.ImpostaValore(QStringLiteral("trasmittanza"), double(r.trasmittanza));
    rs.ImpostaValore(QStringLiteral("resistenza_termica"), double(r.resistenza_termica));
    // The total thickness is set only for an opaque structure; for a window this save does not
    // touch that column.
    if (Opaca()) {
        r.tipos = O;
        rs.ImpostaValore(QStringLiteral("spessore_totale"), double(r.spessore_totale));
    } else {
        r.tipos = V;
    }
    rs.ImpostaValore(QStringLiteral("tipos"), r.tipos);
    SalvaImmagine();
    MantieniImmagine = false;
}

void LogicaStrutture::Azzera()
{
    // The defaults describe an opaque structure without layers. The conductances are the inverses
    // of the surface resistances beside them, about 7.69 from 0.13 and 25 from 0.04, and must
    // change together with them.
    S& r = RecordCorrente;
    r.resistenza_termica_sup_interna = 0.13f;
    r.resistenza_termica_sup_esterna = 0.04f;
    r.adduttanza_interna = float(1.0 / 0.13);
    r.adduttanza_esterna = 25;
    r.descrizione = QStringLiteral("-");
    r.tipologia = QStringLiteral("-");
    r.trasmittanza = r.resistenza_termica = r.spessore_totale = r.massa_frontale = r.emissivita = 0;
    r.tipos = O;
    r.nserr = 0;
    r.resistenza_interspazio = r.resistenza_tapparella = 0;
    for (int n = 1; n <= MaxSerramenti; ++n) {
        Serramento s;
        s.n_vetri = 1;
        // The indices remember choices made in the glazing and frame dialogs; -1 stands until a
        // dialog has been confirmed.
        s.tipo_telaio = s.tipo_vetrata = s.tipo_emiss = s.tipo_dimensioni = s.tipo_gas = -1;
        r.Serramenti[size_t(n)] = s;
        // A new structure's panels start empty, not as the last one shown.
        r.Pannelli[size_t(n)] = PannelloSerramento{};
    }
    r.immagine.clear();
    r.schema.clear();
    Image1.clear();
    Option11 = 0;
}

// -------------------------------------------------------------- the card

void LogicaStrutture::Text1_GotFocus(int indice)
{
    // The marker set here matters for box 4: while it holds 4, ricalcola_struttura takes the typed
    // transmittance as given instead of deriving it.
    if (indice < 0 || indice > 7)
        return;
    stato_.TestoInizialeCampo = Scheda.Text1[size_t(indice)];
    CampoSchedaCorrente = indice;
}

void LogicaStrutture::Text1_KeyPress(int indice, int16_t& tasto)
{
    // The type and the description take free text, the boxes 2..7 only what the decimal filter
    // lets through. A dropped key (0) and Enter (13) do not mark the record as changed.
    if (indice >= 2 && indice <= 7)
        FiltraTastoDecimale(tasto);
    if (tasto != 0 && tasto != 13)
        RecordCambiato = true;
}

void LogicaStrutture::Text1_LostFocus(int indice)
{
    if (indice < 0 || indice > 7)
        return;
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    // The marker keeps the box: only the transmittance's own box keeps a
    // typed U; the surface resistances recompute from the layers.
    CampoSchedaCorrente = indice;
    committa(indice);
    // Boxes 2 and 3 change the surface resistances and box 4 the transmittance, so the other
    // results must follow. Box 7 updates the transmittance inside committa, and the remaining
    // boxes are just stored.
    if (indice >= 2 && indice <= 4)
        ricalcola_struttura();
    for (const char* p : {"Cut", "Copy", "Paste"})
        AbilitaPulsante(comandi_, QString::fromLatin1(p), false);
}

void LogicaStrutture::committa(int indice)
{
    S& r = RecordCorrente;
    if (indice == 0) {
        r.tipologia = Scheda.Testo(0);
        return;
    }
    if (indice == 1) {
        r.descrizione = Scheda.Testo(1);
        return;
    }
    const std::optional<CasellaStruttura> c = CasellaNumericaStrutture(indice);
    if (!c)
        return;
    // The table entry gives both the field and its rule, so one statement serves the six number
    // boxes. The present value is passed along with the text of the box.
    r.*c->membro = float(Scheda.Committa({barra_, stato_, finestre_}, indice, r.*c->membro, c->regola));
    // A typed resistance sets the transmittance as its inverse: 2.5 gives 0.4, also written into
    // box 4. The test keeps zero from being a divisor; in that case the transmittance stays as it
    // was.
    if (indice == 7 && r.resistenza_termica > 0) {
        r.trasmittanza = 1 / r.resistenza_termica;
        Scheda.Scrivi(4, FormatNumero(r.trasmittanza, Maschera3));
    }
}

void LogicaStrutture::Option11_Click(int indice)
{
    // Clicks that come from filling the card are ignored. Option11 has to be set before the
    // recalculation, which picks the layer or window path by it, and tipos too, because
    // mostraScheda sets Option11 back from the record. Choosing the kind already in use shows the
    // card again without marking a change.
    if (SchedaInCompilazione || indice < 0 || indice > 1)
        return;
    S& r = RecordCorrente;
    const QString& scelta = indice == 0 ? O : V;
    const QString& altra = indice == 0 ? V : O;
    Option11 = indice;
    if (r.tipos == altra) {
        r.tipos = scelta;
        ricalcola_struttura();
        RecordCambiato = true;
    }
    mostraDiNuovo();
}

// ------------------------------------------------------- the windows

void LogicaStrutture::Option2_Click(int indice)
{
    if (SchedaInCompilazione || indice < 0 || indice > 2)
        return;
    S& r = RecordCorrente;
    if ((indice == 0 && r.nserr == 1) || (indice == 1 && r.nserr == 0))
        RecordCambiato = true;
    r.nserr = int16_t(indice);
    Option2 = indice;
    // The resistance between the frames applies to choice 1, the one with two windows, so its box
    // is open for that choice alone.
    InterspazioAbilitato = indice == 1;
    mostraDiNuovo();
}

void LogicaStrutture::TextF_GotFocus(int indice)
{
    if (indice == 0 || indice == 1)
        stato_.TestoInizialeCampo = TextF.Text1[size_t(indice)];
}

void LogicaStrutture::TextF_KeyPress(int indice, int16_t& tasto)
{
    (void)indice;
    // Both boxes hold numbers, so the same filter serves them whatever the index.
    FiltraTastoDecimale(tasto);
    if (tasto != 0 && tasto != 13)
        RecordCambiato = true;
}

void LogicaStrutture::TextF_LostFocus(int indice)
{
    if (indice != 0 && indice != 1)
        return;
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    S& r = RecordCorrente;
    // Index 0 is the resistance between the frames and index 1 that of the shutter. The reference
    // lets the commit below write straight into the chosen field before the recalculation reads
    // it.
    float& campo = indice == 0 ? r.resistenza_interspazio : r.resistenza_tapparella;
    const RegolaNumero regola = RegolaCasella(-0.001, 1000,
                                              indice == 0 ? "Resistenza termica fra i telai"
                                                          : "Resistenza termica della tapparella",
                                              1, "##0.000");
    campo = float(TextF.Committa({barra_, stato_, finestre_}, indice, campo, regola));
    ricalcola_struttura();
    for (const char* p : {"Cut", "Copy", "Paste"})
        AbilitaPulsante(comandi_, QString::fromLatin1(p), false);
}

void LogicaStrutture::ImpostaDatiInfisso(int n)
{
    if (n < 1 || n > MaxSerramenti)
        return;
    // Copies the dimensions of window n and its panel into DimensioniInfisso, the working copy
    // that the dialogs and the commit use. RiportaDatiInfisso is the way back.
    const S& r = RecordCorrente;
    DimensioniInfisso = DatiInfissoDi(r.Serramenti[size_t(n)], r.Pannelli[size_t(n)]);
}

void LogicaStrutture::RiportaDatiInfisso(int n)
{
    if (n < 1 || n > MaxSerramenti)
        return;
    S& r = RecordCorrente;
    // The five dimensions return to the record together, because the calculator may have changed
    // more than the one asked for. For the same reason the grid rows 1, 3, 5, 7 and 10 are written
    // again, not just the one clicked.
    RiportaDimensioniInfisso(DimensioniInfisso, r.Serramenti[size_t(n)], r.Pannelli[size_t(n)]);
    for (const RigaSerramento& g : RigheSerramento())
        if (g.grandezza >= 0)
            VSFlexGrid3[size_t(g.riga)][size_t(n)] = FormatNumero(ValoreRiga(g, r, n), g.maschera);
}

void LogicaStrutture::VSFlexGrid3_Click(int riga, int colonna)
{
    S& r = RecordCorrente;
    if (r.nserr == 2) {
        MostraMessaggioStato(barra_, stato_, QStringLiteral("Griglia non editabile"));
        return;
    }
    // Only cells in use react: column 1 with one window, columns 1 and 2 when nserr is 1. Heading,
    // captions and rows outside the table are ignored.
    const RigaSerramento* g = RigaDellaGriglia(riga);
    if (!g || colonna < 1 || colonna > (r.nserr == 1 ? 2 : 1))
        return;
    MostraMessaggioStato(barra_, stato_, QString());
    VSFlexGrid3Riga = riga;
    const int n = colonna;
    Serramento& s = r.Serramenti[size_t(n)];
    QString risposta;
    switch (g->dialogo) {
    case DialogoSerramento::Inboxs: {
        float attuale = ValoreRiga(*g, r, n);
        // A dimension is edited through the working copy, so it is loaded for this window before
        // the dialog opens; TipoValore names the dimension asked for. A transmittance row skips
        // this.
        if (g->grandezza >= 0) {
            ImpostaDatiInfisso(n);
            DimensioniInfisso.TipoValore = int16_t(g->grandezza);
        }
        DialogoInboxs box(FormatNumero(attuale, QStringLiteral("##########0.0##")), g->prompt, g->immagine);
        if (g->calcola)
            box.MostraCalcola({barra_, stato_, finestre_}, DimensioniInfisso);
        risposta = EseguiDialogo(box);
        // TipoValore is saved and put back because the assignment replaces the whole working copy.
        // The answer itself is written over its dimension later, in CommittaRigaSerramento.
        if (!risposta.isEmpty() && g->calcola) {
            // The calculator's values of the other dimensions are kept too.
            const int16_t tipo = DimensioniInfisso.TipoValore;
            DimensioniInfisso = box.Infisso;
            DimensioniInfisso.TipoValore = tipo;
        }
        break;
    }
    case DialogoSerramento::Vetrate: {
        DialogoVetrate d(FormatNumero(s.trasmittanza_vetrata, MascheraF), DatiInfissoDi(s, r.Pannelli[size_t(n)]));
        risposta = EseguiDialogo(d);
        // The choices are kept only when the dialog returns an answer, so a cancelled dialog
        // leaves the indices in step with the stored transmittance.
        if (!risposta.isEmpty()) {
            s.tipo_vetrata = d.Indici.IndiceTipoVetrata;
            s.tipo_emiss = d.Indici.IndiceTipoEmissivita;
            s.tipo_dimensioni = d.Indici.IndiceTipoDimensioni;
            s.tipo_gas = d.Indici.IndiceTipoGas;
        }
        break;
    }
    case DialogoSerramento::Telai: {
        DialogoTelai d(FormatNumero(s.trasm_telaio, MascheraF), s.tipo_telaio);
        risposta = EseguiDialogo(d);
        if (!risposta.isEmpty())
            s.tipo_telaio = d.IndiceTipoTelaio;
        break;
    }
    case DialogoSerramento::TrasmLineare: {
        DialogoTrasmLineare d(TestoNumeroLocale(s.trasm_lineica));
        risposta = EseguiDialogo(d);
        break;
    }
    }
    // The four dialogs end here. An empty answer stands for a cancelled dialog, and the commit
    // then returns without changing anything.
    CommittaRigaSerramento(riga, n, risposta);
}

void LogicaStrutture::CommittaRigaSerramento(int riga, int n, const QString& risposta)
{
    const RigaSerramento* g = RigaDellaGriglia(riga);
    if (!g || n < 1 || n > MaxSerramenti || risposta.isEmpty())
        return;
    const float valore = float(VerificaNumero({barra_, stato_, finestre_}, valore_numerico(risposta), g->regola));
    // A dimension goes through DimensioniInfisso, which must already hold the data of window n:
    // RiportaDatiInfisso copies all five dimensions back, so a working copy loaded from another
    // window would overwrite the other four. A transmittance is stored directly and needs no
    // working copy.
    if (g->grandezza >= 0) {
        DimensioneInfisso(DimensioniInfisso, g->grandezza) = valore;
        RiportaDatiInfisso(n);
        VSFlexGrid3Riga = g->rigaDopo;
    } else {
        ValoreRiga(*g, RecordCorrente, n) = valore;
        VSFlexGrid3[size_t(riga)][size_t(n)] = FormatNumero(valore, MascheraF);
    }
    RecordCambiato = true;
    // The window calculation alone is enough here: it rewrites boxes 4 and 7 without filling the
    // whole card again.
    ricalcola_struttura_vetrata();
}

void LogicaStrutture::Command1_Click(int indice)
{
    S& r = RecordCorrente;
    // Button 4 opens the dialog for the resistance between the frames and button 5 the one for the
    // shutter. An empty answer or another index returns before the record is marked as changed.
    if (indice == 4) {
        DialogoGas d(stato_, barra_,
                     r.resistenza_interspazio != 0 ? FormatNumero(r.resistenza_interspazio, MascheraF) : QString());
        const QString risposta = EseguiDialogo(d);
        if (risposta.isEmpty())
            return;
        // The answer is text, turned into a number and checked against the range from -1 to 30
        // before it is stored.
        r.resistenza_interspazio = float(
            ControllaIntervallo(barra_, stato_, valore_numerico(risposta), -1, 30, QStringLiteral("Resistenza termica dell'interspazio"), 1));
        TextF.Scrivi(0, FormatNumero(r.resistenza_interspazio, MascheraF));
    } else if (indice == 5) {
        DialogoTapparelle2 d(stato_, barra_,
                             r.resistenza_tapparella != 0 ? FormatNumero(r.resistenza_tapparella, MascheraF)
                                                          : QString());
        // The dialog receives the number itself and hands the chosen one back in the same field;
        // the returned text only tells whether it was confirmed.
        d.ValoreDialogo = r.resistenza_tapparella;
        if (EseguiDialogo(d).isEmpty())
            return;
        r.resistenza_tapparella = d.ValoreDialogo;
        TextF.Scrivi(1, FormatNumero(r.resistenza_tapparella, MascheraF));
    } else {
        return;
    }
    RecordCambiato = true;
    ricalcola_struttura_vetrata();
}

// ---------------------------------------------------------- calculations

void LogicaStrutture::Toolbar1_ButtonClick(const QString& chiave)
{
    // The flag directs ComandoImmagine to the picture of the structure and is raised just for this
    // call.
    ImmagineStruttura = true;
    Funzioni(chiave);
    ImmagineStruttura = false;
}

void LogicaStrutture::Toolbar2_ButtonClick(const QString& chiave)
{
    // Picture commands of the layer toolbar pass through the common Funzioni with the flag down,
    // so that ComandoImmagine reaches the layer's picture. The other keys go to the layer list.
    if (chiave == ChiaveFunzioni::Immagine || chiave == ChiaveFunzioni::CancellaImmagine) {
        ImmagineStruttura = false;
        Funzioni(chiave);
    } else {
        strati_.Funzioni2(chiave);
    }
}

bool LogicaStrutture::MenuImmagine(bool struttura)
{
    // Only the layer's own picture ("Utente") has the picture menu.
    if (!struttura && strati_.Combo1 != 1)
        return false;
    // The target stays set after the return, for the picture command chosen from the menu.
    ImmagineStruttura = struttura;
    return true;
}

void LogicaStrutture::ricalcola_struttura()
{
    if (NuovoRecordInCorso)
        return;
    S& r = RecordCorrente;
    // A transmittance just typed decides and the resistance follows, so 0.5 gives 2. This comes
    // before the test of the kind, so it holds for opaque structures and windows alike.
    if (CampoSchedaCorrente == 4) {
        if (r.trasmittanza > 0)
            r.resistenza_termica = 1 / r.trasmittanza;
    } else if (Option11 == 0) {
        // The order counts: the layer resistances are written first, then calcola_spessore_totale
        // reads the rows again, and resistenzaDaRighe sums what that reading left in calcolo_. A
        // total of 2.5 gives a transmittance of 0.4; a total of 0 leaves the existing
        // transmittance to decide.
        aggiornaResistenzeStrati();
        calcola_spessore_totale();
        r.resistenza_termica = float(resistenzaDaRighe());
        // Without layer rows the thickness and the mass stay, and a typed
        // transmittance stands.
        if (r.resistenza_termica > 0)
            r.trasmittanza = 1 / r.resistenza_termica;
        else if (r.trasmittanza > 0)
            r.resistenza_termica = 1 / r.trasmittanza;
        // Showing the record draws them, unless it keeps the layers.
        if (MantieniStrati)
            DisegnaDiagrammi();
    } else {
        ricalcola_struttura_vetrata();
        if (r.trasmittanza > 0)
            r.resistenza_termica = 1 / r.trasmittanza;
    }
    // Showing the card also clears the marker and MantieniStrati, so both must have been used by
    // this point.
    mostraDiNuovo();
}

float LogicaStrutture::calcola_spessore_totale()
{
    S& r = RecordCorrente;
    // Without a saved row there are no layers to read. The lists are emptied so that the
    // resistance computed next is 0 and not that of an earlier structure, while the thickness
    // stays.
    if (!RecADO().SuUnaRiga() || RecADO().Chiave() <= 0) {
        calcolo_.clear();
        sezione_.clear();
        return r.spessore_totale;
    }
    const size_t righe = leggiRighe();
    SegnaStratiInUso(r, righe);
    if (righe == 0)
        return r.spessore_totale;
    r.spessore_totale = SpessoreStrati(calcolo_);
    r.massa_frontale = MassaFrontaleStrati(calcolo_);
    CopiaInSelezione();
    // Layers that add up to no thickness give a warning unless messages are suspended. Beep is a
    // callable that may be unset, hence the test before it is called.
    if (r.spessore_totale == 0 && !stato_.MessaggiSospesi) {
        if (finestre_.Beep) {
            finestre_.Beep();
            finestre_.Beep();
        }
        MostraMessaggioStato(barra_, stato_, TestoSpessoreNullo);
    }
    return r.spessore_totale;
}

double LogicaStrutture::calcola_resistenza_termica()
{
    // Same steps as the layer path of ricalcola_struttura, but the total is only returned:
    // resistance and transmittance of the record stay as they are and the card is not shown again.
    // The layer slots are still read anew.
    aggiornaResistenzeStrati();
    leggiRighe();
    return resistenzaDaRighe();
}

void LogicaStrutture::aggiornaResistenzeStrati()
{
    // Every layer row keeps its own resistance; a failure changes nothing.
    QSqlDatabase db = RecADO().Database();
    // The statement has no WHERE clause, so it covers the layers of all structures in the table
    // and not just those of the one shown.
    QSqlQuery(db).exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                           .arg(Nome(db, QStringLiteral("Strati")), Nome(db, QStringLiteral("resistenza_termica")),
                                ResistenzaStratoSql(db)));
    // The layer list shows the resistances just written.
    if (strati_.RecADOStrati().Aperto())
        strati_.RecADOStrati().RileggiColonna(QStringLiteral("resistenza_termica"));
}

double LogicaStrutture::resistenzaDaRighe()
{
    const S& r = RecordCorrente;
    // Works on the rows last read, so leggiRighe must have run for this structure. An empty list
    // gives 0 without a message, and ricalcola_struttura takes that 0 as a sign to keep the
    // transmittance it has.
    if (calcolo_.empty())
        return 0;
    const float resistenza = float(ResistenzaTermicaStrati(calcolo_, r.resistenza_termica_sup_interna,
                                                           r.resistenza_termica_sup_esterna, SommaResistenze::Singola));
    if (resistenza == 0 && !stato_.MessaggiSospesi)
        MostraMessaggioStato(barra_, stato_, TestoResistenzaNulla);
    return resistenza;
}

void LogicaStrutture::trasmittanza_serramento()
{
    S& r = RecordCorrente;
    // The window calculation also writes the resistance, so the earlier value is saved and put
    // back; only the other results remain changed.
    const float resistenza = r.resistenza_termica;
    RicalcolaStrutturaVetrata(r);
    r.resistenza_termica = resistenza;
}

void LogicaStrutture::ricalcola_struttura_vetrata()
{
    S& r = RecordCorrente;
    RicalcolaStrutturaVetrata(r);
    // The two boxes are written directly, so that the handlers calling this need no full showing
    // of the card.
    Scheda.Scrivi(4, FormatNumero(r.trasmittanza, Maschera3));
    Scheda.Scrivi(7, FormatNumero(r.resistenza_termica, Maschera3));
}

// ------------------------------------------------------------ diagrams

void LogicaStrutture::DisegnaDiagrammi()
{
    const S& r = RecordCorrente;
    const DatiProfilo dati{r.resistenza_termica, r.resistenza_termica_sup_interna, r.resistenza_termica_sup_esterna,
                           r.spessore_totale};
    // The drawing uses the rows left by the last leggiRighe together with the totals in the
    // record, so both must be up to date. When nothing could be drawn, the old pictures and the
    // stored section image are left untouched.
    DiagrammiStruttura d = DisegnaDiagrammiStruttura(retini_, DimensioneTemperature, DimensioneGlaser,
                                                     DimensioneTemperature, sezione_, calcolo_, dati, condizioni_,
                                                     r.descrizione);
    if (!d.disegnati)
        return;
    Picture1_3 = std::move(d.temperatura);
    Picture1_4 = std::move(d.glaser);
    RecordCorrente.schema = d.schemaPng;
}

void LogicaStrutture::Picture1_Resize(int indice, QSize dimensione)
{
    if (indice == 3)
        DimensioneTemperature = dimensione;
    else if (indice == 4)
        DimensioneGlaser = dimensione;
    else
        return;
    // The size is remembered even when nothing is drawn now, and the next drawing uses it. Only an
    // opaque structure already loaded is redrawn at once.
    if (Opaca() && Caricata())
        DisegnaDiagrammi();
}

// ---------------------------------------------------------------- pages

void LogicaStrutture::vsIndexTab1_Click(int pagina)
{
    // Opaque structures and windows have separate sets of pages, and the current page of both is
    // remembered independently.
    vsIndexTab1 = pagina;
    aggiornaComandiPagina();
}

void LogicaStrutture::vsIndexTab1V_Click(int pagina)
{
    vsIndexTab1V = pagina;
    aggiornaComandiPagina();
}

void LogicaStrutture::aggiornaComandiPagina()
{
    // The main Copy copies the diagram shown.
    const bool diagramma = Opaca() && (vsIndexTab1 == 1 || vsIndexTab1 == 2);
    // Pages 1 and 2 of an opaque structure hold the diagrams. The picture buttons follow the
    // picture page, which is page 3 for an opaque structure and page 1 for a window.
    AbilitaPulsante(comandi_, QStringLiteral("Copy"), diagramma);
    AbilitaVoce(comandi_, QStringLiteral("mnuEditCopy"), diagramma);
    PulsantiImmagineAbilitati = Opaca() ? vsIndexTab1 == 3 : vsIndexTab1V == 1;
}

void LogicaStrutture::SchedaScelta(int pagina) { (void)pagina; }

void LogicaStrutture::menuStrato(bool visibile)
{
    comandi_.Voce(QStringLiteral("mnuStrato")).ImpostaVisibile(visibile);
    comandi_.Voce(QStringLiteral("mnuEditFileSepStrato")).ImpostaVisibile(visibile);
}

void LogicaStrutture::Attivata()
{
    FinestraCatalogo<StrutturaEdiliziaArchivio>::Attivata();
    // The layer menu is hidden when the window loses activation, so it has to be shown again here
    // if the current structure is opaque.
    menuStrato(RecordCorrente.tipos == O);
    if (Schede.schedaCorrente == 0 && FuocoElenco)
        FuocoElenco();
}

void LogicaStrutture::Disattivata() { menuStrato(false); }

void LogicaStrutture::Scaricata()
{
    FinestraCatalogo<StrutturaEdiliziaArchivio>::Scaricata();
    menuStrato(false);
}

// ------------------------------------------------- clipboard and pictures

void LogicaStrutture::CopiaInAppunti()
{
    // The layers are rows of their own, so they are copied separately after the structure.
    FinestraCatalogo<StrutturaEdiliziaArchivio>::CopiaInAppunti();
    strati_.CopiaStratiNegliAppunti();
}

void LogicaStrutture::DopoIncolla()
{
    // The layers are pasted under the key of the new row, taking the key of the copied structure
    // as their source; a window has none to bring. The reload comes last so that the record and
    // the lists include them.
    if (AppuntiFinestra.tipos == O)
        strati_.IncollaStratiStruttura(RecADO().Chiave(), AppuntiFinestra.ID_struttura_edilizia);
    // The new row with its layers.
    CaricaRecordCorrente();
}

void LogicaStrutture::ComandoImmagine(const QString& chiave)
{
    if (ImmagineStruttura) {
        FinestraCatalogo<StrutturaEdiliziaArchivio>::ComandoImmagine(chiave);
        return;
    }
    // The layer's own hatch picture.
    const std::optional<QByteArray> immagine = ImmagineDelComando(chiave);
    // No result means that the command brings no picture, and the layer stays as it is. Otherwise
    // the change is marked on the layer and not on the structure; ModificheInSospeso looks at
    // both.
    if (!immagine)
        return;
    strati_.ImpostaImmagineUtente(*immagine);
    strati_.StratoModificato = true;
}

// ------------------------------------------------------------ exchange

void LogicaStrutture::ImportaTabella(const QString& percorso)
{
    QSqlDatabase db = RecADO().Database();
    ImportaTabellaStrutture(stato_, barra_, db, percorso);
}

} // namespace caldavia
